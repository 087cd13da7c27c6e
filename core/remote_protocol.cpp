// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/remote_protocol.h"

#include "core/route_entry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <array>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Turns request lines into checked requests, puts replies and the status into text, and derives a
// socket path from a settings file. A request line passes through word splitting, an optional
// expiry, the kActions table and the argument checks; a failure at one of these steps gives a
// ParsedRequest with a message and no request. Request and reply lines end with a newline, which
// decodeRemoteReply demands before it reads the first word.
struct ActionName {
    RemoteAction action;
    QStringView name;
    int arguments;
};

// The last number is the exact argument count. A new action needs the array size raised, and one
// with arguments also needs a case in usage() and a branch in withArguments(), or its arguments go
// unchecked and its refusal says it takes none.
constexpr std::array<ActionName, 14> kActions{{
    {RemoteAction::Next, u"next", 0},
    {RemoteAction::Back, u"back", 0},
    {RemoteAction::AnnounceNext, u"announce-next", 0},
    {RemoteAction::AnnounceBack, u"announce-back", 0},
    {RemoteAction::Stop, u"stop", 0},
    {RemoteAction::Clear, u"clear", 0},
    {RemoteAction::LateNight, u"late-night", 0},
    {RemoteAction::Reset, u"reset", 2},
    {RemoteAction::Backlight, u"backlight", 1},
    {RemoteAction::Status, u"status", 0},
    {RemoteAction::Raise, u"raise", 0},
    {RemoteAction::Wait, u"wait", 0},
    {RemoteAction::KeyColour, u"key-colour", 1},
    {RemoteAction::Zoom, u"zoom", 1},
}};

