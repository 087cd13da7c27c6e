// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"
#include "tools/faretool/output.h"

#include "core/cp932.h"
#include "core/runtime_error.h"
#include "core/settings_codec.h"
#include "core/settings_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// The dump keeps the file's order, which a JSON object would lose: a record
// one field a line, an array on one line, a record inside an array too.
template <class T> QString jsonText(const T& value, bool oneLine = false)
{
    // The branch is picked at compile time from the field's type, so a type that is no string,
    // integer or array must be one that visitFields() can walk.
    if constexpr (std::is_same_v<T, QString>) {
        return jsonString(value);
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else if constexpr (kIsRecordArray<T>) {
        // Items are asked for on one line, so each record in an array takes one line of the dump.
        QStringList items;
        for (const auto& item : value)
            items.append(jsonText(item, true));
        // Integers stay together as [1, 2, 3]; items of other types get a line each. This branch
        // does not look at `oneLine`.
        if constexpr (std::is_integral_v<typename T::value_type>)
            return u'[' + items.join(u", ") + u']';
        else
            return u"[\n    " + items.join(u",\n    ") + u"\n  ]";
    } else {
        QStringList fields;
        visitFields(value, [&fields](QStringView name, const auto& field) {
            fields.append(jsonString(name.toString()) + u": " + jsonText(field, true));
        });
        if (oneLine)
            return u'{' + fields.join(u", ") + u'}';
        // The indents fit a record that dump() has already set two spaces in: fields at four, the
        // closing brace back at two.
        return u"{\n    " + fields.join(u",\n    ") + u"\n  }";
    }
}

// Prints a settings file as JSON. The text is gathered in full before stdout is touched, so a file
// that cannot be read leaves no half-written output.
int dump(const QString& path)
{
    DecodedSettings settings;
    try {
        settings = readSettingsFile(path);
    } catch (const RuntimeError& error) {
        return fail(QStringLiteral("%1: %2 (%3)").arg(path, error.description()).arg(error.number()));
    }
    QStringList records;
    // The digit count comes from the decoded file, whereas build() visits with kDegitSetCount.
    visitRecords(settings.records, settings.degitCount, [&records](QStringView name, const auto& record) {
        records.append(u"  " + jsonString(name.toString()) + u": " + jsonText(record));
    });
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << "{\n" << records.join(u",\n") << "\n}\n";
    return 0;
}

// Takes JSON values into records; `error` names the first that does not fit.
class JsonReader {
public:
    // Empty while everything fits. Once it is set, read() returns at once, so later values cannot
    // replace the first message.
    QString error;

    // Checks one value and stores it only when it fits; arrays and records recurse, with `where`
    // growing into a path such as a.b[2].c. A record may be half filled when an error turns up, so
    // the caller must look at `error` before using it.
    template <class T> void read(const QJsonValue& value, const QString& where, T& field)
    {
        if (!error.isEmpty())
            return;
        if constexpr (std::is_same_v<T, QString>) {
            // toString() gives an empty string for other JSON types, so isString() has to tell a
            // real empty string from a wrong type. The limit counts encoded bytes: 40000 two-byte
            // characters make 80000 and are refused.
            const QString text = value.toString();
            if (!value.isString())
                error = where + u" is not a string";
            else if (!cp932::canEncode(text))
                error = where + u" holds a character that code page 932 cannot hold";
            else if (cp932::encode(text).size() > std::numeric_limits<quint16>::max())
                error = where + u" is longer than 65535 bytes in code page 932";
            else
                field = text;
        } else if constexpr (std::is_integral_v<T>) {
            // The range is tested before the cast, because converting a double that the integer
            // type cannot hold is undefined. For a qint16, 3.0 is taken, while 3.5 and 40000 are
            // refused.
            const double number = value.toDouble();
            if (!value.isDouble() || number != std::trunc(number) || number < std::numeric_limits<T>::min() ||
                number > std::numeric_limits<T>::max())
                error = QStringLiteral("%1 is not a whole number from %2 to %3")
                            .arg(where, QString::number(std::numeric_limits<T>::min()),
                                 QString::number(std::numeric_limits<T>::max()));
            else
                field = static_cast<T>(number);
        } else if constexpr (kIsRecordArray<T>) {
            // An array must have exactly as many items as the field; unlike an object's members,
            // none can be left out.
            const QJsonArray items = value.toArray();
            if (!value.isArray() || items.size() != std::ssize(field)) {
                error = QStringLiteral("%1 is not an array of %2 items").arg(where).arg(field.size());
                return;
            }
            for (qsizetype i = 0; i < items.size(); ++i)
                read(items[i], where + u'[' + QString::number(i) + u']', field[static_cast<size_t>(i)]);
        } else {
            // Wraps visitFields() in the form readObject() wants, so nested records get the same
            // check for unknown keys as the top level.
            readObject(value, where, [&field](auto&& visit) { visitFields(field, visit); });
        }
    }

    // `members(visit)` visits the members that the object may hold; those it
    // leaves out keep their values.
    template <class Members> void readObject(const QJsonValue& value, const QString& where, Members members)
    {
        // Works in two passes over the same members: the first learns the permitted names, the
        // second reads the values.
        if (!value.isObject()) {
            error = where + u" is not an object";
            return;
        }
        const QJsonObject object = value.toObject();
        const auto memberName = [&where](QStringView name) {
            // The top level has an empty path, so its members are named without a leading dot.
            return where.isEmpty() ? name.toString() : where + u'.' + name;
        };
        QStringList known;
        members([&known](QStringView name, auto&) { known.append(name.toString()); });
        for (const QString& key : object.keys()) {
            // A misspelt key is an error rather than a silently ignored setting. QJsonObject sorts
            // its keys, so the one named is the first in that order, not in the text.
            if (!known.contains(key)) {
                error = memberName(key) + u" is not in the settings file";
                return;
            }
        }
        members([&](QStringView name, auto& member) {
            const auto found = object.constFind(name);
            if (found != object.constEnd())
                read(*found, memberName(name), member);
        });
    }
};

// Parses, fills and checks everything before writeOutput() is reached, so a mistake in the JSON
// leaves the output alone.
int build(const QString& jsonPath, const QString& outPath)
{
    QFile json(jsonPath);
    if (!json.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(jsonPath, json.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1: %2 at byte %3").arg(jsonPath, parseError.errorString()).arg(parseError.offset));
    // A JSON text may also be an array at the top, which parses without error.
    if (!document.isObject())
        return fail(QStringLiteral("%1: not a JSON object").arg(jsonPath));

    // Left out, a field keeps its first-run value; the file always gets eight digit entries.
    SettingsRecords records;
    qint16 degitCount = kDegitSetCount;
    JsonReader reader;
    // readObject() calls this lambda twice, so it must visit the same members each time.
    reader.readObject(document.object(), QString(), [&](auto&& visit) { visitRecords(records, degitCount, visit); });
    if (!reader.error.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(jsonPath, reader.error));
    // An empty reason means that the file was written.
    if (const QString reason = writeOutput(outPath, encodeSettings(records), {jsonPath}); !reason.isEmpty())
        return fail(reason);
    return 0;
}

} // namespace

// Both forms need their exact number of arguments; a missing or extra one ends in the usage text.
int settingsCommand(const QStringList& args)
{
    if (args.size() == 2 && args[0] == u"dump")
        return dump(args[1]);
    if (args.size() == 3 && args[0] == u"build")
        return build(args[1], args[2]);
    return usageError(settingsUsage());
}

QString settingsUsage()
{
    return QStringLiteral("usage: faretool settings dump FILE\n"
                          "       faretool settings build JSON OUT\n");
}
