// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_boxes.h"

#include <QMessageBox>

#include <utility>
#include <vector>

namespace {

using Answer = MessageBoxes::Answer;

// None leaves the switch and shares the NoIcon return with any value outside the enum.
QMessageBox::Icon toQtIcon(MessageBoxes::Icon icon)
{
    switch (icon) {
    case MessageBoxes::Icon::Critical:
        return QMessageBox::Critical;
    case MessageBoxes::Icon::Question:
        return QMessageBox::Question;
    case MessageBoxes::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageBoxes::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxes::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The buttons of each set, left to right, with the answer each gives.
std::vector<std::pair<QMessageBox::StandardButton, Answer>> buttonsOf(MessageBoxes::Buttons buttons)
{
    // The order carries meaning beyond the layout: show() makes the first button the default and
    // falls back to the last answer when no button was clicked. For YesNoCancel these are Yes and
    // Cancel.
    switch (buttons) {
    case MessageBoxes::Buttons::OkCancel:
        return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case MessageBoxes::Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort},
                {QMessageBox::Retry, Answer::Retry},
                {QMessageBox::Ignore, Answer::Ignore}};
    case MessageBoxes::Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
    case MessageBoxes::Buttons::YesNo:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case MessageBoxes::Buttons::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    case MessageBoxes::Buttons::Ok:
        break;
    }
    // Also covers a value outside the enum, so the list is never empty and show() can call front()
    // and back() on it.
    return {{QMessageBox::Ok, Answer::Ok}};
}

} // namespace

QString applicationTitle()
{
    return QStringLiteral("ルミカRid4");
}

QString shownTitle(const MessageBoxes::Message& message)
{
    return message.title.isEmpty() ? applicationTitle() : message.title;
}

// Offers the buttons of buttonsOf() and looks the clicked one up in the same list, so a button and
// its answer cannot drift apart.
MessageBoxes::Answer QtMessageBoxes::show(QWidget* owner, const Message& message)
{
    QMessageBox box(toQtIcon(message.icon), shownTitle(message), message.text, QMessageBox::NoButton, owner);
    const auto buttons = buttonsOf(message.buttons);
    for (const auto& [button, answer] : buttons)
        box.addButton(button);
    // Has to follow the loop above, since QMessageBox accepts as default only a button it already
    // holds.
    box.setDefaultButton(buttons.front().first);
    box.exec();
    // Without a clicked button this is NoButton, which matches no pair, so the loop ends without
    // an answer and the fallback below decides.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [button, answer] : buttons) {
        if (button == clicked)
            return answer;
    }
    // Closed without a button: the box's escape button, as Windows answers.
    return buttons.size() == 1 ? buttons.front().second : buttons.back().second;
}