// Accepts ASCII digits only, so signs, spaces and digits of other scripts fail, as does an empty
// text. The length limit also keeps later number conversions in range.
bool isDigits(const QString& text, int maxDigits)
{
    return !text.isEmpty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

ParsedRequest refused(const QString& error)
{
    return {std::nullopt, error};
}

// What the action takes, for a refusal of its arguments.
QString usage(const ActionName& action)
{
    switch (action.action) {
    case RemoteAction::Reset:
        return QStringLiteral("reset takes a route of 1 to %1 digits and a stop position of 1 to %2 digits, as the "
                              "keypad does: reset 12 1")
            .arg(kRouteDigits)
            .arg(kStopDigits);
    case RemoteAction::Backlight:
        return QStringLiteral("backlight takes 0 (OFF), 1 (ON1) or 2 (ON2)");
    case RemoteAction::KeyColour:
        return QStringLiteral("key-colour takes on, off or a colour #RRGGBB");
    case RemoteAction::Zoom:
        return QStringLiteral("zoom takes a whole number from 1 to %1").arg(kRemoteMaxZoom);
    default:
        return action.name.toString() + QStringLiteral(" takes no arguments");
    }
}

// The arguments of a known action, checked as the console's controls would take them.
ParsedRequest withArguments(const ActionName& action, const QStringList& arguments)
{
    RemoteRequest request;
    request.action = action.action;
    // The count is checked first because the branches below index the arguments directly.
    if (arguments.size() != action.arguments)
        return refused(usage(action));
    if (action.action == RemoteAction::Reset) {
        if (!isDigits(arguments.at(0), kRouteDigits) || !isDigits(arguments.at(1), kStopDigits))
            return refused(usage(action));
        // Kept as text, so leading zeros survive: 012 does not become 12.
        request.route = arguments.at(0);
        request.stop = arguments.at(1);
    } else if (action.action == RemoteAction::Backlight) {
        if (!isDigits(arguments.at(0), 1) || arguments.at(0).toInt() > 2)
            return refused(usage(action));
        request.backlight = arguments.at(0).toInt();
    } else if (action.action == RemoteAction::KeyColour) {
        // The group makes both anchors apply to all three forms; #12AB3 fails for having five
        // digits.
        static const QRegularExpression colour(QStringLiteral("^(on|off|#[0-9A-Fa-f]{6})$"));
        if (!colour.match(arguments.at(0)).hasMatch())
            return refused(usage(action));
        request.keyColour = arguments.at(0);
    } else if (action.action == RemoteAction::Zoom) {
        // One digit admits 0 to 9 and the range narrows it to 1 to 4. A kRemoteMaxZoom above 9
        // would need a larger digit limit here.
        if (!isDigits(arguments.at(0), 1) || arguments.at(0).toInt() < 1 || arguments.at(0).toInt() > kRemoteMaxZoom)
            return refused(usage(action));
        request.zoom = arguments.at(0).toInt();
    }
    return {request, {}};
}

// The expiry "@N" that a sender puts before the words.
std::optional<qint64> expiryOf(const QString& word)
{
    bool ok = false;
    const qint64 ms = word.mid(1).toLongLong(&ok);
    // toLongLong alone would take a sign, as in @-5; isDigits refuses it. Numbers of 18 digits
    // always fit in 64 signed bits.
    return ok && isDigits(word.mid(1), 18) ? std::optional(ms) : std::nullopt;
}

// Why `folder` is no place for a socket only its user may reach, nothing
// when it is one.
std::optional<QString> unfitFolder(const QString& folder)
{
    struct stat info {};
    if (!QDir::isAbsolutePath(folder))
        return QStringLiteral("is not an absolute path");
    // lstat looks at a symbolic link itself, so a link to a folder fails the folder test below
    // instead of being followed.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return QStringLiteral("does not exist");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("is not a folder");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("is not the user's");
    // The mask includes the set-id and sticky bits, so 01700 is refused as well as 0750.
    if ((info.st_mode & 07777) != 0700)
        return QStringLiteral("is not mode 0700");
    return std::nullopt;
}

// A folder of the user's own under the temporary folder, made when missing.
QString privateFolder()
{
    // The user id keeps users apart in a shared temporary folder. The result of mkdir is not
    // looked at, since it also fails when the folder exists; remoteEndpoint examines the folder
    // afterwards.
    const QString folder = QDir::tempPath() + QStringLiteral("/517-%1").arg(::geteuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

bool fitsASocket(const QString& path)
{
    // Strictly less leaves room for the terminating zero byte; the encoded bytes count, not the
    // characters.
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

// The socket of `settingsFile` in `folder`, nothing when even its short name is too long.
std::optional<QString> socketIn(const QString& folder, const QString& settingsFile)
{
    const QFileInfo file(settingsFile);
    // Made absolute and cleaned so that different spellings of a path, such as a/../b and b, give
    // the same hash and so the same socket.
    const QByteArray path = QDir::cleanPath(file.absoluteFilePath()).toUtf8();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
    // The name only helps a person looking at the folder.
    for (const QString& name : {QString(file.completeBaseName().left(24) + u'-' + hash), hash}) {
        // The longer name has at most 24 + 1 + 16 characters before the suffix, the fallback just
        // the 16 of the hash.
        const QString socket = folder + u'/' + name + QStringLiteral(".socket");
        if (fitsASocket(socket))
            return socket;
    }
    return std::nullopt;
}

} // namespace

QString remoteActionsText()
{
    return QStringLiteral("next, back, announce-next, announce-back, stop, clear, late-night, "
                          "reset ROUTE STOP, backlight 0|1|2, key-colour on|off|#RRGGBB, zoom 1-4, status, wait, "
                          "raise");
}

ParsedRequest parseRemoteRequest(const QString& line)
{
    QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return refused(QStringLiteral("no action; the actions are ") + remoteActionsText());
    std::optional<qint64> expiry;
    if (words.first().startsWith(u'@')) {
        // The expiry is taken off the list, so "@500 next" leaves "next" as the action; "@500"
        // alone is refused below for lack of one.
        expiry = expiryOf(words.takeFirst());
        if (!expiry)
            return refused(QStringLiteral("an expiry is @ and the milliseconds of the steady clock"));
        if (words.isEmpty())
            return refused(QStringLiteral("no action; the actions are ") + remoteActionsText());
    }
    const QString name = words.takeFirst();
    const auto known =
        std::find_if(kActions.begin(), kActions.end(), [&](const ActionName& a) { return a.name == name; });
    if (known == kActions.end())
        return refused(QStringLiteral("unknown action \"%1\"; the actions are ").arg(name) + remoteActionsText());
    ParsedRequest parsed = withArguments(*known, words);
    if (parsed.request)
        parsed.request->expiresAtMs = expiry;
    return parsed;
}

QByteArray remoteRequestLine(const QString& words, qint64 expiresAtMs)
{
    return '@' + QByteArray::number(expiresAtMs) + ' ' + words.toUtf8() + '\n';
}

QByteArray encodeRemoteReply(const RemoteReply& reply)
{
    QByteArray line = reply.accepted ? "ok" : "refused";
    // A newline inside the text would end the reply early, so each becomes a space.
    const QString text = QString(reply.text).replace(u'\n', u' ');
    if (!text.isEmpty())
        line += ' ' + text.toUtf8();
    return line + '\n';
}

std::optional<RemoteReply> decodeRemoteReply(const QByteArray& line)
{
    // A line without its newline may have been cut short, so it is no reply.
    if (!line.endsWith('\n'))
        return std::nullopt;
    const QString text = QString::fromUtf8(line.chopped(1));
    const qsizetype space = text.indexOf(u' ');
    // Without a space the index is -1, for which left() returns the whole text: a bare "ok" gives
    // an empty reply text.
    const QString word = text.left(space);
    if (word != u"ok" && word != u"refused")
        return std::nullopt;
    return RemoteReply{word == u"ok", space < 0 ? QString() : text.mid(space + 1)};
}

namespace {

template <typename T> QJsonValue orNull(const std::optional<T>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString remoteStatusJson(const RemoteStatus& status)
{
    // A missing fare still takes its place as null, so later fares keep their positions.
    QJsonArray fares;
    for (const std::optional<int>& fare : status.fares)
        fares.append(orNull(fare));
    const QJsonObject object{
        {QStringLiteral("route"), orNull(status.route)},
        {QStringLiteral("stop"), orNull(status.stop)},
        {QStringLiteral("name"), status.name},
        {QStringLiteral("panel"), status.panel},
        {QStringLiteral("fares"), fares},
        {QStringLiteral("state"), status.state},
        {QStringLiteral("tapePosition"), status.tapePosition},
        {QStringLiteral("cleared"), status.cleared},
        {QStringLiteral("lateNight"), status.lateNight},
        {QStringLiteral("backlight"), status.backlight},
        {QStringLiteral("zoom"), status.zoom},
        {QStringLiteral("keyColour"), orNull(status.keyColour)},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

RemoteEndpoint remoteEndpoint(const QString& settingsFile)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A fit runtime folder can still be passed over, when even the short socket name is too long
    // in it.
    if (!unfitFolder(runtime)) {
        if (const std::optional<QString> socket = socketIn(runtime, settingsFile))
            return {*socket, {}};
    }
    const QString own = privateFolder();
    // Checked after the folder is made, because a file, link or folder of another owner or mode
    // may already hold that name.
    if (const std::optional<QString> unfit = unfitFolder(own))
        return {own, QStringLiteral("the folder %1 for the remote control's socket %2").arg(own, *unfit)};
    if (const std::optional<QString> socket = socketIn(own, settingsFile))
        return {*socket, {}};
    return {own, QStringLiteral("the folder %1 is too long a path for the remote control's socket").arg(own)};
}
