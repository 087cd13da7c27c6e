#include "console/program_windows.h"

ProgramWindows::ProgramWindows(AppState& state, MessageBoxes& boxes, ResourceDialogs& dialogs)
    : options(dialogs), panel(state, options, boxes, dialogs), console(panel, options, boxes)
{
    options.setDisplayTargets(panel, console.Frame2());
}

void ProgramWindows::start()
{
    panel.Load(console);
    panel.show();
}
