#include "controls/chimei/chimei_rules.h"

#include "core/cp932.h"

#include <algorithm>
#include <array>

namespace {

struct Placement {
    int firstX;
    int pitch;
};

// Rows by the number of full-width characters; the last row serves 8 and more.
constexpr std::array<Placement, 9> kWithoutPrefix = {
    {{0, 0}, {188, 0}, {135, 108}, {81, 108}, {67, 81}, {27, 81}, {21, 66}, {18, 57}, {0, 54}}};
constexpr std::array<Placement, 9> kWithPrefix = {
    {{0, 0}, {242, 0}, {188, 108}, {162, 81}, {135, 72}, {135, 54}, {108, 54}, {108, 54}, {108, 54}}};

int stripWidthFor(qint64 cells)
{
    return static_cast<int>(std::min<qint64>(cells, kChimeiMaxStripCells) * kChimeiCellPixels);
}

quint16 firstCharacterCode(const QString& text)
{
    const QByteArray bytes = cp932::encode(QStringView(text).first(std::min<qsizetype>(text.size(), 1)));
    if (bytes.isEmpty())
        return 0;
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

ChimeiLayout chimeiLayout(qint32 byteLength, bool prefix)
{
    const qint64 fullWidth = byteLength / 2;
    const qint64 cells = (qint64{byteLength} + (prefix ? 4 : 0)) / 2;
    const auto row = static_cast<size_t>(std::min<qint64>(fullWidth, 8));
    const Placement placement = prefix ? kWithPrefix[row] : kWithoutPrefix[row];
    const qint64 widenFrom = prefix ? 7 : 8;
    const qint64 widenedCells = prefix ? cells : fullWidth;
    return {placement.firstX, placement.pitch, stripWidthFor(fullWidth >= widenFrom ? widenedCells : kChimeiFrameCells),
            cells > kChimeiFrameCells};
}
