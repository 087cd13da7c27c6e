// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/degit/m_degit.h"

#include "core/property_bag.h"
#include "platform/resource_dialogs.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

QRgb toRgb(ColorRef color)
{
    return toQColor(color).rgb();
}

qint16 readInt16(const PropertyBag& bag, const QString& name, qint16 fallback)
{
    bool ok = false;
    const qlonglong value = bag.ReadProperty(name, fallback).toLongLong(&ok);
    if (!ok)
        return fallback;
    // Saturates instead of wrapping: a stored 40000 becomes 32767, not a negative number.
    return static_cast<qint16>(
        std::clamp<qlonglong>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

ColorRef readColor(const PropertyBag& bag, const QString& name, ColorRef fallback)
{
    bool ok = false;
    const qlonglong value = bag.ReadProperty(name, fallback).toLongLong(&ok);
    return ok ? static_cast<ColorRef>(value) : fallback;
}

} // namespace

M_Degit::M_Degit(ResourceDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitToCells();
}

qint32 M_Degit::ShowSetDlg()
{
    qint16 zeroMode = ZeroMode_;
    qint16 shift = Shift_;
    qint16 fillZero = FillZero_;
    const qint32 result = dialogs_.Call_dlg100(this, Keta_, zeroMode, shift, fillZero);
    // Stored past the setters, so neither their limits nor propertyChanged apply here.
    ZeroMode_ = zeroMode;
    Shift_ = shift;
    FillZero_ = fillZero;
    DrawDegit();
    return result;
}

void M_Degit::setBaseForeColor(ColorRef color)
{
    // The exchange stores the new colour and yields the old one, so an equal colour skips the
    // redraw but is still announced.
    if (std::exchange(BaseForeColor_, color) != color)
        DrawDegit();
    emit propertyChanged(QStringLiteral("BaseForeColor"));
}

void M_Degit::setDegitForeColor(ColorRef color)
{
    if (std::exchange(DegitForeColor_, color) != color)
        DrawDegit();
    emit propertyChanged(QStringLiteral("DegitForeColor"));
}

void M_Degit::setFillZero(qint16 fillZero)
{
    // The cap is the Keta of this moment: with Keta 4, a 6 is stored as 4. A later setKeta does
    // not revisit it, so set Keta first.
    FillZero_ = std::min(fillZero, Keta_);
    emit propertyChanged(QStringLiteral("FillZero"));
}

void M_Degit::setZeroMode(qint16 zeroMode)
{
    ZeroMode_ = zeroMode < 4 ? zeroMode : 0;
    emit propertyChanged(QStringLiteral("ZeroMode"));
}

void M_Degit::setShift(qint16 shift)
{
    // Limits the shift to 0 through Keta - 1, so 7 with Keta 4 becomes 3. The outer max also
    // yields 0 when a Keta read from a bag is 0 or less.
    Shift_ = static_cast<qint16>(std::max(std::min<int>(shift, Keta_ - 1), 0));
    emit propertyChanged(QStringLiteral("Shift"));
}

void M_Degit::setKeta(qint16 keta)
{
    // A count outside 1 to 15 falls back to 4 rather than to the nearest bound: 16 gives 4, not
    // 15.
    const qint16 kept = keta > 0 && keta < 16 ? keta : 4;
    if (std::exchange(Keta_, kept) != kept) {
        // The surface must have its new size before drawing, because paintDegit aligns the text to
        // the surface's right edge.
        fitToCells();
        DrawDegit();
    }
    emit propertyChanged(QStringLiteral("Keta"));
}

void M_Degit::setDegitSize(qint16 degitSize)
{
    const qint16 kept = degitSize >= 1 && degitSize <= 3 ? degitSize : 0;
    if (std::exchange(DegitSize_, kept) != kept) {
        fitToCells();
        DrawDegit();
    }
    emit propertyChanged(QStringLiteral("DegitSize"));
}

void M_Degit::setDegitStyle(qint16 degitStyle)
{
    if (std::exchange(DegitStyle_, degitStyle) != degitStyle)
        DrawDegit();
    emit propertyChanged(QStringLiteral("DegitStyle"));
}

void M_Degit::setValue(const QVariant& value)
{
    Value_ = value;
    // Redraws even for an equal value, which also brings pending FillZero, ZeroMode and Shift
    // changes onto the surface.
    DrawDegit();
    emit propertyChanged(QStringLiteral("Value"));
}

void M_Degit::ResetDegit(bool flag)
{
    // The three rules are zeroed while the 8s or the empty text are drawn, then put back. Their
    // setters do not redraw, so the picture from setValue stays until the next DrawDegit, which
    // applies the restored rules to the Value left here.
    const qint16 shift = Shift_;
    const qint16 zeroMode = ZeroMode_;
    const qint16 fillZero = FillZero_;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(flag ? QString(std::max<qint16>(Keta_, 0), u'8') : QString());
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

void M_Degit::setUserSet(bool userSet)
{
    UserSet_ = userSet;
    emit propertyChanged(QStringLiteral("UserSet"));
}

void M_Degit::setBackColor(ColorRef color)
{
    if (std::exchange(BackColor_, color) != color)
        DrawDegit();
    emit propertyChanged(QStringLiteral("BackColor"));
}

void M_Degit::ReadProperties(const PropertyBag& bag)
{
    // The fields are filled directly, so no propertyChanged is emitted and the setters' limits do
    // not apply; cellsSize copes with a Keta out of range.
    BaseForeColor_ = readColor(bag, QStringLiteral("BaseForeColor"), kDefaultBaseForeColor);
    DegitForeColor_ = readColor(bag, QStringLiteral("DegitForeColor"), kDefaultDegitForeColor);
    FillZero_ = readInt16(bag, QStringLiteral("FillZero"), 0);
    ZeroMode_ = readInt16(bag, QStringLiteral("ZeroMode"), 0);
    Shift_ = readInt16(bag, QStringLiteral("Shift"), 0);
    Keta_ = readInt16(bag, QStringLiteral("Keta"), 4);
    DegitSize_ = readInt16(bag, QStringLiteral("DegitSize"), 0);
    DegitStyle_ = readInt16(bag, QStringLiteral("DegitStyle"), 0);
    Value_ = bag.ReadProperty(QStringLiteral("Value"), 0);
    UserSet_ = bag.ReadProperty(QStringLiteral("UserSet"), true).toBool();
    BackColor_ = readColor(bag, QStringLiteral("BackColor"), kDefaultBackColor);
    fitToCells();
    // fitToCells carries the old picture over, so it is wiped here. The digits return with the
    // next DrawDegit.
    surface_.fill(toRgb(BackColor_));
    update();
}

void M_Degit::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("BaseForeColor"), QVariant::fromValue(BaseForeColor_));
    bag.WriteProperty(QStringLiteral("DegitForeColor"), QVariant::fromValue(DegitForeColor_));
    bag.WriteProperty(QStringLiteral("FillZero"), QVariant::fromValue(FillZero_));
    bag.WriteProperty(QStringLiteral("ZeroMode"), QVariant::fromValue(ZeroMode_));
    bag.WriteProperty(QStringLiteral("Shift"), QVariant::fromValue(Shift_));
    bag.WriteProperty(QStringLiteral("Keta"), QVariant::fromValue(Keta_));
    bag.WriteProperty(QStringLiteral("DegitSize"), QVariant::fromValue(DegitSize_));
    bag.WriteProperty(QStringLiteral("DegitStyle"), QVariant::fromValue(DegitStyle_));
    bag.WriteProperty(QStringLiteral("Value"), Value_);
    bag.WriteProperty(QStringLiteral("UserSet"), UserSet_);
    bag.WriteProperty(QStringLiteral("BackColor"), QVariant::fromValue(BackColor_));
}

