// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <optional>

// What one numbering style writes into the ticket-number labels 1 to 8.
struct SeiriCaptions {
    // Index 0 is label 1; an empty optional leaves that caption as it was.
    std::array<std::optional<QString>, 8> captions;
    // Point size of label 1: smaller when it holds a word.
    int firstLabelPoints = 14;
};

// The captions of numbering style `style` (0 to 11; any other value writes
// no number), numbers with two digits when `zeroFill`.
SeiriCaptions seiriCaptions(int style, bool zeroFill);
// The caption of label `label` (1 and up) in that style.
std::optional<QString> seiriCaption(int style, bool zeroFill, int label);

// The full-width form of `text`: ASCII characters and the space become their
// full-width counterparts, everything else stays.
QString toFullWidth(const QString& text);
