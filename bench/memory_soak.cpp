// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of the whole program with its real back ends: after the
// start-up, after the first MIDI and the first speech, after 1,000 data
// steps and after 300 and 600 announcements. bench/memory.sh runs it.

#include "app/simulator.h"
#include "core/cp932.h"
#include "core/hy3.h"
#include "tests/sound/sound_fixtures.h"
#include "tests/support/fixtures.h"
#include "tests/support/resident_memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kStops = 30;

// Lets the program run for `ms`: the sound, the speech worker and the windows.
void runFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void report(const char* moment)
{
    QTextStream(stdout) << moment << ": " << residentKiB() / 1024 << " MiB\n";
}

// A route of its own with broadcast data of one announcement a stop, a MIDI
// stepping sound, and the options that use them.
OptionRecord demoOptions(const QTemporaryDir& folder)
{
    writeFile(folder.filePath(QStringLiteral("12.hy3")), encodeHy3(makeRoute(kStops)));
    QByteArray tape;
    for (int stop = 1; stop <= kStops; ++stop)
        tape += cp932::encode(QStringLiteral("\"次は、停留所%1です。\",0,0\r\n").arg(stop));
    writeFile(folder.filePath(QStringLiteral("12tp.csv")), tape);
    writeMidi(folder.filePath(QStringLiteral("step.mid")), 240);
    OptionRecord options;
    options.folderInfo = {folder.path(), folder.path()};
    options.soundInfo.strStepSound = folder.filePath(QStringLiteral("step.mid"));
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    Simulator simulator(app);
    simulator.start();
    runFor(500);
    report("after start-up");

    ProgramWindows& windows = simulator.windows();
    OptionRecord options = demoOptions(folder);
    options.seirikenInfo.strFixedDate = QStringLiteral("2026/12/20");
    windows.options.SetOptionInfo(options);
    KeypadFrame& keypad = windows.console.keypadFrame();
    for (const int key : {KeypadFrame::kRouteKey, 1, 2, KeypadFrame::kStopKey, 1})
        keypad.CommandButton1(key).click();
    keypad.Command1().click();
    // The stepping keys wake once the reset's three-second lamp test is over.
    runFor(3500);
    windows.console.Command2(frmCtl::kDataForward).click();
    runFor(1000);
    report("after the first MIDI");

    windows.console.cmdTapeNext().click();
    runFor(1500);
    report("after the first speech");

    int direction = frmCtl::kDataForward;
    for (int step = 0; step < 1000; ++step) {
        windows.console.Command2(direction).click();
        QCoreApplication::processEvents();
        if (step % (kStops - 1) == kStops - 2)
            direction = 1 - direction;
    }
    runFor(500);
    report("after 1000 data steps");

    // The first round also warms the speech up for every sentence; the
    // second shows whether memory keeps growing.
    for (const char* moment : {"after 300 announcements", "after 600 announcements"}) {
        for (int step = 0; step < 300; ++step) {
            QPushButton& button =
                step % (2 * (kStops - 1)) < kStops - 1 ? windows.console.cmdTapeNext() : windows.console.cmdTapeBack();
            button.click();
            runFor(20);
        }
        runFor(500);
        report(moment);
    }
    return 0;
}