QSize M_Degit::sizeHint() const
{
    return cellsSize();
}

void M_Degit::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), surface_, event->rect());
}

void M_Degit::resizeEvent(QResizeEvent*)
{
    resizeSurface();
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit DblClick();
}

void M_Degit::DrawDegit()
{
    // paintDegit fills the background, puts an unlit 8 in the cells and lays the text over them
    // from the right. With four cells of 13 pixels the surface is 52 wide, and "12" starts at 52 -
    // 26 = 26, the third cell.
    paintDegit(surface_, face(), Keta_, shownText(),
               {toRgb(BackColor_), toRgb(BaseForeColor_), toRgb(DegitForeColor_)});
    update();
}

// A stored Keta outside 1 to 15 (only from a property bag) sizes the
// control as the setter would store it.
QSize M_Degit::cellsSize() const
{
    const QSize cell = degitCellSize(DegitSize_);
    const int cells = Keta_ > 0 && Keta_ < 16 ? Keta_ : 4;
    return {cell.width() * cells, cell.height()};
}

void M_Degit::fitToCells()
{
    resize(cellsSize());
    // Qt holds back the resize event of a hidden widget, so the surface is fitted here at once;
    // when the event comes, the sizes match and resizeSurface returns.
    resizeSurface();
}

// The surface keeps its picture when the control grows or shrinks.
void M_Degit::resizeSurface()
{
    if (surface_.size() == size())
        return;
    QImage resized(size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill must come before the old picture is copied
    // in; it also colours any area gained.
    resized.fill(toRgb(BackColor_));
    // The temporary painter ends with this statement, before the image it paints on is moved.
    QPainter(&resized).drawImage(0, 0, surface_);
    surface_ = std::move(resized);
}

const SegmentFace& M_Degit::face()
{
    const DegitFace wanted = degitFace(DegitStyle_);
    const QSize cell = degitCellSize(DegitSize_);
    // Compares the resolved face, not the style number, so a change between two styles that
    // degitFace maps alike keeps the current face. The returned reference lasts only until face_
    // is replaced.
    if (!face_ || face_->face() != wanted || face_->cell() != cell)
        face_ = sharedSegmentFace(wanted, cell);
    return *face_;
}

QImage degitPreviewImage(const QVariant& value, const DegitRules& rules)
{
    const SegmentFace face(DegitFace::M_DegitB, degitCellSize(2));
    // Unlike the control, which falls back to 4 cells, the preview takes the nearest bound: Keta
    // 20 gives 15 cells. The text is still formed from the unclamped rules.
    const int cells = std::clamp<int>(rules.Keta, 1, 15);
    QImage image(face.cell().width() * cells, face.cell().height(), QImage::Format_RGB32);
    paintDegit(image, face, cells, degitShownText(value, rules),
               {toRgb(M_Degit::kDefaultBackColor), toRgb(M_Degit::kDefaultBaseForeColor),
                toRgb(M_Degit::kDefaultDegitForeColor)});
    return image;
}
