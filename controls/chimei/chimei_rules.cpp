// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/chimei_rules.h"

#include "core/cp932.h"

#include <algorithm>
#include <array>

namespace {

// Decides how a stop name is cut into glyph cells, which face each glyph gets and where the cells
// lie. chimeiPieces works on the CP932 bytes, chimeiLayoutRow turns its pieces into a count, and
// chimeiLayout turns the count into a start, a pitch, a strip width and whether to scroll. The
// device's own frame size takes its places from the two tables; other sizes are centred by
// calculation.
struct Placement {
    int firstX;
    int pitch;
};

// Rows by the number of pieces of a name; the last row serves 8 and more.
constexpr std::array<Placement, 9> kWithoutPrefix = {
    {{0, 0}, {188, 0}, {135, 108}, {81, 108}, {67, 81}, {27, 81}, {21, 66}, {18, 57}, {0, 54}}};
// Rows 1 to 8 start at 108 or further right, clear of the prefix's two cells of 54 pixels.
constexpr std::array<Placement, 9> kWithPrefix = {
    {{0, 0}, {242, 0}, {188, 108}, {162, 81}, {135, 72}, {135, 54}, {108, 54}, {108, 54}, {108, 54}}};

int stripWidthFor(qint64 cells)
{
    // The cap is applied in 64 bits before multiplying, so a huge count cannot overflow the int.
    return static_cast<int>(std::min<qint64>(cells, kChimeiMaxStripCells) * kChimeiCellPixels);
}

quint16 firstCharacterCode(const QString& text)
{
    const QByteArray bytes = cp932::encode(QStringView(text).first(std::min<qsizetype>(text.size(), 1)));
    if (bytes.isEmpty())
        return 0;
    // Lead and trail byte form one code: "あ" is 82 A0 and gives 0x82A0. A single byte gives its
    // own value, which lies below the ranges tested in nameFace.
    const auto lead = static_cast<quint8>(bytes[0]);
    return bytes.size() == 1 ? lead : static_cast<quint16>(lead << 8 | static_cast<quint8>(bytes[1]));
}

bool inRange(quint16 code, quint16 first, quint16 last)
{
    return code >= first && code <= last;
}

} // namespace

QString horizontalForm(const QString& text)
{
    if (text == u"丨")
        return QStringLiteral("ー");
    if (text == u"｜")
        return QStringLiteral("－");
    if (text == u"↓")
        return QStringLiteral("→");
    if (text == u"↑")
        return QStringLiteral("←");
    return text;
}

GlyphFace nameFace(int fontMode, const QString& text)
{
    const quint16 code = firstCharacterCode(text);
    // Codes 0x8140 to 0x889E are the rows before the first kanji.
    const bool nonKanji = inRange(code, 0x8140, 0x889E);
    switch (fontMode) {
    case 1:
        return GlyphFace::Mincho;
    case 2:
        return nonKanji ? GlyphFace::Mincho : GlyphFace::Gothic;
    case 3:
        return nonKanji ? GlyphFace::Gothic : GlyphFace::Mincho;
    case 4: // full-width digits and Latin letters
        // "１" is 0x8250 and gets Gothic; "あ", 0x82A0, lies past the range and gets Mincho.
        return inRange(code, 0x824F, 0x829A) ? GlyphFace::Gothic : GlyphFace::Mincho;
    default:
        return GlyphFace::Gothic;
    }
}

std::optional<std::pair<GlyphFace, GlyphFace>> tsugiwaFaces(int tsugiwaFontMode)
{
    using enum GlyphFace;
    switch (tsugiwaFontMode) {
    case 0:
        return std::pair{Gothic, Gothic};
    case 1:
        return std::pair{Gothic, Mincho};
    case 2:
        return std::pair{Mincho, Mincho};
    case 3:
        return std::pair{Mincho, Gothic};
    default:
        return std::nullopt;
    }
}

QList<ChimeiPiece> chimeiPieces(QByteArrayView name)
{
    QList<ChimeiPiece> pieces;
    const auto doubleByteAt = [&name](qsizetype i) {
        return i + 1 < name.size() && cp932::isLeadByte(static_cast<unsigned char>(name[i]));
    };
    // A double-byte character is one piece, and two single bytes in a row share one. "AB駅C" gives
    // {1,2}, {3,2}, {5,1}; in "A駅" the A stands alone, so that the pair does not split 駅.
    for (qsizetype i = 0; i < name.size();) {
        qint32 count = 1;
        if (doubleByteAt(i))
            count = 2;
        else if (i + 1 < name.size() && !doubleByteAt(i + 1))
            count = 2;
        pieces.append({static_cast<qint32>(i + 1), count});
        i += count;
    }
    return pieces;
}

qint64 chimeiLayoutRow(const QList<ChimeiPiece>& pieces)
{
    const bool singleByteAlone = pieces.size() == 1 && pieces.front().count == 1;
    return singleByteAlone ? 0 : pieces.size();
}

namespace {

ChimeiLayout centredLayout(qint64 row, bool prefix, int frameCells)
{
    const qint64 prefixCells = prefix ? 2 : 0;
    const qint64 cells = row + prefixCells;
    if (cells > frameCells)
        return {static_cast<int>(prefixCells * kChimeiCellPixels), kChimeiCellPixels, stripWidthFor(cells), true};
    const qint64 free = frameCells - cells;
    // The free cells are halved in pixels: 3 pieces with the prefix in 12 cells leave 7 free, so
    // the name starts at 108 + 189 = 297.
    const auto firstX = static_cast<int>(prefixCells * kChimeiCellPixels + free * kChimeiCellPixels / 2);
    return {firstX, kChimeiCellPixels, stripWidthFor(frameCells), false};
}

} // namespace

ChimeiLayout chimeiLayout(qint64 row, bool prefix, int frameCells)
{
    if (frameCells != kChimeiFrameCells)
        return centredLayout(row, prefix, frameCells);
    const qint64 cells = row + (prefix ? 2 : 0);
    const auto tableRow = static_cast<size_t>(std::min<qint64>(row, 8));
    const Placement placement = prefix ? kWithPrefix[tableRow] : kWithoutPrefix[tableRow];
    // The prefix takes two cells, so 6 pieces still fill the 8 exactly, while 7 need 9 cells, a
    // wider strip and a scroll.
    const qint64 widenFrom = prefix ? 7 : 8;
    const qint64 widenedCells = prefix ? cells : row;
    return {placement.firstX, placement.pitch, stripWidthFor(row >= widenFrom ? widenedCells : kChimeiFrameCells),
            cells > kChimeiFrameCells};
}
