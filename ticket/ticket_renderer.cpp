// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/ticket_renderer.h"

#include "ticket/barcode.h"
#include "ticket/placeholders.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace {

Qt::Alignment horizontal(TextAlign align)
{
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft;
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QFont itemFont(const TextItem& item, int pixelSize)
{
    QFont font(item.family);
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(item.weight));
    return font;
}

// Measured by the advances of single characters, which Qt keeps, a run may
// come out wider than laid out as a whole, where pairs are kerned: this
// much is allowed for.
constexpr qreal kKerningAllowance = 1.25;

// A text aligned right or centred is placed by its whole width, which only
// its whole layout tells to the last fraction of a pixel: up to this length
// it is laid out whole.
constexpr qsizetype kWholeTextLength = 2048;

// What may show of a text in `room` pixels at `font`: its characters from
// the start (the end when aligned right) until they are surely wider than
// the room. A stop name thousands of characters long is thus laid out as far
// as it can be seen only. One that would be reordered is taken whole. A
// left-aligned text shows the same either way; one
// aligned otherwise and longer than kWholeTextLength may move by a fraction
// of a pixel, a centred one shows its start.
struct ShownText {
    QString text;
    bool cut = false;
};

// Right-to-left letters and direction marks reorder a line: a part of it
// would not show as the whole line shows it.
bool reorders(QChar c)
{
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDF:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

ShownText shownText(const QStringList& pieces, const QFont& font, int room, TextAlign align)
{
    const auto length = [](qsizetype sum, const QString& piece) { return sum + piece.size(); };
    if (align != TextAlign::Left &&
        std::accumulate(pieces.begin(), pieces.end(), qsizetype{0}, length) <= kWholeTextLength)
        return {pieces.join(QString()), false};
    const QFontMetricsF metrics(font);
    const qreal enough = room * kKerningAllowance + 2;
    const bool fromEnd = align == TextAlign::Right;
    QString shown;
    qreal width = 0;
    bool cut = false;
    for (qsizetype p = 0; p < pieces.size() && !cut; ++p) {
        const QString& piece = pieces.at(fromEnd ? pieces.size() - 1 - p : p);
        for (qsizetype i = 0; i < piece.size() && !cut; ++i) {
            const QChar c = piece.at(fromEnd ? piece.size() - 1 - i : i);
            if (reorders(c))
                return {pieces.join(QString()), false};
            shown += c;
            // Half of a pair adds nothing: the pair counts as narrow as it may be.
            if (!c.isSurrogate())
                width += metrics.horizontalAdvance(c);
            cut = width > enough;
        }
    }
    if (fromEnd)
        std::reverse(shown.begin(), shown.end());
    return {shown, cut};
}

int heightOf(const TextItem& item, int pixelSize)
{
    return QFontMetrics(itemFont(item, pixelSize)).height();
}

int widthOf(const TextItem& item, int pixelSize, const QString& text)
{
    return QFontMetrics(itemFont(item, pixelSize)).horizontalAdvance(text);
}

// The largest size in [low, high] for which `fits` holds, or `low`; `fits`
// holds for every size below one it holds for.
template <class Fits> int largestFitting(int low, int high, Fits fits)
{
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// The largest size up to the item's own at which `text` fits into `box`, or
// 1. The height needs no layout of the text. The width grows about in
// proportion to the size, so its measure at the tallest size that fits
// points at the answer, and the sizes next to it settle it: three layouts
// where halving the sizes took nine.
int fittedSize(const TextItem& item, const QString& text, const QRect& box)
{
    const int tallest =
        largestFitting(1, item.pixelSize, [&](int size) { return heightOf(item, size) <= box.height(); });
    const auto fitsWide = [&](int size) { return widthOf(item, size, text) <= box.width(); };
    const int widest = widthOf(item, tallest, text);
    if (widest <= box.width() || tallest == 1)
        return tallest;
    const int guess = std::clamp(static_cast<int>(qint64{tallest} * box.width() / widest), 1, tallest - 1);
    if (!fitsWide(guess))
        return largestFitting(1, guess - 1, fitsWide);
    if (!fitsWide(guess + 1))
        return guess;
    return largestFitting(guess + 1, tallest - 1, fitsWide);
}

class ItemPainter {
public:
    ItemPainter(QImage& target, const TicketPlugin& plugin, const SeirikenTicket& ticket)
        : painter_(&target), plugin_(plugin), ticket_(ticket)
    {}

    QStringList skipped;

    void operator()(const TextItem& item)
    {
        painter_.setPen(item.colour);
        if (const auto* box = std::get_if<QRect>(&item.place)) {
            // Text fitting goes down to size 1: a text wider than its box
            // even there is drawn there, its start (or end) showing.
            const ShownText shown = shownTextOnce(item, 1, box->width());
            const QFont font = itemFont(item, shown.cut ? 1 : fittedSizeOnce(item, shown.text, *box));
            drawInBox(font, shown.text, *box, item.align);
            return;
        }
        const QPoint at = std::get<QPoint>(item.place);
        const QFont font = itemFont(item, item.pixelSize);
        // What can show of a text drawn at a point lies on the ticket.
        const int across = painter_.device()->width();
        const int room = item.align == TextAlign::Left    ? across - at.x()
                         : item.align == TextAlign::Right ? at.x()
                                                          : across;
        const QString text = shownTextOnce(item, item.pixelSize, std::max(room, 0)).text;
        painter_.setFont(font);
        const int width = QFontMetrics(font).horizontalAdvance(text);
        const int left = item.align == TextAlign::Left    ? at.x()
                         : item.align == TextAlign::Right ? at.x() - width
                                                          : at.x() - width / 2;
        painter_.drawText(QPoint(left, at.y() + QFontMetrics(font).ascent()), text);
    }

    void operator()(const LineItem& item)
    {
        painter_.setPen(QPen(item.colour, item.width));
        painter_.drawLine(item.from, item.to);
    }

    void operator()(const RectItem& item)
    {
        if (item.fill)
            painter_.fillRect(item.rect, *item.fill);
        if (item.border) {
            painter_.setPen(QPen(*item.border, item.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(item.rect.adjusted(0, 0, -1, -1));
        }
    }

    void operator()(const BarcodeItem& item)
    {
        const QString data = expandPlaceholders(item.data, ticket_, plugin_.companies);
        const auto encoded = encodeBarcode(item.symbology, data);
        if (const auto* error = std::get_if<BarcodeError>(&encoded)) {
            skipped << error->reason;
            return;
        }
        if (const QString why = drawBarcode(painter_, std::get<BarcodeModules>(encoded), item.box); !why.isEmpty())
            skipped << why;
    }

private:
    // Draws `text` as QPainter::drawText() draws one line centred upright in
    // a box, from a layout made once for every box that shows the same text
    // in the same font: laying the text out is most of the drawing. Texts
    // that drawText() would change first (line breaks, tabs), and any on a
    // painter that lays out right to left, go to it.
    void drawInBox(const QFont& font, const QString& text, const QRect& box, TextAlign align)
    {
        const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        });
        if (!plain || painter_.layoutDirection() == Qt::RightToLeft) {
            painter_.setFont(font);
            painter_.drawText(box, horizontal(align) | Qt::AlignVCenter | Qt::TextSingleLine, text);
            return;
        }
        const LaidOutLine& line = laidOut(font, text);
        const qreal across = align == TextAlign::Right    ? box.width() - line.advance
                             : align == TextAlign::Center ? (box.width() - line.advance) / 2
                                                          : 0;
        const QPointF origin(box.x() + across, box.y() + (box.height() - line.height) / 2);
        painter_.save();
        painter_.setClipRect(box, Qt::IntersectClip);
        for (const QGlyphRun& run : line.runs)
            painter_.drawGlyphRun(origin, run);
        painter_.restore();
    }

    // One line of text as drawText() lays it out: its glyphs, its advance and
    // its height, which drawText() centres unrounded.
    struct LaidOutLine {
        QList<QGlyphRun> runs;
        qreal advance = 0;
        qreal height = 0;
    };

    const LaidOutLine& laidOut(const QFont& font, const QString& text)
    {
        const QString key = font.key() + u' ' + text;
        if (const auto known = lines_.find(key); known != lines_.end())
            return known->second;
        QTextLayout layout(text, font, painter_.device());
        QTextOption option;
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        option.setTextDirection(painter_.layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition({});
        layout.endLayout();
        return lines_[key] = {line.glyphRuns(), line.horizontalAdvance(), line.ascent() + line.descent()};
    }

    // What shows of the item's text at `pixelSize` in `room`, worked out once
    // for the items of the same text, font and room.
    const ShownText& shownTextOnce(const TextItem& item, int pixelSize, int room)
    {
        const QString key = QStringLiteral("%1 %2 %3 %4 %5 ")
                                .arg(item.family)
                                .arg(item.weight)
                                .arg(pixelSize)
                                .arg(room)
                                .arg(static_cast<int>(item.align)) +
                            item.text;
        if (const auto known = shown_.find(key); known != shown_.end())
            return known->second;
        const QStringList pieces = expandedPieces(item.text, ticket_, plugin_.companies);
        return shown_[key] = shownText(pieces, itemFont(item, pixelSize), room, item.align);
    }

    // Boxes of the same text and size, as a ticket repeats them, are fitted once.
    int fittedSizeOnce(const TextItem& item, const QString& text, const QRect& box)
    {
        const QString key = QStringLiteral("%1 %2 %3 %4 %5 ")
                                .arg(item.family)
                                .arg(item.weight)
                                .arg(item.pixelSize)
                                .arg(box.width())
                                .arg(box.height()) +
                            text;
        const auto known = fitted_.constFind(key);
        return known != fitted_.cend() ? *known : *fitted_.insert(key, fittedSize(item, text, box));
    }

    QHash<QString, int> fitted_;
    std::unordered_map<QString, ShownText> shown_;
    std::unordered_map<QString, LaidOutLine> lines_;
    QPainter painter_;
    const TicketPlugin& plugin_;
    const SeirikenTicket& ticket_;
};

} // namespace

QStringList drawTicket(QImage& target, const TicketPlugin& plugin, const SeirikenTicket& ticket)
{
    ItemPainter painter(target, plugin, ticket);
    for (const TicketItem& item : plugin.items) {
        if (!item.company || *item.company == ticket.company)
            std::visit(painter, item.shape);
    }
    return painter.skipped;
}
