#include "tools/faretool/headless_windows.h"

#include "controls/degit/m_degit.h"
#include "core/data_path.h"
#include "core/runtime_error.h"
#include "core/tape_store.h"
#include "panel/form1.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

HeadlessWindows::HeadlessWindows(const QString& settingsFile, ConsoleSound& sound, LampPause& pause,
                                 SpeechFactory& speech)
    : dialogs(degitPreviewImage), windows(state, {boxes, dialogs, clock, wallClock}, {sound, pause, seiriken, speech}),
      settings(state, {windows.panel, windows.options, windows.presenter, windows.controller, nullptr}, boxes,
               // Without a settings file of its own the program reads one that is not there: a first run.
               {settingsFile.isEmpty() ? noSettings.filePath(QStringLiteral("none.in4")) : settingsFile, {}})
{
    // What the console would show in its message boxes.
    QObject::connect(&windows.session, &RouteSession::failed, &windows.panel,
                     [this](const QString& text) { boxes.show(nullptr, {text}); });
}

void HeadlessWindows::start()
{
    windows.options.Load();
    windows.panel.Load(windows.presenter);
    windows.controller.Load();
    settings.LoadSettingInfo();
    windows.largePresenter.applyOptions();
}

bool isKeypadNumber(const QString& text, int digits)
{
    return !text.isEmpty() && text.size() <= digits &&
           std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<int> zoomOf(const QCommandLineParser& parser)
{
    return parser.isSet(QStringLiteral("zoom")) ? Form1::zoomNamed(parser.value(QStringLiteral("zoom"))) : 1;
}

std::optional<Form1::Kind> panelKindOf(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("panel")))
        return Form1::Kind::Standard;
    return Form1::kindNamed(parser.value(QStringLiteral("panel")));
}

QString settingsRefusal(const QString& settingsFile)
{
    if (settingsFile.isEmpty() || QFileInfo(settingsFile).isFile())
        return {};
    return QStringLiteral("%1: no such settings file").arg(settingsFile);
}

QString readTape(TapeStore& tape, const QString& folder, const QString& route)
{
    try {
        loadTapeFile(tape, tapeFilePath(folder, routeFileStem(route)));
    } catch (const RuntimeError& error) {
        return QStringLiteral("broadcast data: %1 (%2)").arg(error.description()).arg(error.number());
    }
    return {};
}
