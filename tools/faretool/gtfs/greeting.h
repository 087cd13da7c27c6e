// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a pattern's trips go, as the greeting at its first stop says it.
struct GreetingSource {
    QString headsign;      // the trips' headsign, as the feed writes it
    QString routeLongName; // the route's long name
    QString lastStop;      // the name of the pattern's last stop
    bool circular = false; // the pattern ends where it starts
};

// The greeting: 「ご乗車ありがとうございます。このバスは、境橋経由、駒形駅北口ゆきです。」
// built from the headsign's parts: the destination before its 行き, a
// bracketed 経由 part, the name of a loop (循環, 回り, コース), which takes
// no ゆき. Other bracketed parts are left unsaid. Without a destination, a
// circular route is greeted by its long name where that reads as a name,
// and any other by its last stop. ゆき in kana, as 行き would be read イキ.
QString greetingOf(const GreetingSource& source);
