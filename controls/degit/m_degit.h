// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/degit/segment_face.h"
#include "core/degit_text.h"
#include "platform/colorref.h"

#include <QImage>
#include <QVariant>
#include <QWidget>

#include <optional>

class PropertyBag;
class ResourceDialogs;

// A row of `Keta` seven-segment cells showing `Value`: every segment dimly
// in `BaseForeColor`, the value's segments over them in `DegitForeColor`.
class M_Degit : public QWidget {
    Q_OBJECT

public:
    static constexpr ColorRef kDefaultBaseForeColor = 9868950;  // grey
    static constexpr ColorRef kDefaultDegitForeColor = 7525112; // amber
    static constexpr ColorRef kDefaultBackColor = 8421504;

    // `dialogs` opens the settings dialog of ShowSetDlg and must outlive the control.
    explicit M_Degit(ResourceDialogs& dialogs, QWidget* parent = nullptr);

    // Runs the digit settings dialog, keeps the three values it hands back
    // as they are, redraws and returns the dialog's result (1 = confirmed).
    qint32 ShowSetDlg();

    ColorRef BaseForeColor() const { return BaseForeColor_; }
    void setBaseForeColor(ColorRef color);
    ColorRef DegitForeColor() const { return DegitForeColor_; }
    void setDegitForeColor(ColorRef color);

    // FillZero, ZeroMode and Shift take effect at the next redraw.
    qint16 FillZero() const { return FillZero_; }
    void setFillZero(qint16 fillZero);
    qint16 ZeroMode() const { return ZeroMode_; }
    void setZeroMode(qint16 zeroMode);
    qint16 Shift() const { return Shift_; }
    void setShift(qint16 shift);

    // Keta and DegitSize resize the control to `Keta` cells.
    qint16 Keta() const { return Keta_; }
    void setKeta(qint16 keta);
    qint16 DegitSize() const { return DegitSize_; }
    void setDegitSize(qint16 degitSize);
    qint16 DegitStyle() const { return DegitStyle_; }
    void setDegitStyle(qint16 degitStyle);

    // A number or a text, kept exactly as set.
    QVariant Value() const { return Value_; }
    void setValue(const QVariant& value);

    // Lights every segment of every cell, or none.
    void ResetDegit(bool flag);

    // A flag for the host; the control never reads it.
    bool UserSet() const { return UserSet_; }
    void setUserSet(bool userSet);

    // Asking for the handle turns the control into a native window.
    WId hwnd() const { return winId(); }

    ColorRef BackColor() const { return BackColor_; }
    void setBackColor(ColorRef color);

    // What the cells show now, before right alignment.
    QString shownText() const { return degitShownText(Value_, rules()); }

    // Values straight from the bag, unchecked; a missing entry is its default.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    QSize sizeHint() const override;

signals:
    // The persisted property `name` has a new value.
    void propertyChanged(const QString& name);
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    DegitRules rules() const { return {Keta_, ZeroMode_, FillZero_, Shift_}; }
    // Every caller draws the stored value in the stored colours.
    void DrawDegit();
    QSize cellsSize() const;
    void fitToCells();
    void resizeSurface();
    const SegmentFace& face();

    ResourceDialogs& dialogs_;

    bool UserSet_ = true;
    ColorRef BaseForeColor_ = kDefaultBaseForeColor;
    ColorRef DegitForeColor_ = kDefaultDegitForeColor;
    qint16 FillZero_ = 0;
    qint16 ZeroMode_ = 0;
    qint16 Shift_ = 0;
    qint16 Keta_ = 4;
    qint16 DegitSize_ = 0;
    qint16 DegitStyle_ = 0;
    QVariant Value_ = 0;

    ColorRef BackColor_ = kDefaultBackColor;
    // The drawing surface keeps what was drawn until the next redraw.
    QImage surface_;
    // Shared by every digit of the same face and size: a face is costly to build.
    std::shared_ptr<const SegmentFace> face_;
};

// A digit in the panel's fare face and size with the default colours, for
// the preview of the settings dialog.
QImage degitPreviewImage(const QVariant& value, const DegitRules& rules);
