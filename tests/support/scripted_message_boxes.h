// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/message_boxes.h"

#include <deque>
#include <vector>

// Message boxes that record what they were asked to show and answer from a
// script; with the script used up they answer the first button.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    std::vector<Message> shown;
    std::deque<Answer> answers;

    Answer show(QWidget* owner, const Message& message) override;
};
