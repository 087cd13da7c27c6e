/*
 * Translates between one-line texts and the request, reply and status structures of the remote
 * control. A request line is split into words, the first is looked up in the action table, and the
 * rest are checked against what that action takes; a mismatch yields a message instead of a
 * request. Replies are encoded and decoded as a matching pair: one word, an optional text and a
 * closing newline.
 */
#include "core/remote_protocol.h"

#include "core/route_entry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace {

struct ActionName {
    RemoteAction action;
    QStringView name;
    int arguments;
};

// The size is written out, so a new action needs it raised along with the entry, plus a case in
// usage() if it takes arguments and a mention in remoteActionsText().
constexpr std::array<ActionName, 11> kActions{{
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
}};

// Tests for the characters 0 to 9 because toInt alone would also take a sign or surrounding
// spaces.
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
    default:
        return action.name.toString() + QStringLiteral(" takes no arguments");
    }
}

// The arguments of a known action, checked as the console's controls would take them.
ParsedRequest withArguments(const ActionName& action, const QStringList& arguments)
{
    RemoteRequest request;
    request.action = action.action;
    // Checked first, since the code below picks the arguments by position.
    if (arguments.size() != action.arguments)
        return refused(usage(action));
    if (action.action == RemoteAction::Reset) {
        if (!isDigits(arguments.at(0), kRouteDigits) || !isDigits(arguments.at(1), kStopDigits))
            return refused(usage(action));
        // Kept as typed, leading zeros included: "reset 012 1" gives the route "012".
        request.route = arguments.at(0);
        request.stop = arguments.at(1);
    } else if (action.action == RemoteAction::Backlight) {
        // One digit at most, so "2" passes while "3" and "02" are refused.
        if (!isDigits(arguments.at(0), 1) || arguments.at(0).toInt() > 2)
            return refused(usage(action));
        request.backlight = arguments.at(0).toInt();
    }
    return {request, {}};
}

} // namespace

QString remoteActionsText()
{
    return QStringLiteral("next, back, announce-next, announce-back, stop, clear, late-night, "
                          "reset ROUTE STOP, backlight 0|1|2, status, raise");
}

ParsedRequest parseRemoteRequest(const QString& line)
{
    // simplified() drops a line ending and folds runs of white space, so "  reset  12 1\n" becomes
    // reset, 12 and 1.
    QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return refused(QStringLiteral("no action; the actions are ") + remoteActionsText());
    const QString name = words.takeFirst();
    // The match is exact, so "Next" is refused as unknown.
    const auto known =
        std::find_if(kActions.begin(), kActions.end(), [&](const ActionName& a) { return a.name == name; });
    if (known == kActions.end())
        return refused(QStringLiteral("unknown action \"%1\"; the actions are ").arg(name) + remoteActionsText());
    return withArguments(*known, words);
}

QByteArray encodeRemoteReply(const RemoteReply& reply)
{
    QByteArray line = reply.accepted ? "ok" : "refused";
    // A line break inside the text would end the reply early for its reader, so it becomes a
    // space.
    const QString text = QString(reply.text).replace(u'\n', u' ');
    if (!text.isEmpty())
        line += ' ' + text.toUtf8();
    return line + '\n';
}

std::optional<RemoteReply> decodeRemoteReply(const QByteArray& line)
{
    // Without the closing newline the reply may be cut short, so it counts as none.
    if (!line.endsWith('\n'))
        return std::nullopt;
    const QString text = QString::fromUtf8(line.chopped(1));
    const qsizetype space = text.indexOf(u' ');
    // With no space the index is -1, and left(-1) returns the whole text, so a bare "ok" is
    // recognised.
    const QString word = text.left(space);
    if (word != u"ok" && word != u"refused")
        return std::nullopt;
    return RemoteReply{word == u"ok", space < 0 ? QString() : text.mid(space + 1)};
}

QString remoteStatusJson(const RemoteStatus& status)
{
    // QJsonObject sorts its keys, so the output starts with "backlight" whatever the order here.
    const QJsonObject object{
        {QStringLiteral("route"), status.route},
        {QStringLiteral("stop"), status.stop},
        {QStringLiteral("name"), status.name},
        {QStringLiteral("fares"), QJsonArray::fromVariantList(status.fares)},
        {QStringLiteral("tapePosition"), status.tapePosition},
        {QStringLiteral("cleared"), status.cleared},
        {QStringLiteral("lateNight"), status.lateNight},
        {QStringLiteral("backlight"), status.backlight},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString remoteSocketPath(const QString& settingsFile)
{
    const QFileInfo file(settingsFile);
    // Made absolute and cleaned, so "./a.ini" and "a.ini" in the same folder give one hash;
    // symbolic links are not resolved.
    const QByteArray path = QDir::cleanPath(file.absoluteFilePath()).toUtf8();
    // These 16 hex digits, 64 bits of the hash, tell apart settings files that share a base name.
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16);
    // The name only helps a person looking at the folder; kept short, as a
    // socket's whole path must fit in about a hundred bytes.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + file.completeBaseName().left(24) +
           u'-' + QString::fromLatin1(hash) + QStringLiteral(".socket");
}
