// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/headless_windows.h"

#include "app/panel_scene.h"
#include "controls/degit/m_degit.h"
#include "core/data_path.h"
#include "core/route_load.h"
#include "core/runtime_error.h"
#include "core/tape_store.h"
#include "panel/form1.h"
#include "tools/faretool/output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The program's messages break their lines as Windows does; one line reads better.
QString oneLine(QString text)
{
    // The pairs are replaced first, so that each gives one space; replacing the line feeds first
    // would leave the carriage returns in the text.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
}

} // namespace

// Information is printed at once and does not count as a failure; every other message is kept in
// `texts`, with its line breaks, for messages() to return. The answer is Ok in both cases, so
// nobody has to be there to click.
MessageBoxes::Answer KeptMessages::show(QWidget*, const Message& message)
{
    if (message.icon == Icon::Information)
        warn(oneLine(message.text));
    else
        texts << message.text;
    return Answer::Ok;
}

HeadlessWindows::HeadlessWindows(const QString& settingsFile, ConsoleSound& sound, LampPause& pause,
                                 SpeechFactory& speech)
    : dialogs(degitPreviewImage), windows(state, {boxes, dialogs, clock, wallClock}, {sound, pause, seiriken, speech}),
      usesDefaults(settingsFile.isEmpty()),
      settings(state, {windows.panel, windows.options, windows.presenter, windows.controller, nullptr}, boxes,
               // Without a settings file of its own the program reads one that is not there: a first run.
               {settingsFile.isEmpty() ? noSettings.filePath(QStringLiteral("none.in4")) : settingsFile, {}})
{
    // What the console would show in its message boxes.
    QObject::connect(&windows.session, &RouteSession::failed, &windows.panel,
                     [this](const QString& text) { boxes.show(nullptr, {text}); });
}

// To be called before the windows are used. The chime is put in after LoadSettingInfo, so that
// loading cannot replace it, and the redraw comes last to show the state the steps before it have
// set.
void HeadlessWindows::start()
{
    windows.options.Load();
    windows.panel.Load(windows.presenter);
    windows.controller.Load();
    settings.LoadSettingInfo();
    // A first run would announce without a chime; a render sounds as the demo does.
    if (usesDefaults)
        state.settings.options.soundInfo.strTapeSound = demoChime();
    windows.largePresenter.redraw();
}

// The path relative to the program's folder is tried before the one fixed at build time. When
// neither is a file the result is empty.
QString demoChime()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {programFolder.filePath(QStringLiteral(FARE_DEMO_CHIME_FROM_BIN)), QStringLiteral(FARE_DEMO_CHIME_BUILT)}) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

// Lists the files a scene is read from. Broadcast data and readings are looked for in the fare
// folder when the scene names no tape folder, and an entry may be empty, as the first is without a
// settings file.
QStringList HeadlessWindows::inputsOf(const PanelScene& scene, const QString& settingsFile) const
{
    const QString tapeFolder = scene.tapeFolder.isEmpty() ? scene.fareFolder : scene.tapeFolder;
    return {settingsFile, fareDataPath(scene.fareFolder, scene.route),
            tapeFilePath(tapeFolder, routeFileStem(scene.route)),
            resolveDataFile(withTrailingSlash(tapeFolder), QStringLiteral("readings.csv")),
            state.settings.options.seirikenInfo.strPlginFile};
}

// Empty as long as no message has been kept.
QString HeadlessWindows::messages() const
{
    return oneLine(boxes.texts.join(u' '));
}

// With three digits allowed, "042" passes, while an empty text, "1234" and "+12" do not. Only the
// characters 0 to 9 count, not the digits of other scripts.
bool isKeypadNumber(const QString& text, int digits)
{
    return !text.isEmpty() && text.size() <= digits &&
           std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An empty result means there is nothing to refuse, which includes having no settings file at all.
QString settingsRefusal(const QString& settingsFile)
{
    if (settingsFile.isEmpty() || QFileInfo(settingsFile).isFile())
        return {};
    return QStringLiteral("%1: no such settings file").arg(settingsFile);
}

// Turns the loader's RuntimeError into a message with its path, text and number; an empty result
// means the tape was loaded. Exceptions of other types pass through to the caller.
QString readTape(TapeStore& tape, const QString& folder, const QString& route)
{
    const QString path = tapeFilePath(folder, routeFileStem(route));
    try {
        loadTapeFile(tape, path);
    } catch (const RuntimeError& error) {
        return QStringLiteral("broadcast data %1: %2 (%3)").arg(path, error.description()).arg(error.number());
    }
    return {};
}
