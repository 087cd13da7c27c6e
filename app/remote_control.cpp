// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/remote_control.h"

#include "app/program_windows.h"
#include "core/app_state.h"
#include "core/log_categories.h"
#include "panel/form1.h"
#include "panel/panel_menu.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>

namespace {

// How long the sender waits for the program to take the connection.
constexpr int kConnectMs = 1000;
// An answer is read whole up to this, the status of the longest names too.
constexpr qint64 kLongestAnswer = 16 * 1024 * 1024;

qint64 steadyNowMs()
{
    return QDeadlineTimer::current().deadline();
}

void answer(QLocalSocket* socket, const RemoteReply& reply)
{
    socket->write(encodeRemoteReply(reply));
    socket->flush();
    socket->disconnectFromServer();
}

// What a fare digit shows as a number, nothing for a blank or lamp-test digit.
std::optional<int> fareOf(const QVariant& shown)
{
    bool ok = false;
    const int fare = shown.toString().trimmed().toInt(&ok);
    return ok ? std::optional(fare) : std::nullopt;
}

} // namespace

// The jobs of one request in the route session: what they meet at once goes
// into its answer, what they meet after it into the log.
class RemoteServer::Call final : public JobAsker {
public:
    explicit Call(std::function<void()> whenBegun = {}) : whenBegun_(std::move(whenBegun)) {}

    void begun() override
    {
        if (whenBegun_)
            whenBegun_();
    }
    void failed(const QString& text) override
    {
        if (answered)
            qCWarning(lcRemote, "a request answered before it ran failed: %s", qUtf8Printable(text));
        else
            failures << text;
    }

    QStringList failures;
    bool answered = false;

private:
    std::function<void()> whenBegun_;
};

RemoteServer::RemoteServer(ProgramWindows& windows, const AppState& state, RemoteLimits limits, SteadyNow now)
    : windows_(windows), state_(state), limits_(limits), now_(now ? std::move(now) : steadyNowMs)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            accept(socket);
    });
    watch_.setInterval(limits_.watchMs);
    connect(&watch_, &QTimer::timeout, this, &RemoteServer::watch);
}

bool RemoteServer::listen(const QString& path)
{
    path_ = path;
    watch_.start();
    const bool listening = server_.listen(path) || (server_.serverError() == QAbstractSocket::AddressInUseError &&
                                                    QLocalServer::removeServer(path) && server_.listen(path));
    down_ = !listening;
    return listening;
}

// Accepting fails when the program has no descriptors left, and the server
// then closes and removes its socket; someone may remove the socket too.
void RemoteServer::watch()
{
    if (server_.isListening() && QFileInfo::exists(path_))
        return;
    const QString why = server_.isListening() ? QStringLiteral("its socket was removed") : server_.errorString();
    server_.close();
    const bool wasDown = down_;
    if (listen(path_))
        qCWarning(lcRemote, "the remote control listens at %s again (%s)", qUtf8Printable(path_), qUtf8Printable(why));
    else if (!wasDown)
        qCWarning(lcRemote, "the remote control stopped listening at %s: %s", qUtf8Printable(path_),
                  qUtf8Printable(server_.errorString()));
}

void RemoteServer::accept(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (clients_ >= limits_.clients) {
        answer(socket, {false, QStringLiteral("%1 other requests are open; try again").arg(clients_)});
        return;
    }
    ++clients_;
    connect(socket, &QObject::destroyed, this, [this] { --clients_; });
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    idle->start(limits_.idleMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
        if (!socket->canReadLine() && socket->bytesAvailable() < kRemoteLineLimit)
            return;
        idle->stop();
        // Read once: a second line on the same connection is not looked at.
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        read(socket);
    });
}

void RemoteServer::read(QLocalSocket* socket)
{
    const QByteArray line = socket->readLine(kRemoteLineLimit);
    const ParsedRequest parsed = line.endsWith('\n')
                                     ? parseRemoteRequest(QString::fromUtf8(line))
                                     : ParsedRequest{std::nullopt, QStringLiteral("the request is too long")};
    if (parsed.request)
        handle(socket, *parsed.request);
    else
        answer(socket, {false, parsed.error});
}

void RemoteServer::handle(QLocalSocket* socket, const RemoteRequest& request)
{
    // The sender has given up: whatever it asked is not done behind its back.
    if (request.expiresAtMs && now_() > *request.expiresAtMs)
        return answer(socket, {false, QStringLiteral("the request came after its sender stopped waiting; nothing "
                                                     "was done")});
    if (const std::optional<RemoteReply> refused = refusal(request))
        return answer(socket, *refused);
    if (request.action == RemoteAction::Wait)
        return waitForQuiet(socket);
    answer(socket, run(request));
}

std::optional<RemoteReply> RemoteServer::refusal(const RemoteRequest& request) const
{
    const QAction* target = command(request);
    if (!target)
        return std::nullopt;
    // An open dialog takes all the input the console would get.
    if (const QWidget* dialog = QApplication::activeModalWidget())
        return RemoteReply{false,
                           QStringLiteral("the dialog \"%1\" is open; answer it first").arg(dialog->windowTitle())};
    // As a click on a disabled button, or its key, would do nothing.
    if (!target->isEnabled())
        return RemoteReply{false, QStringLiteral("the console's button \"%1\" is disabled now").arg(target->text())};
    if (request.action == RemoteAction::Reset && windows_.session.resetRunning())
        return RemoteReply{false, QStringLiteral("dropped: a reset is running")};
    return std::nullopt;
}

