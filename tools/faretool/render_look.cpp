// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/render_look.h"

#include "panel/form1.h"

#include <QCommandLineParser>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace {

// "W" "x" "H" or "X" "," "Y", each a whole number from 0 to 16384.
std::optional<QPoint> pairOf(const QString& text, QChar separator)
{
    static constexpr int kLargest = 16384;
    const QStringList parts = text.split(separator);
    bool xOk = false;
    bool yOk = false;
    // value() gives an empty text for a missing part, which toInt() refuses, so "1920" fails here
    // without reading past the list. "1x2x3" has two good numbers in front and is caught by the
    // count of parts.
    const QPoint pair(parts.value(0).toInt(&xOk), parts.value(1).toInt(&yOk));
    if (parts.size() != 2 || !xOk || !yOk || pair.x() < 0 || pair.y() < 0 || pair.x() > kLargest || pair.y() > kLargest)
        return std::nullopt;
    return pair;
}

} // namespace

void Look::apply(Form1& panel) const
{
    panel.setKind(kind);
    panel.setZoom(zoom);
    panel.setKeyColour(background);
}

QImage Look::frameOf(Form1& panel) const
{
    // The format needs an alpha channel for the keyed area to be cleared below.
    QImage image = panel.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (transparent) {
        // Lives in this block only, so painting on the image has ended before it is returned or
        // drawn onto the canvas.
        QPainter painter(&image);
        // Source mode replaces the pixels; with the default blending, painting a transparent
        // colour would change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setClipRegion(panel.keyedRegion());
        painter.fillRect(image.rect(), Qt::transparent);
    }
    if (!canvas)
        return image;
    QImage placed(*canvas, QImage::Format_ARGB32);
    placed.fill(transparent ? QColor(Qt::transparent) : background.value_or(Qt::black));
    // Centred unless a point is given: a 600x400 panel on a 1920x1080 canvas lands at 660,340. A
    // panel larger than the canvas gets a negative corner and loses its edges evenly.
    const QPoint corner =
        position.value_or(QPoint((canvas->width() - image.width()) / 2, (canvas->height() - image.height()) / 2));
    QPainter painter(&placed);
    // Copies the panel's pixels with their alpha instead of blending them with the canvas.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(corner, image);
    return placed;
}

void addLookOptions(QCommandLineParser& parser)
{
    for (const char* valued : {"panel", "zoom", "background", "size", "position"})
        parser.addOption({QString::fromLatin1(valued), QString(), QStringLiteral("value")});
    // Without a value name the parser takes this as a plain switch.
    parser.addOption({QStringLiteral("transparent"), QString()});
}

// Checks the options one after another and stops at the first that is wrong, with `refusal` set;
// on success `refusal` is left as it was.
std::optional<Look> lookOf(const QCommandLineParser& parser, QString& refusal)
{
    Look look;
    const auto value = [&parser](const char* name) { return parser.value(QString::fromLatin1(name)); };
    const auto isSet = [&parser](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    // An option not given takes its default, while one given but not understood leaves this empty
    // and is refused.
    const std::optional<int> zoom = isSet("zoom") ? Form1::zoomNamed(value("zoom")) : 1;
    if (!zoom) {
        refusal = QStringLiteral("--zoom %1: not a whole number from 1 to %2").arg(value("zoom")).arg(Form1::kMaxZoom);
        return std::nullopt;
    }
    look.zoom = *zoom;
    const std::optional<Form1::Kind> kind = isSet("panel") ? Form1::kindNamed(value("panel")) : Form1::Kind::Standard;
    if (!kind) {
        refusal = QStringLiteral("--panel %1: standard or large").arg(value("panel"));
        return std::nullopt;
    }
    look.kind = *kind;
    look.transparent = isSet("transparent");
    // Transparency needs a key colour, so it brings the default one when no background is named. A
    // background alone stays an opaque colour.
    if (isSet("background"))
        look.background = QColor::fromString(value("background"));
    else if (look.transparent)
        look.background = kDefaultKeyColour;
    if (look.background && !look.background->isValid()) {
        refusal = QStringLiteral("--background %1: not a colour such as #00FF00 or green").arg(value("background"));
        return std::nullopt;
    }
    if (isSet("size")) {
        const std::optional<QPoint> size = pairOf(value("size"), u'x');
        // pairOf() lets 0 through because a position may be 0,0, but a canvas needs both sides.
        if (!size || size->x() == 0 || size->y() == 0) {
            refusal = QStringLiteral("--size %1: not a size such as 1920x1080").arg(value("size"));
            return std::nullopt;
        }
        look.canvas = QSize(size->x(), size->y());
    }
    if (isSet("position")) {
        look.position = pairOf(value("position"), u',');
        // Relies on the size having been read above: a position without a canvas is refused even
        // when its point is well formed.
        if (!look.position || !look.canvas) {
            refusal = QStringLiteral("--position %1: a point such as 40,60 on a --size canvas").arg(value("position"));
            return std::nullopt;
        }
    }
    return look;
}

QString parseArguments(QCommandLineParser& parser, const QString& name, const QStringList& args)
{
    // The parser skips the first entry as the program's name, so the command's name is put there;
    // otherwise the first option would be lost. parse() reports an error, where process() would
    // end the program.
    if (!parser.parse(QStringList{name} + args))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    return {};
}
