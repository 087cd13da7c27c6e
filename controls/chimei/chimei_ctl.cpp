// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/chimei_ctl.h"

#include "controls/chimei/dot_strip.h"
#include "core/cp932.h"
#include "core/property_bag.h"
#include "platform/clock.h"
#include "platform/resource_library.h"

#include <QFrame>
#include <QHBoxLayout>

#include <algorithm>

namespace {

// Draws a stop name as dot glyphs on a strip inside a frame and scrolls the strip when the name is
// too long. SetChimei cuts the encoded name into pieces, asks chimeiLayout where they go, and
// plots each through the one shared raster_, after the prefix if there is one. The scroll lives in
// scroll_, which exists only between startScroll and stopScroll; the timer merely asks it for the
// strip's new place. Setters store a value and emit propertyChanged, and the font, prefix and mode
// settings show only at the next name.
constexpr int kStripTop = -1;
constexpr int kFrameHeight = 58;
// Often enough for smooth movement; each tick catches up on the passes due.
constexpr int kTickMs = 16;

constexpr ColorRef kDesignBackColor = 0x404040;
constexpr ColorRef kDesignForeColor = 0x80C0FF;

} // namespace

// The initialisers rely on the order of the members in the class: frame_ is the parent of inside_,
// and inside_ of strip_, so each must exist before the next.
ChimeiCtl_DX::ChimeiCtl_DX(Clock& clock, QWidget* parent, int frameCells)
    : QWidget(parent), clock_(clock), frameCells_(frameCells), frame_(new QFrame(this)), inside_(new QWidget(frame_)),
      strip_(new DotStrip(frameCells * kChimeiCellPixels, kDesignBackColor, kDesignForeColor, inside_))
{
    const int width = frameCells * kChimeiCellPixels;
    setFixedSize(width, kHeight);
    frame_->setObjectName(QStringLiteral("Picture2"));
    frame_->setGeometry(0, 0, width, kFrameHeight);
    // Without this the frame would not paint the palette colour that setFrameColor gives it.
    frame_->setAutoFillBackground(true);
    // The strip lies in the frame's inside, which keeps it off the border
    // whatever its size and place, as a picture's children are kept.
    auto* layout = new QHBoxLayout(frame_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inside_);
    strip_->setObjectName(QStringLiteral("Picture1"));
    strip_->move(0, kStripTop);
    // The private helper is used so that construction emits no propertyChanged.
    setBackground(kDesignBackColor);
    applyAppearance();
    scrollTimer_.setInterval(kTickMs);
    connect(&scrollTimer_, &QTimer::timeout, this, &ChimeiCtl_DX::scrollTick);
}

ColorRef ChimeiCtl_DX::BackColor() const
{
    return strip_->backColor();
}

void ChimeiCtl_DX::setBackColor(ColorRef color)
{
    setBackground(color);
    emit propertyChanged(QStringLiteral("BackColor"));
}

ColorRef ChimeiCtl_DX::ForeColor() const
{
    return strip_->foreColor();
}

void ChimeiCtl_DX::setForeColor(ColorRef color)
{
    strip_->setForeColor(color);
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void ChimeiCtl_DX::Refresh()
{
    // Paints at once, where update() would wait for the event loop.
    strip_->repaint();
}

void ChimeiCtl_DX::setSpeed(qint16 speed)
{
    speed_ = speed;
    emit propertyChanged(QStringLiteral("Speed"));
}

void ChimeiCtl_DX::setScrollStartWait(qint32 ms)
{
    scrollStartWait_ = ms;
    emit propertyChanged(QStringLiteral("ScrollStartWait"));
}

void ChimeiCtl_DX::DrawDot54(int x, int y, QString& text)
{
    raster_.clear();
    if (text.isEmpty())
        return;
    text = horizontalForm(text);
    // The face is chosen from the horizontal form, so the replacement above has to come first.
    // Size and top are not set here: the raster must already hold the normal ones, which
    // DrawTsugiwa restores after its own drawing.
    raster_.setFace(nameFace(fontMode_, text));
    raster_.setBold(fontBold_);
    raster_.draw(text);
    strip_->plot(raster_, x, y, strip_->foreColor());
}

void ChimeiCtl_DX::SetChimei(const QString& name)
{
    strip_->clear();
    setFrameColor(strip_->backColor());
    // An empty name only darkens the strip; a scroll running goes on with it.
    if (name.isEmpty())
        return;
    // The old scroll goes before the strip is moved and resized, so that no later tick places the
    // new name by the old one's progress. A name that fits leaves the scroll off.
    stopScroll();
    const QByteArray bytes = cp932::encode(name);
    const QList<ChimeiPiece> pieces = chimeiPieces(bytes);
    const qint64 row = chimeiLayoutRow(pieces);
    const ChimeiLayout layout = chimeiLayout(row, tsugiwaMode_ != 0, frameCells_);
    // Only the name's own pieces are compared here, not the prefix: in a frame of 8 cells, 7
    // pieces start at the left edge even when the prefix brings the total to 9 cells and the
    // layout scrolls.
    strip_->move(row <= frameCells_ ? 0 : frame_->width(), kStripTop);
    strip_->setStripWidth(layout.stripWidth);
    if (tsugiwaMode_ != 0)
        DrawTsugiwa();
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        const qint64 x = layout.firstX + layout.pitch * k;
        // The strip has a greatest width, so the pieces of a very long name that fall beyond it
        // are left out. x stays 64 bits wide until this check has bounded it; only then is it
        // narrowed to int.
        if (x >= layout.stripWidth)
            break;
        // A piece's first byte is counted from 1. The string is not const because DrawDot54 writes
        // the horizontal form back into it.
        QString piece = cp932::decode(MidB_ASCII(bytes, pieces[k].first, pieces[k].count));
        DrawDot54(static_cast<int>(x), 0, piece);
    }
    if (layout.scrolls)
        startScroll();
}

