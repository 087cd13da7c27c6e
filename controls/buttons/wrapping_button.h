// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/buttons/caption_words.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

// A button whose caption wraps onto as many lines as its place needs, as
// the dialog's long captions expect; Qt's own buttons keep to one line. Lines
// break between words, unless a word alone is too wide for its place.
template <class Button> class WrappingButton : public Button {
public:
    using Button::Button;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionButton option;
        this->initStyleOption(&option);
        option.text.clear();
        QPainter painter(this);
        this->style()->drawControl(control(), &option, &painter, this);
        option.text = this->text();
        const QRect area = this->style()->subElementRect(contents(), &option, this);
        const QPalette::ColorRole role =
            std::is_same_v<Button, QPushButton> ? QPalette::ButtonText : QPalette::WindowText;
        const int flags = alignment() | Qt::TextWordWrap | Qt::TextShowMnemonic;
        option.text = captionKeepingWords(painter.fontMetrics(), area, flags, option.text);
        this->style()->drawItemText(&painter, area, flags, option.palette, this->isEnabled(), option.text, role);
    }

private:
    static constexpr QStyle::ControlElement control()
    {
        if constexpr (std::is_same_v<Button, QRadioButton>)
            return QStyle::CE_RadioButton;
        else if constexpr (std::is_same_v<Button, QCheckBox>)
            return QStyle::CE_CheckBox;
        else
            return QStyle::CE_PushButton;
    }

    static constexpr QStyle::SubElement contents()
    {
        if constexpr (std::is_same_v<Button, QRadioButton>)
            return QStyle::SE_RadioButtonContents;
        else if constexpr (std::is_same_v<Button, QCheckBox>)
            return QStyle::SE_CheckBoxContents;
        else
            return QStyle::SE_PushButtonContents;
    }

    static constexpr int alignment()
    {
        return std::is_same_v<Button, QPushButton> ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    }
};
