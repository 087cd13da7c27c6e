#include "tools/faretool/command.h"
#include "tools/faretool/csv.h"
#include "tools/faretool/int16_text.h"
#include "tools/faretool/output.h"

#include "core/cp932.h"
#include "core/hy3.h"
#include "core/runtime_error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QTextStream>

#include <limits>
#include <optional>

namespace {

int dump(const QString& path)
{
    Hy3Data data;
    try {
        data = readHy3File(path);
    } catch (const RuntimeError& error) {
        return fail(QStringLiteral("%1: %2 (%3)").arg(path, error.description()).arg(error.number()));
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << "{\"count\": " << data.count << ", \"stops\": [";
    for (size_t i = 0; i < data.stops.size(); ++i) {
        const StopRecord& stop = data.stops[i];
        QStringList fares;
        for (const qint16 fare : stop.Fares)
            fares.append(QString::number(fare));
        out << (i == 0 ? "\n  " : ",\n  ") << "{\"name\": " << jsonString(stop.Chimei)
            << ", \"seiri\": " << stop.SeiriNum << ", \"fares\": [" << fares.join(QStringLiteral(", ")) << "]}";
    }
    out << (data.stops.empty() ? "]}\n" : "\n]}\n");
    return 0;
}

// The header names the fare columns that the rows give: fare1 to fareK.
std::optional<int> fareColumns(const QStringList& header)
{
    if (header.size() < 2 || header.size() > 2 + kFareCount || header[0].trimmed() != u"name" ||
        header[1].trimmed() != u"seiri")
        return std::nullopt;
    for (qsizetype k = 2; k < header.size(); ++k) {
        if (header[k].trimmed() != QStringLiteral("fare%1").arg(k - 1))
            return std::nullopt;
    }
    return static_cast<int>(header.size() - 2);
}

// Returns the reason when the row is not a stop.
QString readStop(const QStringList& fields, int fares, StopRecord& stop)
{
    if (fields.size() > 2 + fares)
        return QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(2 + fares);
    stop.Chimei = fields[0];
    if (const QStringList changed = cp932::changedCharacters(stop.Chimei); !changed.isEmpty())
        return QStringLiteral("code page 932 would change %1 in the name").arg(changed.join(u' '));
    if (cp932::encode(stop.Chimei).size() > std::numeric_limits<quint16>::max())
        return QStringLiteral("the name is longer than 65535 bytes");
    for (qsizetype column = 1; column < fields.size(); ++column) {
        const QString& text = fields[column];
        const std::optional<qint16> value = text.trimmed().isEmpty() ? qint16{0} : int16FromText(text);
        if (!value)
            return QStringLiteral("\"%1\" is not a whole number from -32768 to 32767").arg(text);
        if (column == 1)
            stop.SeiriNum = *value;
        else
            stop.Fares[static_cast<size_t>(column - 2)] = *value;
    }
    return {};
}

int build(const QString& csvPath, const QString& outPath)
{
    if (csvPath.isEmpty())
        return fail(QStringLiteral("no input file named"));
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(csvPath, csv.errorString()));
    // Skips the byte order mark that spreadsheets often write.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(csv.readAll());
    // Spreadsheets set to Japanese save in code page 932 unless told otherwise.
    if (utf8.hasError())
        return fail(QStringLiteral("%1: not UTF-8 text; save the CSV as UTF-8").arg(csvPath));
    const CsvParse parsed = parseCsv(text);
    if (parsed.errorLine != 0)
        return fail(QStringLiteral("%1:%2: %3").arg(csvPath).arg(parsed.errorLine).arg(parsed.error));
    if (parsed.rows.empty())
        return fail(QStringLiteral("%1: no header line").arg(csvPath));
    const std::optional<int> fares = fareColumns(parsed.rows.front().fields);
    if (!fares)
        return fail(QStringLiteral("%1:%2: the header must be name,seiri,fare1,...,fareK with K up to %3")
                        .arg(csvPath)
                        .arg(parsed.rows.front().line)
                        .arg(kFareCount));
    if (parsed.rows.size() - 1 > static_cast<size_t>(std::numeric_limits<qint16>::max()))
        return fail(QStringLiteral("%1: more than 32767 stops").arg(csvPath));

    Hy3Data data;
    for (size_t i = 1; i < parsed.rows.size(); ++i) {
        StopRecord stop;
        const QString reason = readStop(parsed.rows[i].fields, *fares, stop);
        if (!reason.isEmpty())
            return fail(QStringLiteral("%1:%2: %3").arg(csvPath).arg(parsed.rows[i].line).arg(reason));
        data.stops.push_back(stop);
    }
    data.count = static_cast<qint16>(data.stops.size());

    if (const QString reason = writeOutput(outPath, encodeHy3(data), {csvPath}); !reason.isEmpty())
        return fail(reason);
    return 0;
}

} // namespace

int hy3Command(const QStringList& args)
{
    if (args.size() == 2 && args[0] == u"dump")
        return dump(args[1]);
    if (args.size() == 3 && args[0] == u"build")
        return build(args[1], args[2]);
    QTextStream(stderr) << "usage: faretool hy3 dump FILE\n"
                           "       faretool hy3 build CSV OUT\n";
    return 2;
}
