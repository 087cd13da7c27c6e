// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/buttons/wrapping_button.h"

#include <QLabel>
#include <QList>
#include <QPointer>

// Captions that leave blanks for drop-down lists lying over them, so that a
// row reads as one sentence: each run of two or more blanks is taken by the
// next such list from the left, and the text after it starts right of that
// list, whatever the font's widths.

// Whether a caption leaves room for a list.
bool hasCaptionBlanks(const QString& caption);

// The lists lying over a caption, left to right, and the one next to place.
struct CaptionLists {
    QList<QPointer<QWidget>> lists;
    qsizetype next = 0;
};

// A check box of the options dialog. The user only ticks and unticks it;
// grey comes from stored values only, and a click on a grey box ticks it.
class OptionCheckBox : public WrappingButton<QCheckBox> {
    Q_OBJECT

public:
    using WrappingButton::WrappingButton;

    void setCaptionLists(const QList<QWidget*>& lists);

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;

private:
    CaptionLists captionLists_;
};

// A label whose lines, with lists over some of them, are spread evenly over
// its height: its lines then meet the rows of the lists beside them.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void setCaptionLists(const QList<QWidget*>& lists);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CaptionLists captionLists_;
};
