#include "app/remote_control.h"

#include "app/program_windows.h"
#include "core/app_state.h"

#include <QAction>
#include <QApplication>
#include <QLocalSocket>

namespace {

// How long the sender waits for the program to connect and to answer.
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 5000;

} // namespace

RemoteServer::RemoteServer(ProgramWindows& windows, const AppState& state) : windows_(windows), state_(state)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            take(socket);
    });
}

bool RemoteServer::listen(const QString& path)
{
    if (server_.listen(path))
        return true;
    // Only called once no program answered there.
    if (server_.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void RemoteServer::take(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine() && socket->bytesAvailable() < kRemoteLineLimit)
            return;
        const QByteArray line = socket->readLine(kRemoteLineLimit);
        // Read once: a second line on the same connection is not looked at.
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        const ParsedRequest parsed = line.endsWith('\n')
                                         ? parseRemoteRequest(QString::fromUtf8(line))
                                         : ParsedRequest{std::nullopt, QStringLiteral("the request is too long")};
        const RemoteReply reply = parsed.request ? answer(*parsed.request) : RemoteReply{false, parsed.error};
        socket->write(encodeRemoteReply(reply));
        socket->flush();
        socket->disconnectFromServer();
        if (reply.accepted)
            act(*parsed.request);
    });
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
    case RemoteAction::Status:
    case RemoteAction::Raise:
        break;
    }
    return nullptr;
}

RemoteReply RemoteServer::answer(const RemoteRequest& request) const
{
    if (request.action == RemoteAction::Status)
        return {true, remoteStatusJson(status())};
    const QAction* target = command(request);
    // An open dialog takes all the input the console would get.
    if (const QWidget* dialog = QApplication::activeModalWidget(); dialog && target)
        return {false, QStringLiteral("the dialog \"%1\" is open; answer it first").arg(dialog->windowTitle())};
    // As a click on a disabled button, or its key, would do nothing.
    if (target && !target->isEnabled())
        return {false, QStringLiteral("the console's button \"%1\" is disabled now").arg(target->text())};
    return {true, {}};
}

void RemoteServer::act(const RemoteRequest& request)
{
    if (request.action == RemoteAction::Raise) {
        raiseWindows();
        return;
    }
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

RemoteStatus RemoteServer::status() const
{
    const RouteStore& route = state_.route;
    const ConsoleController& controller = windows_.controller;
    RemoteStatus status;
    status.route = route.RouteNoText;
    status.stop = route.CurIndex + 1;
    status.name = route.entry(status.stop).Chimei;
    status.fares = windows_.presenter.shownFares();
    status.tapePosition = controller.tapePosition();
    status.cleared = controller.action(ConsoleController::Command::Clear).isChecked();
    status.lateNight = controller.lateNight() != 0;
    status.backlight = controller.backlight();
    return status;
}

void RemoteServer::raiseWindows()
{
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

std::optional<RemoteReply> askRunningProgram(const QString& path, const QString& request)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMs))
        return std::nullopt;
    socket.write(request.toUtf8() + '\n');
    while (!socket.canReadLine() && socket.waitForReadyRead(kAnswerMs)) {
    }
    const std::optional<RemoteReply> reply = decodeRemoteReply(socket.readLine(kRemoteLineLimit * 16));
    return reply ? *reply : RemoteReply{false, QStringLiteral("the program did not answer")};
}
