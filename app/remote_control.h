// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/remote_protocol.h"

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class ProgramWindows;
class QAction;
class QLocalSocket;
struct AppState;

// What the remote control's server holds on to, and how often it looks.
struct RemoteLimits {
    // A client that sends no whole line within this is let go.
    int idleMs = 3000;
    // Clients held at once; one more is refused at once.
    int clients = 32;
    // How often the server looks that it still listens.
    int watchMs = 1000;
    // How often `wait` looks whether the announcement is over.
    int speechPollMs = 50;
};

// The running program's end of `517 --send`: takes one request per
// connection and triggers the console's command for it, as its button would.
// The answer tells how the command went, or that it waits its turn behind
// what runs; a failure goes back to the sender, never into a message box.
class RemoteServer : public QObject {
    Q_OBJECT

public:
    // Milliseconds of the steady clock that a request's expiry counts in.
    using SteadyNow = std::function<qint64()>;

    RemoteServer(ProgramWindows& windows, const AppState& state, RemoteLimits limits = {}, SteadyNow now = {});

    // Listens at `path`, owner only, taking over a socket left by a program
    // that ended without closing it, and listens again whenever it finds it
    // has stopped. False when listening fails now.
    bool listen(const QString& path);
    QString errorString() const { return server_.errorString(); }

private:
    class Call;

    void accept(QLocalSocket* socket);
    void read(QLocalSocket* socket);
    // Does what is asked; the answer is given at once or, for wait, later.
    void handle(QLocalSocket* socket, const RemoteRequest& request);
    std::optional<RemoteReply> refusal(const RemoteRequest& request) const;
    RemoteReply run(const RemoteRequest& request);
    void waitForQuiet(QLocalSocket* socket);
    void answerWhenSilent(const QPointer<QLocalSocket>& client);
    void act(const RemoteRequest& request);
    void usePanelMenu(const RemoteRequest& request);
    // The console's command for the action, nothing for the others.
    QAction* command(const RemoteRequest& request) const;
    RemoteStatus status() const;
    QString stateName() const;
    void raiseWindows();
    void watch();

    ProgramWindows& windows_;
    const AppState& state_;
    RemoteLimits limits_;
    SteadyNow now_;
    QLocalServer server_;
    QTimer watch_;
    QString path_;
    int clients_ = 0;
    bool down_ = false;
};

// Sends one request line to the program listening at `path` and waits up to
// `answerMs` for its answer, after which the program no longer carries it
// out; nothing when no program listens there.
std::optional<RemoteReply> askRunningProgram(const QString& path, const QString& request, int answerMs = 5000);
