// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

#include <array>

class QCheckBox;
class QLabel;
class QScrollBar;

// Frame6: the two sliders of the stop-name scroll and the late-night box.
// Each slider runs from its larger value at the left to its smaller at the
// right, so the bars hold the negated values: then the right arrow, a page
// click and the thumb all move toward the smaller value, as they should.
class ScrollFrame : public QFrame {
    Q_OBJECT

public:
    explicit ScrollFrame(QWidget* parent);

    static constexpr int kSpeed = 0;
    static constexpr int kPause = 1;

    // The scroll speed and the pause between two passes.
    QScrollBar& HScroll1(int index) const { return *hScroll1_.at(static_cast<size_t>(index)); }
    int Value(int index) const;
    // The controller keeps each value within its slider's range.
    void setValue(int index, int value);
    QLabel& Label1(int index) const { return *label1_.at(static_cast<size_t>(index)); }
    // "深夜料金": fares shown doubled while ticked.
    QCheckBox& Check2() const { return *check2_; }

private:
    std::array<QScrollBar*, 2> hScroll1_{};
    std::array<QLabel*, 2> label1_{};
    QCheckBox* check2_ = nullptr;
};
