// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"
#include "tools/faretool/output.h"

#include "controls/degit/m_degit.h"
#include "core/settings_records.h"
#include "core/wall_clock.h"
#include "options/frm_option.h"
#include "platform/fonts.h"
#include "platform/qt_resource_dialogs.h"

#include <QImage>
#include <QPixmap>
#include <QTextStream>

namespace {

// Draws one page of the options dialog into a PNG without showing it. The command takes its
// arguments apart, loads a dialog on default records, ticks the boxes that reveal hidden frames
// when asked, selects the page and grabs the picture, which writeOutput() stores.
int usage()
{
    return usageError(renderOptionsUsage());
}

// Every frame and list of the dialog on show, for a picture of all of it.
void expand(const OptionControls& controls)
{
    controls.Check1->setChecked(true);
    controls.Option3[1]->setChecked(true);
    for (int i = 0; i <= 3; ++i)
        controls.Check3[i]->setChecked(true);
    controls.chkUseSeiriPrev->setChecked(true);
}

} // namespace

int renderOptionsCommand(const QStringList& args)
{
    QStringList rest = args;
    // Taken out first, so the switch may stand anywhere and is not mistaken for the page or the
    // file.
    const bool expanded = rest.removeAll(QStringLiteral("--expanded")) > 0;
    const qsizetype output = rest.indexOf(QStringLiteral("-o"));
    if (output < 0 || output + 1 >= rest.size())
        return usage();
    // The file goes before its "-o": removing "-o" first would shift the file's index down by one.
    const QString file = rest.takeAt(output + 1);
    rest.removeAt(output);
    bool ok = false;
    // Exactly one argument may be left; otherwise `ok` stays false and the usage is shown.
    const int page = rest.size() == 1 ? rest.first().toInt(&ok) : -1;
    if (!ok || page < 0 || page > 5)
        return usage();

    installFontSubstitutions();
    QtResourceDialogs dialogs(degitPreviewImage);
    SystemWallClock clock;
    OptionRecord options;
    CustomColors custColors{};
    frmOption dialog(options, custColors, dialogs, clock);
    dialog.Load();
    if (expanded)
        expand(dialog.controls());
    // Set after loading and expanding, so the grab that follows has the requested page selected.
    dialog.controls().Option1[page]->setChecked(true);
    const QString reason = writeOutput(file, pngOf(dialog.grab().toImage()));
    return reason.isEmpty() ? 0 : fail(reason);
}

QString renderOptionsUsage()
{
    return QStringLiteral("usage: faretool render options PAGE [--expanded] -o FILE.png\n"
                          "           PAGE 0 to 5; --expanded ticks the boxes that show hidden frames\n");
}