RemoteReply RemoteServer::run(const RemoteRequest& request)
{
    switch (request.action) {
    case RemoteAction::Status:
        return {true, remoteStatusJson(status())};
    case RemoteAction::Raise:
        raiseWindows();
        return {true, {}};
    case RemoteAction::KeyColour:
    case RemoteAction::Zoom:
        usePanelMenu(request);
        return {true, {}};
    default:
        break;
    }
    const auto call = std::make_shared<Call>();
    const bool queued = windows_.session.askAs(call, [this, &request] { act(request); });
    call->answered = true;
    if (queued)
        return {true, QStringLiteral("queued: it runs once what runs now is over")};
    if (!call->failures.isEmpty())
        return {false, call->failures.join(u' ')};
    return {true, {}};
}

// Once what was asked before is done, and the announcement spoken.
void RemoteServer::waitForQuiet(QLocalSocket* socket)
{
    const QPointer<QLocalSocket> client(socket);
    const auto call = std::make_shared<Call>([this, client] { answerWhenSilent(client); });
    windows_.session.askAs(call, [this] { windows_.session.inTurn([](const RouteSession::Done& done) { done(); }); });
}

void RemoteServer::answerWhenSilent(const QPointer<QLocalSocket>& client)
{
    if (!client)
        return;
    if (!windows_.controller.tape().speaking())
        return answer(client, {true, {}});
    QTimer::singleShot(limits_.speechPollMs, client, [this, client] { answerWhenSilent(client); });
}

void RemoteServer::act(const RemoteRequest& request)
{
    ConsoleController& controller = windows_.controller;
    if (request.action == RemoteAction::Reset) {
        // What the keypad's keys would have written into its display.
        controller.enterOnKeypad(request.route, request.stop);
        controller.reset(ConsoleController::kKeypadFrame);
        return;
    }
    if (QAction* target = command(request))
        target->trigger();
}

void RemoteServer::usePanelMenu(const RemoteRequest& request)
{
    PanelMenu& menu = windows_.panel.menu();
    if (request.action == RemoteAction::Zoom)
        menu.useZoom(request.zoom);
    else if (request.keyColour.startsWith(u'#'))
        menu.useKeyColour(QColor::fromString(request.keyColour));
    else
        menu.keyColour().setChecked(request.keyColour == u"on");
}

QAction* RemoteServer::command(const RemoteRequest& request) const
{
    using Command = ConsoleController::Command;
    ConsoleController& controller = windows_.controller;
    switch (request.action) {
    case RemoteAction::Next:
        return &controller.action(Command::DataForward);
    case RemoteAction::Back:
        return &controller.action(Command::DataBack);
    case RemoteAction::AnnounceNext:
        return &controller.action(Command::TapeNext);
    case RemoteAction::AnnounceBack:
        return &controller.action(Command::TapeBack);
    case RemoteAction::Stop:
        return &controller.action(Command::TapeStop);
    case RemoteAction::Clear:
        return &controller.action(Command::Clear);
    case RemoteAction::LateNight:
        return &controller.action(Command::LateNight);
    case RemoteAction::Reset:
        return &controller.action(Command::Reset);
    case RemoteAction::Backlight:
        return &controller.backlightAction(request.backlight);
    default:
        return nullptr;
    }
}

RemoteStatus RemoteServer::status() const
{
    const RouteStore& route = state_.route;
    const ConsoleController& controller = windows_.controller;
    RemoteStatus status;
    status.state = stateName();
    const bool lampTest = status.state == u"lamp-test";
    if (status.state != u"idle") {
        status.route = route.RouteNoText;
        status.stop = route.CurIndex + 1;
        status.name = lampTest ? QStringLiteral("系統選別中") : route.entry(*status.stop).Chimei;
    }
    if (status.state == u"cleared")
        status.name.clear();
    const bool large = windows_.panel.kind() == Form1::Kind::Large;
    status.panel = Form1::kindName(windows_.panel.kind());
    for (const QVariant& shown : large ? windows_.largePresenter.shownFares() : windows_.presenter.shownFares())
        status.fares << (lampTest ? std::nullopt : fareOf(shown));
    status.tapePosition = controller.tapePosition();
    status.cleared = controller.action(ConsoleController::Command::Clear).isChecked();
    status.lateNight = controller.lateNight() != 0;
    status.backlight = controller.backlight();
    status.zoom = windows_.panel.zoom();
    if (const std::optional<QColor> key = windows_.panel.keyColour())
        status.keyColour = key->name();
    return status;
}

QString RemoteServer::stateName() const
{
    switch (windows_.session.state()) {
    case RouteSession::State::Idle:
        return QStringLiteral("idle");
    case RouteSession::State::LampTest:
        return QStringLiteral("lamp-test");
    case RouteSession::State::Cleared:
        return QStringLiteral("cleared");
    default:
        return windows_.controller.tape().speaking() ? QStringLiteral("announcing") : QStringLiteral("shown");
    }
}

void RemoteServer::raiseWindows()
{
    // The console is raised after the panel and so ends above it; hidden windows are left alone.
    for (QWidget* window : {static_cast<QWidget*>(&windows_.panel), static_cast<QWidget*>(&windows_.console)}) {
        if (window->isVisible())
            window->raise();
    }
    // A dialog that is open keeps the input, as it does on the desktop.
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = &windows_.console;
    active->raise();
    active->activateWindow();
}

std::optional<RemoteReply> askRunningProgram(const QString& path, const QString& request, int answerMs)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMs))
        return std::nullopt;
    const QDeadlineTimer deadline(answerMs);
    socket.write(remoteRequestLine(request, deadline.deadline()));
    while (!socket.canReadLine() && socket.bytesAvailable() < kLongestAnswer &&
           socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
    }
    const std::optional<RemoteReply> reply = decodeRemoteReply(socket.readLine(kLongestAnswer));
    return reply ? *reply : RemoteReply{false, QStringLiteral("the program did not answer")};
}
