// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"
#include "tools/faretool/csv_text.h"
#include "tools/faretool/fare_csv.h"
#include "tools/faretool/output.h"

#include "core/hy3.h"
#include "core/runtime_error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {

// Converts fare data between an hy3 file and text: dump reads one into Hy3Data and prints it as
// JSON, while build parses a CSV into the same type and encodes that to a file. hy3Command() picks
// between them by the first word and the exact number of arguments, and answers anything else with
// the usage text. Failures they detect end in fail(), whose exit code is handed back up.
int dump(const QString& path)
{
    Hy3Data data;
    try {
        // Read whole before the first byte is printed, so a file that cannot be read leaves
        // standard output empty instead of holding half a JSON object.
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
        // The separator goes before each stop, so no comma trails the last one.
        out << (i == 0 ? "\n  " : ",\n  ") << "{\"name\": " << jsonString(stop.Chimei)
            << ", \"seiri\": " << stop.SeiriNum << ", \"fares\": [" << fares.join(QStringLiteral(", ")) << "]}";
    }
    out << (data.stops.empty() ? "]}\n" : "\n]}\n");
    return 0;
}

int build(const QString& csvPath, const QString& outPath)
{
    if (csvPath.isEmpty())
        return fail(QStringLiteral("no input file named"));
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(csvPath, csv.errorString()));
    std::variant<QString, CsvTextError> text = csvFileText(csv.readAll());
    if (const auto* error = std::get_if<CsvTextError>(&text))
        return fail(QStringLiteral("%1:%2: %3").arg(csvPath).arg(error->line).arg(error->reason));
    // Changes the text in place, so it has to run before readFareCsv() sees it.
    warnOfTabs(csvPath, std::get<QString>(text));
    const std::variant<Hy3Data, FareCsvError> read = readFareCsv(std::get<QString>(text));
    if (const auto* error = std::get_if<FareCsvError>(&read))
        return fail(error->line == 0 ? QStringLiteral("%1: %2").arg(csvPath, error->reason)
                                     : QStringLiteral("%1:%2: %3").arg(csvPath).arg(error->line).arg(error->reason));
    const Hy3Data& data = std::get<Hy3Data>(read);

    // Naming the CSV as an input makes an output path that leads to the same file a refusal.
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
    return usageError(hy3Usage());
}

QString hy3Usage()
{
    return QStringLiteral("usage: faretool hy3 dump FILE\n"
                          "       faretool hy3 build CSV OUT\n");
}
