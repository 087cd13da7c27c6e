// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scripted_message_boxes.h"

namespace {

// Stands in for the user at message boxes. A test fills `answers` beforehand; show() takes them
// from the front, one per box, and turns to firstButton() for the reply that fits the button set.
MessageBoxes::Answer firstButton(MessageBoxes::Buttons buttons)
{
    switch (buttons) {
    case MessageBoxes::Buttons::AbortRetryIgnore:
        return MessageBoxes::Answer::Abort;
    case MessageBoxes::Buttons::YesNoCancel:
    case MessageBoxes::Buttons::YesNo:
        return MessageBoxes::Answer::Yes;
    case MessageBoxes::Buttons::RetryCancel:
        return MessageBoxes::Answer::Retry;
    case MessageBoxes::Buttons::Ok:
    case MessageBoxes::Buttons::OkCancel:
        break;
    }
    return MessageBoxes::Answer::Ok;
}

} // namespace

MessageBoxes::Answer ScriptedMessageBoxes::show(QWidget*, const Message& message)
{
    // Logged before the answer is chosen, so a box answered by default is recorded too.
    shown.push_back(message);
    if (answers.empty())
        return firstButton(message.buttons);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}
