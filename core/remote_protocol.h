#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <optional>

// What `517 --send` asks of the running program: one line of words each way
// over a local socket, the action first.
enum class RemoteAction {
    Next,
    Back,
    AnnounceNext,
    AnnounceBack,
    Stop,
    Clear,
    LateNight,
    Reset,
    Backlight,
    Status,
    Raise
};

struct RemoteRequest {
    RemoteAction action = RemoteAction::Status;
    // Reset: the route (1 to 5 digits) and the stop position (1 to 3 digits)
    // as typed on the keypad.
    QString route;
    QString stop;
    // Backlight: 0 OFF, 1 ON1, 2 ON2.
    int backlight = 0;

    friend bool operator==(const RemoteRequest&, const RemoteRequest&) = default;
};

// A request and its message: a request when the words make one, else the
// message that refuses them.
struct ParsedRequest {
    std::optional<RemoteRequest> request;
    QString error;
};

// The longest request line taken; a real one is far shorter.
inline constexpr qsizetype kRemoteLineLimit = 256;

// The actions with their arguments, for --help and for refusals.
QString remoteActionsText();

// The words of `line`, split at white space, as one request.
ParsedRequest parseRemoteRequest(const QString& line);

struct RemoteReply {
    bool accepted = false;
    // The status as JSON, or the reason for a refusal; may be empty.
    QString text;

    friend bool operator==(const RemoteReply&, const RemoteReply&) = default;
};

QByteArray encodeRemoteReply(const RemoteReply& reply);
// Nothing for a line that is no reply.
std::optional<RemoteReply> decodeRemoteReply(const QByteArray& line);

// What the status reports of the running program.
struct RemoteStatus {
    QString route;
    int stop = 0;
    QString name;
    // The values of fare digits 1 to 8: numbers, or texts as the route number and a cleared digit.
    QVariantList fares;
    int tapePosition = 0;
    bool cleared = false;
    bool lateNight = false;
    int backlight = 0;
};

// One line of compact JSON.
QString remoteStatusJson(const RemoteStatus& status);

// The socket of the program that keeps its settings in `settingsFile`: in
// the user's runtime folder, named after the file's absolute path, so that
// copies with other settings files run side by side and a second start with
// the same one finds the first.
QString remoteSocketPath(const QString& settingsFile);
