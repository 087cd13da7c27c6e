// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the two built-in faces of the fare panel (backlight OFF and ON1) and
// the window icon into PNG files; with --icons, the icons an installation
// puts in the desktop's theme. The controls of the panel window sit on
// these faces, so every place below follows the panel's fixed layout.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>

#include <array>

namespace {

const QColor kCream(0xFF, 0xEF, 0xDE);
const QColor kFace(0x00, 0x00, 0x00);
const QColor kStripGrey(0x50, 0x50, 0x50);
const QColor kRule(0x90, 0x90, 0x90);
const QColor kPrint(0xFF, 0xFF, 0xFF);

constexpr QSize kPanelSize(508, 254);
// The sizes of the installed icons, in the desktop's hicolor theme.
constexpr std::array kIconSizes{48, 64, 128, 256};
constexpr QRect kFaceRect(QPoint(24, 13), QPoint(483, 227));
constexpr QRect kStripArea(QPoint(27, 16), QPoint(480, 76));

// The ticket-number labels above the fare digits, 52 pixels wide.
constexpr std::array kLabelX{235, 299, 363, 428};
constexpr int kLabelWidth = 52;

struct Row {
    int labelY; // the ticket-number line
    int digitY; // the fare digits, 29 pixels high
    QString fareClass;
};

QFont gothic(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void printText(QPainter& painter, const QRect& box, const QString& text, const QFont& font, const QColor& colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

void paintStripArea(QPainter& painter)
{
    painter.fillRect(kStripArea, kStripGrey);
    // "次は" stands upright in the narrow room left of the stop-name strip.
    printText(painter, QRect(27, 24, 16, 18), QStringLiteral("次"), gothic(15, true), kPrint);
    printText(painter, QRect(27, 46, 16, 18), QStringLiteral("は"), gothic(15, true), kPrint);
}

void paintTable(QPainter& painter, const QColor& numberColour)
{
    const std::array rows{Row{123, 144, QStringLiteral("大人")}, Row{177, 197, QStringLiteral("小人")}};
    constexpr int left = 150;
    constexpr int right = kFaceRect.right() - 1;
    constexpr int captionRight = 229;

    painter.setPen(kRule);
    for (int y : {119, 141, 175, 195})
        painter.drawLine(left, y, right, y);
    painter.drawLine(left, 119, left, kFaceRect.bottom() - 1);
    for (int x : {230, 293, 357, 421})
        painter.drawLine(x, 119, x, kFaceRect.bottom() - 1);

    for (const Row& row : rows) {
        const QRect captionBox(QPoint(left + 1, row.labelY - 2), QPoint(captionRight, row.labelY + 16));
        printText(painter, captionBox, QStringLiteral("整理券"), gothic(14, true), kPrint);
        const QRect classBox(QPoint(left + 1, row.digitY), QPoint(captionRight, row.digitY + 28));
        printText(painter, classBox, row.fareClass, gothic(22, true), kPrint);
        for (int i = 0; i < 4; ++i) {
            const QRect numberBox(kLabelX[static_cast<size_t>(i)], row.labelY - 1, kLabelWidth, 18);
            printText(painter, numberBox, QString::number(i + 1), gothic(18, true), numberColour);
        }
    }
}

QImage paintFace(const QColor& numberColour)
{
    QImage image(kPanelSize, QImage::Format_RGB32);
    image.fill(kCream);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(kFaceRect, kFace);
    paintStripArea(painter);
    printText(painter, QRect(28, 120, 118, 90), QStringLiteral("運賃"), gothic(52, true), kPrint);
    paintTable(painter, numberColour);
    return image;
}

// One lit seven-segment digit in a w x h cell at (x, y).
void paintSegmentDigit(QPainter& painter, int x, int y, int w, int h, int digit, const QColor& lit)
{
    // Segments a to g as bits 0 to 6.
    constexpr std::array<int, 10> kSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const int t = std::max(2, w / 5);
    const int mid = y + h / 2 - t / 2;
    const std::array<QRect, 7> bars{
        QRect(x + t, y, w - 2 * t, t),           // a
        QRect(x + w - t, y + t, t, h / 2 - t),   // b
        QRect(x + w - t, mid + t, t, h / 2 - t), // c
        QRect(x + t, y + h - t, w - 2 * t, t),   // d
        QRect(x, mid + t, t, h / 2 - t),         // e
        QRect(x, y + t, t, h / 2 - t),           // f
        QRect(x + t, mid, w - 2 * t, t),         // g
    };
    for (size_t s = 0; s < bars.size(); ++s) {
        if (kSegments[static_cast<size_t>(digit)] & (1 << s))
            painter.fillRect(bars[s], lit);
    }
}

// The icon in a 64-unit square, whatever the device's size.
void paintIcon(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCream);
    painter.drawRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
    painter.setBrush(kFace);
    painter.drawRoundedRect(QRectF(5, 5, 54, 54), 6, 6);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(9, 10, 46, 12), kStripGrey);
    const QColor amber(0xF8, 0xD2, 0x72);
    for (int i = 0; i < 3; ++i)
        paintSegmentDigit(painter, 10 + 16 * i, 28, 12, 24, std::array{2, 3, 0}[static_cast<size_t>(i)], amber);
}

QImage iconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(size / 64.0, size / 64.0);
    paintIcon(painter);
    return image;
}

bool saveScalableIcon(const QDir& folder, const QString& name)
{
    QSvgGenerator svg;
    svg.setFileName(folder.filePath(name));
    svg.setSize(QSize(64, 64));
    svg.setViewBox(QRect(0, 0, 64, 64));
    svg.setTitle(QStringLiteral("517"));
    QPainter painter;
    if (painter.begin(&svg)) {
        paintIcon(painter);
        if (painter.end())
            return true;
    }
    QTextStream(stderr) << "panelart: cannot write " << folder.filePath(name) << '\n';
    return false;
}

bool save(const QImage& image, const QDir& folder, const QString& name)
{
    if (image.save(folder.filePath(name), "PNG"))
        return true;
    QTextStream(stderr) << "panelart: cannot write " << folder.filePath(name) << '\n';
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The installed icons, made at build time: one PNG a size and a scalable one.
    if (args.size() == 3 && args.at(1) == u"--icons") {
        const QDir folder(args.at(2));
        bool written = QDir().mkpath(folder.path()) && saveScalableIcon(folder, QStringLiteral("icon.svg"));
        for (const int size : kIconSizes)
            written = written && save(iconImage(size), folder, QStringLiteral("icon-%1.png").arg(size));
        return written ? 0 : 1;
    }
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: panelart OUTPUT-FOLDER\n"
                               "       panelart --icons OUTPUT-FOLDER\n";
        return 2;
    }
    const QDir folder(args.at(1));
    const bool written = save(paintFace(QColor(0xFF, 0xFF, 0xFF)), folder, QStringLiteral("panel_off.png")) &&
                         save(paintFace(QColor(0xC0, 0xFF, 0xC0)), folder, QStringLiteral("panel_on1.png")) &&
                         save(iconImage(64), folder, QStringLiteral("icon.png"));
    return written ? 0 : 1;
}