void ChimeiCtl_DX::setMode(qint16 mode)
{
    mode_ = mode;
    emit propertyChanged(QStringLiteral("Mode"));
}

void ChimeiCtl_DX::setAppearance(qint16 appearance)
{
    appearance_ = appearance;
    applyAppearance();
    emit propertyChanged(QStringLiteral("Appearance"));
    // Setting the same colour again is what clears the strip.
    strip_->setBackColor(strip_->backColor());
    frame_->resize(appearance == 0 ? QSize(35, 185) : QSize(37, 195));
}

void ChimeiCtl_DX::setFontMode(qint16 mode)
{
    fontMode_ = mode;
    emit propertyChanged(QStringLiteral("FontMode"));
}

void ChimeiCtl_DX::setFontBold(bool bold)
{
    fontBold_ = bold;
    raster_.setBold(bold);
    emit propertyChanged(QStringLiteral("FontBold"));
}

void ChimeiCtl_DX::setTsugiwaMode(qint16 mode)
{
    tsugiwaMode_ = mode >= 0 && mode <= 2 ? mode : 0;
    emit propertyChanged(QStringLiteral("TsugiwaMode"));
}

void ChimeiCtl_DX::setTsugiwaColor(ColorRef color)
{
    tsugiwaColor_ = color;
    emit propertyChanged(QStringLiteral("TsugiwaColor"));
}

void ChimeiCtl_DX::DrawTsugiwa()
{
    // A font mode outside 0 to 3 gives no faces, and both characters then keep the face the raster
    // already has.
    const auto faces = tsugiwaFaces(tsugiwaFontMode_);
    drawTsugiwaCharacter(QStringLiteral("次"), 0, faces ? std::optional(faces->first) : std::nullopt, false);
    drawTsugiwaCharacter(QStringLiteral("は"), kChimeiCellPixels, faces ? std::optional(faces->second) : std::nullopt,
                         tsugiwaMode_ == 1);
    // The raster is shared with the name's glyphs. After a smaller "は" it stands at size 12 and
    // top 4, and without this reset the name would come out small and low as well.
    raster_.setPointSize(14);
    raster_.setTop(0);
    raster_.setBold(false);
}

void ChimeiCtl_DX::setTsugiwaFontMode(qint16 mode)
{
    tsugiwaFontMode_ = mode;
    emit propertyChanged(QStringLiteral("TsugiwaFontMode"));
}

void ChimeiCtl_DX::setTsugiwaBold(bool bold)
{
    tsugiwaBold_ = bold;
    emit propertyChanged(QStringLiteral("TsugiwaBold"));
}

