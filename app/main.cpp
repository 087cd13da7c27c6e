#include "console/program_windows.h"
#include "controls/degit/m_degit.h"
#include "options/app_state.h"
#include "platform/message_boxes.h"
#include "platform/qt_resource_dialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    AppState state;
    QtMessageBoxes boxes;
    QtResourceDialogs dialogs(degitPreviewImage);
    ProgramWindows windows(state, boxes, dialogs);
    windows.start();
    return QApplication::exec();
}
