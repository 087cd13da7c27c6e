// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scroll_frame.h"

#include "console/console_widgets.h"
#include "operation/console_controller.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

namespace {

// Builds two captioned sliders and a check box, the sliders from a small table, and keeps the
// negated bar values behind Value() and setValue(). A table row and the entry of
// ConsoleController::kSliderRanges at the same index belong together, so their order must match.
// The number labels do not follow the bars by themselves; the owner of the frame sets them.
struct Slider {
    QString caption;
    QPoint captionPlace;
    QRect place;
    int valueTop;
};

const std::array<Slider, 2> kSliders{{
    {QStringLiteral("ｽｸﾛｰﾙ速度"), {4, 10}, {8, 27, 96, 12}, 9},
    {QStringLiteral("ｽｸﾛｰﾙ間隔"), {4, 43}, {9, 60, 94, 12}, 41},
}};

} // namespace

ScrollFrame::ScrollFrame(QWidget* parent) : QFrame(parent)
{
    setGeometry(230, 52, 115, 94);
    setColours(*this, 0x000000, 0xFFFFFF);
    for (size_t i = 0; i < kSliders.size(); ++i) {
        const Slider& slider = kSliders[i];
        const ConsoleController::SliderRange range = ConsoleController::kSliderRanges.at(i);
        auto* caption = new QLabel(slider.caption, this);
        caption->move(slider.captionPlace);
        setTextColour(*caption, 0xFFFFFF);

        auto* value = new QLabel(QString::number(range.least), this);
        value->setGeometry(70, slider.valueTop, 38, 16);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameStyle(QFrame::Box | QFrame::Plain);
        setColours(*value, 0x000000, 0x0080C0FF);
        label1_[i] = value;

        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setGeometry(slider.place);
        // Negating swaps the ends: limits of 1 and 9 would give a bar from -9 to -1, with 9 at the
        // left.
        bar->setRange(-range.most, -range.least);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // Starts at the least value, the right end, to agree with the number label made above.
        bar->setValue(-range.least);
        hScroll1_[i] = bar;
    }
    check2_ = new QCheckBox(QStringLiteral("深夜料金"), this);
    check2_->setGeometry(7, 75, 101, 18);
    setButtonColours(*check2_, 0x800000, 0xC0FFFF);
    check2_->setAutoFillBackground(true);
}

int ScrollFrame::Value(int index) const
{
    return -HScroll1(index).value();
}

void ScrollFrame::setValue(int index, int value)
{
    // The scroll bar itself holds a value beyond its range to the nearest end.
    HScroll1(index).setValue(-value);
}
