#include "console/program_windows.h"
#include "controls/degit/m_degit.h"
#include "options/app_state.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/message_boxes.h"
#include "platform/qt_resource_dialogs.h"
#include "platform/wall_clock.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    AppState state;
    QtMessageBoxes boxes;
    QtResourceDialogs dialogs(degitPreviewImage);
    SteadyClock clock;
    SystemWallClock wallClock;
    ProgramWindows windows(state, {boxes, dialogs, clock, wallClock});
    windows.start();
    return QApplication::exec();
}
