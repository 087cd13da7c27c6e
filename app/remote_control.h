#pragma once

#include "core/remote_protocol.h"

#include <QLocalServer>
#include <QObject>

#include <optional>

class ProgramWindows;
class QAction;
class QLocalSocket;
struct AppState;

// The running program's end of `517 --send`: takes one request per
// connection, answers it and then triggers the console's command for it, as
// its button would, so that the answer is not held up by a reset or a
// scroll the command runs into.
class RemoteServer : public QObject {
    Q_OBJECT

public:
    RemoteServer(ProgramWindows& windows, const AppState& state);

    // Listens at `path`, owner only, taking over a socket left by a program
    // that ended without closing it. False when that fails.
    bool listen(const QString& path);
    QString errorString() const { return server_.errorString(); }

private:
    void take(QLocalSocket* socket);
    // The answer to `request` now; what is still to do is done by act().
    RemoteReply answer(const RemoteRequest& request) const;
    void act(const RemoteRequest& request);
    // The console's command for the action, nothing for status and raise.
    QAction* command(const RemoteRequest& request) const;
    RemoteStatus status() const;
    void raiseWindows();

    ProgramWindows& windows_;
    const AppState& state_;
    QLocalServer server_;
};

// Sends one request line to the program listening at `path` and waits for
// its answer; nothing when no program listens there.
std::optional<RemoteReply> askRunningProgram(const QString& path, const QString& request);