// Fills the members directly instead of through the setters, so loading emits no propertyChanged
// and does not resize the frame as setAppearance does. The fallbacks are not all the constructor's
// values: a bag without BackColor gives 0x808080, not 0x404040.
void ChimeiCtl_DX::ReadProperties(const PropertyBag& bag)
{
    const auto read = [&bag](const char16_t* name, const QVariant& missing) {
        return bag.ReadProperty(QString::fromUtf16(name), missing);
    };
    setBackground(read(u"BackColor", 8421504u).toUInt());
    strip_->setForeColor(read(u"ForeColor", 48895u).toUInt());
    speed_ = static_cast<qint16>(read(u"Speed", 5).toInt());
    scrollStartWait_ = read(u"ScrollStartWait", 1500).toInt();
    mode_ = static_cast<qint16>(read(u"Mode", 0).toInt());
    appearance_ = static_cast<qint16>(read(u"Appearance", 1).toInt());
    applyAppearance();
    fontMode_ = static_cast<qint16>(read(u"FontMode", 0).toInt());
    fontBold_ = read(u"FontBold", false).toBool();
    tsugiwaMode_ = static_cast<qint16>(read(u"TsugiwaMode", 0).toInt());
    tsugiwaColor_ = read(u"TsugiwaColor", 7977471u).toUInt();
    tsugiwaFontMode_ = static_cast<qint16>(read(u"TsugiwaFontMode", 0).toInt());
    tsugiwaBold_ = read(u"TsugiwaBold", false).toBool();
}

// The names must stay the same as those in ReadProperties, or a saved value would be replaced by
// its fallback on loading.
void ChimeiCtl_DX::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("BackColor"), strip_->backColor());
    bag.WriteProperty(QStringLiteral("ForeColor"), strip_->foreColor());
    bag.WriteProperty(QStringLiteral("Speed"), speed_);
    bag.WriteProperty(QStringLiteral("ScrollStartWait"), scrollStartWait_);
    bag.WriteProperty(QStringLiteral("Mode"), mode_);
    bag.WriteProperty(QStringLiteral("Appearance"), appearance_);
    bag.WriteProperty(QStringLiteral("FontMode"), fontMode_);
    bag.WriteProperty(QStringLiteral("FontBold"), fontBold_);
    bag.WriteProperty(QStringLiteral("TsugiwaMode"), tsugiwaMode_);
    bag.WriteProperty(QStringLiteral("TsugiwaColor"), tsugiwaColor_);
    bag.WriteProperty(QStringLiteral("TsugiwaFontMode"), tsugiwaFontMode_);
    bag.WriteProperty(QStringLiteral("TsugiwaBold"), tsugiwaBold_);
}

const QImage& ChimeiCtl_DX::stripImage() const
{
    return strip_->image();
}

void ChimeiCtl_DX::withNameAtRest(const std::function<void()>& draw)
{
    // Only the horizontal place changes. `draw` should not run the event loop, as a scroll tick in
    // between would be undone by the last move.
    const QPoint scrolled = strip_->pos();
    strip_->move(0, scrolled.y());
    draw();
    strip_->move(scrolled);
}

void ChimeiCtl_DX::scrollTick()
{
    // The slot is public, so it can be called while nothing scrolls.
    if (!scroll_)
        return;
    // Speed, wait and widths are handed over afresh on each tick, so a change made during a scroll
    // reaches it without a restart.
    if (scroll_->runUntil(clock_.nowMs(), {speed_, scrollStartWait_, frame_->width(), strip_->width()}))
        strip_->move(scroll_->left(), kStripTop);
}

void ChimeiCtl_DX::setBackground(ColorRef color)
{
    strip_->setBackColor(color);
    setFrameColor(color);
}

void ChimeiCtl_DX::setFrameColor(ColorRef color)
{
    QPalette palette = frame_->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    frame_->setPalette(palette);
}

void ChimeiCtl_DX::applyAppearance()
{
    frame_->setFrameStyle(appearance_ == 0 ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
}

void ChimeiCtl_DX::drawTsugiwaCharacter(const QString& text, int x, std::optional<GlyphFace> face, bool small)
{
    raster_.clear();
    // The smaller "は" sits 4 pixels lower, on the baseline of "次".
    raster_.setPointSize(small ? 12 : 14);
    raster_.setTop(small ? 4 : 0);
    if (tsugiwaBold_)
        raster_.setBold(true);
    if (face)
        raster_.setFace(*face);
    raster_.draw(text);
    strip_->plot(raster_, x, 0, tsugiwaColor_);
}

void ChimeiCtl_DX::startScroll()
{
    strip_->update();
    // Speed 0 becomes 1 through the setter, so listeners hear of it and the new speed stays for
    // later names.
    if (speed_ == 0)
        setSpeed(1);
    // The scroll begins at the frame's right edge and counts its time from now.
    scroll_.emplace(frame_->width(), clock_.nowMs());
    scrollTimer_.start();
}

void ChimeiCtl_DX::stopScroll()
{
    scrollTimer_.stop();
    scroll_.reset();
}
