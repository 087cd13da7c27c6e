// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/chimei_scroll.h"

#include <algorithm>

namespace {

// A negative speed drives the strip right for good; bounding the position keeps
// the conversion to a pixel edge defined however long that goes on.
constexpr double kFarPixels = 1 << 24;

} // namespace

ChimeiScroll::ChimeiScroll(int frameWidth, qint64 startMs) : position_(frameWidth), nextPassMs_(startMs) {}

bool ChimeiScroll::runUntil(qint64 nowMs, const Settings& settings)
{
    if (nextPassMs_ >= nowMs)
        return false;
    while (nextPassMs_ < nowMs)
        runPass(settings);
    return true;
}

void ChimeiScroll::runPass(const Settings& settings)
{
    position_ = std::clamp(position_ - settings.speed / 200, -kFarPixels, kFarPixels);
    left_ = qRound(position_);
    if (left_ <= -settings.stripWidth) {
        left_ = settings.frameWidth;
        position_ = settings.frameWidth;
        // Every pass takes at least its millisecond: a wait of 0 or less must
        // neither turn the clock back nor let passes run without end.
        nextPassMs_ += std::max(settings.startWait, 1);
    } else {
        nextPassMs_ += 1;
    }
    position_ -= settings.speed / 200.0;
}
