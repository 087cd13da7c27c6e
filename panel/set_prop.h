#pragma once

class BacklightButtons;
class Form1;
struct OptionRecord;

// Carries the display options onto the panel: ticket-number labels, the
// colours of every digit, the stop-name options, and last the backlight.
// What a control raises passes to the caller.
void SetProp(const OptionRecord& options, Form1& panel, BacklightButtons& backlight);
