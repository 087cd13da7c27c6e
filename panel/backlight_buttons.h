#pragma once

#include <QtGlobal>

// The console's backlight buttons: 0 OFF, 1 ON1, 2 ON2.
class BacklightButtons {
public:
    virtual ~BacklightButtons() = default;

    virtual bool isOption4Selected(int index) const = 0;
    // Shows the panel picture and the ticket-number colour of state `index`.
    virtual void Option4_Click(qint16 index) = 0;
};

// Runs the backlight handling again for the state now selected, ON2 when none is.
inline void reapplyBacklight(BacklightButtons& backlight)
{
    backlight.Option4_Click(backlight.isOption4Selected(0) ? 0 : backlight.isOption4Selected(1) ? 1 : 2);
}
