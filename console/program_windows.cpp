#include "console/program_windows.h"

ProgramWindows::ProgramWindows(AppState& state, const PanelServices& services, const ConsoleBackEnds& consoleBackEnds)
    : options(services.dialogs, services.wallClock), panel(state, options, services),
      console(state, panel, options, services, consoleBackEnds)
{
    options.setDisplayTargets(panel, console.Frame2());
}

void ProgramWindows::start()
{
    panel.Load(console);
    panel.show();
}
