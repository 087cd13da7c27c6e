// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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
    Raise,
    Wait,
    KeyColour,
    Zoom
};

struct RemoteRequest {
    RemoteAction action = RemoteAction::Status;
    // Reset: the route (1 to 5 digits) and the stop position (1 to 3 digits)
    // as typed on the keypad.
    QString route;
    QString stop;
    // Backlight: 0 OFF, 1 ON1, 2 ON2.
    int backlight = 0;
    // KeyColour: "on", "off" or a colour "#RRGGBB".
    QString keyColour;
    // Zoom: 1 to kRemoteMaxZoom.
    int zoom = 0;
    // When the sender stops waiting for the answer, in milliseconds of the
    // steady clock all processes share; nothing for a sender that waits on.
    std::optional<qint64> expiresAtMs;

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
// The panel's largest zoom, which `zoom N` takes.
inline constexpr int kRemoteMaxZoom = 4;

// The actions with their arguments, for --help and for refusals.
QString remoteActionsText();

// The words of `line`, split at white space, as one request. A first word
// "@N" is the request's expiry, N its expiresAtMs.
ParsedRequest parseRemoteRequest(const QString& line);
// The line that asks `words`, to expire at `expiresAtMs`.
QByteArray remoteRequestLine(const QString& words, qint64 expiresAtMs);

struct RemoteReply {
    bool accepted = false;
    // The status as JSON, or the reason for a refusal; may be empty.
    QString text;

    friend bool operator==(const RemoteReply&, const RemoteReply&) = default;
};

QByteArray encodeRemoteReply(const RemoteReply& reply);
// Nothing for a line that is no reply.
std::optional<RemoteReply> decodeRemoteReply(const QByteArray& line);

// What the status reports of the running program; a field without a value
// is null in the JSON.
struct RemoteStatus {
    // Both null before the first reset.
    std::optional<QString> route;
    std::optional<int> stop;
    // What the panel's strip shows.
    QString name;
    // What the fare of each ticket shows, null where it shows none: the
    // standard panel's digits 1 to 8, or every ticket of the route on the large one.
    QList<std::optional<int>> fares;
    // idle, lamp-test, announcing, shown or cleared.
    QString state;
    int tapePosition = 0;
    bool cleared = false;
    bool lateNight = false;
    int backlight = 0;
    // The panel menu's zoom and the key colour filled with, null when none is.
    int zoom = 1;
    std::optional<QString> keyColour;
    // The panel shown: "standard" or "large".
    QString panel = QStringLiteral("standard");
};

// One line of compact JSON.
QString remoteStatusJson(const RemoteStatus& status);

// Where the socket of the program that keeps its settings in `settingsFile`
// lies, or why there is no place for it.
struct RemoteEndpoint {
    // The socket, or where one was looked for when `error` says why not.
    QString path;
    QString error;
};

// In the user's runtime folder when it is theirs alone (owned by the user,
// mode 0700), else in a folder of the user's own made so under the temporary
// folder; named after the settings file's absolute path, so that copies with
// other settings files run side by side and a second start with the same one
// finds the first. A name too long for a socket is shortened to its hash.
RemoteEndpoint remoteEndpoint(const QString& settingsFile);
