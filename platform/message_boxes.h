// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The message boxes of the program: a fixed text with a title, an icon and a
// set of buttons, answered by the button the user chose.
class MessageBoxes {
public:
    enum class Icon { None, Critical, Question, Exclamation, Information };
    enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
    enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

    struct Message {
        QString text{};
        // Empty for the application title.
        QString title{};
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    virtual ~MessageBoxes() = default;

    // Shows `message` modally over `owner` (none: over every window) and
    // returns the chosen button; closing the box answers its escape button.
    virtual Answer show(QWidget* owner, const Message& message) = 0;
};

// The title of every message box that gives none of its own.
QString applicationTitle();

// The title that `message` is shown with.
QString shownTitle(const MessageBoxes::Message& message);

// Message boxes of the desktop, through QMessageBox.
class QtMessageBoxes final : public MessageBoxes {
public:
    Answer show(QWidget* owner, const Message& message) override;
};
