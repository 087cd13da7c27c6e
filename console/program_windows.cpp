#include "console/program_windows.h"

ProgramWindows::ProgramWindows(AppState& state, const PanelServices& services)
    : options(services.dialogs, services.wallClock), panel(state, options, services),
      console(panel, options, services.boxes)
{
    options.setDisplayTargets(panel, console.Frame2());
}

void ProgramWindows::start()
{
    panel.Load(console);
    panel.show();
}
