// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/csv_reader.h"
#include "tools/faretool/command.h"
#include "tools/faretool/control_text.h"
#include "tools/faretool/csv_text.h"
#include "tools/faretool/output.h"
#include "tools/faretool/tape_source.h"

#include "core/runtime_error.h"
#include "core/tape_store.h"
#include "sound/japanese_reading.h"
#include "sound/japanese_synthesizer.h"
#include "sound/wav_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QTextStream>

namespace {

// Handles the tape subcommands: a tape file becomes JSON, a CSV source becomes a tape file, and
// text becomes a kana reading or a WAV file. tapeCommand() picks the handler from the number and
// place of the arguments. The reading and checking handlers share openReader() and readAndWarn(),
// so they use the user's table and warn about unread characters alike. Results go to stdout and
// those warnings to stderr. openReader() has already told the user what failed when it returns
// null, so its callers just return 1.
void useUtf8(QTextStream& out)
{
    out.setEncoding(QStringConverter::Utf8);
}

QString loadFailure(const QString& path, const RuntimeError& error)
{
    return QStringLiteral("%1: %2 (%3)").arg(path, error.description()).arg(error.number());
}

// The whole file is loaded before the first byte is printed, so a file that fails to load gives no
// partial JSON.
int dump(const QString& path)
{
    TapeStore store;
    try {
        loadTapeFile(store, path);
    } catch (const RuntimeError& error) {
        return fail(loadFailure(path, error));
    }
    QTextStream out(stdout);
    useUtf8(out);
    out << "{\"count\": " << store.TapeCount << ", \"records\": [";
    // Records are numbered from 1 to TapeCount inclusive, and each number in that range must have
    // a record, since the pointer is dereferenced directly.
    for (qint32 i = 1; i <= store.TapeCount; ++i) {
        const TapeRecord& record = *store.record(i);
        // The separator goes before each record except the first, which leaves no trailing comma.
        // With no records the array closes on the same line, as [].
        out << (i == 1 ? "\n  " : ",\n  ") << "{\"text\": " << jsonString(record.TapeText)
            << ", \"link\": " << record.LinkFlag << ", \"sound\": " << record.SoundFlag << "}";
    }
    out << (store.TapeCount == 0 ? "]}\n" : "\n]}\n");
    return 0;
}

// Checks the source in stages and writes only when all have passed: size, text decoding, control
// characters, then the trial load in encodeTapeSource().
int build(const QString& source, const QString& target)
{
    QFile in(source);
    // The size is tested before readAll(), so an oversized file is not taken into memory. A file
    // of exactly the limit passes.
    if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxTapeFileBytes)
        return fail(QStringLiteral("%1: cannot be read").arg(source));
    std::variant<QString, CsvTextError> text = csvFileText(in.readAll());
    if (const auto* error = std::get_if<CsvTextError>(&text))
        return fail(QStringLiteral("%1:%2: %3").arg(source).arg(error->line).arg(error->reason));
    warnOfTabs(source, std::get<QString>(text));
    // Records are one a line, so a line break ends one rather than being in it.
    const QStringList lines = std::get<QString>(text).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Splitting "A\r\nB" at LF leaves "A\r" and "B"; the CR belongs to the line end and is
        // taken off before the record is checked.
        const QString line = lines[i].endsWith(u'\r') ? lines[i].chopped(1) : lines[i];
        if (hasControlCharacter(line))
            return fail(QStringLiteral("%1:%2: a control character in the record %3").arg(source).arg(i + 1).arg(line));
    }
    // The undivided text is encoded; the split lines served only to find and number a bad record.
    const std::variant<QByteArray, TapeSourceError> encoded = encodeTapeSource(std::get<QString>(text));
    if (const auto* error = std::get_if<TapeSourceError>(&encoded))
        return fail(QStringLiteral("%1: %2").arg(source, error->reason));
    const QString reason = writeOutput(target, std::get<QByteArray>(encoded), {source});
    return reason.isEmpty() ? 0 : fail(reason);
}

// The reader with the user's table, or null after saying why not.
std::unique_ptr<JapaneseReader> openReader(const QString& readingsFile)
{
    // What the reader leaves out (a table too large, a dictionary that does not match) is said.
    QLoggingCategory::setFilterRules(QStringLiteral("fare.speech.warning=true"));
    // The filter rule has to be set before open(), so that warnings logged during opening already
    // get through.
    std::unique_ptr<JapaneseReader> reader = JapaneseReader::open();
    // fail() is called for its message here; null tells the caller to stop.
    if (!reader) {
        fail(QStringLiteral("MeCab or its dictionary %1 cannot be opened")
                 .arg(QString::fromLatin1(JapaneseReader::kDictionary)));
        return nullptr;
    }
    // An empty path means that no table was asked for. A missing file is caught first because
    // fromFile() hands back a table with no error to test here.
    if (!readingsFile.isEmpty()) {
        if (!QFile::exists(readingsFile)) {
            fail(QStringLiteral("%1: no such file").arg(readingsFile));
            return nullptr;
        }
        reader->setReadings(ReadingTable::fromFile(readingsFile));
    }
    return reader;
}

// Characters no dictionary reads are left unsaid; the user hears of them here.
JapaneseReading readAndWarn(const JapaneseReader& reader, const QString& text)
{
    // Unread characters bring a warning but not a failure, and the reading is returned all the
    // same.
    JapaneseReading reading = reader.read(text);
    if (!reading.unread.isEmpty())
        QTextStream(stderr) << QStringLiteral("warning: no reading for %1 in %2\n").arg(reading.unread, text);
    return reading;
}

int reading(const QString& text, const QString& readingsFile)
{
    const std::unique_ptr<JapaneseReader> reader = openReader(readingsFile);
    if (!reader)
        return 1;
    QTextStream out(stdout);
    useUtf8(out);
    out << readAndWarn(*reader, text).kana << '\n';
    return 0;
}

// An empty list gives 0.0 instead of a division by zero. The factor 100.0 comes first so that the
// division is not done in integers: 1 of 3 gives 33.3.
QString percent(int part, int whole)
{
    return QString::number(whole == 0 ? 0.0 : 100.0 * part / whole, 'f', 1);
}

// Each line "text,expected reading" read and compared, as published
// readings are: exactly (hiragana taken as katakana), and after
// normalizedReading().
int check(const QString& file, const QString& readingsFile)
{
    QFile in(file);
    // isFile() turns directories and devices away before anything is opened.
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly) || in.size() > kMaxTapeFileBytes)
        return fail(QStringLiteral("%1: cannot be read").arg(file));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Assigning to the QString is what runs the decoder, so hasError() must be asked after this
    // line.
    const QString content = utf8(in.readAll());
    if (utf8.hasError())
        return fail(QStringLiteral("%1: not UTF-8 text").arg(file));
    const CsvParse csv = parseCsv(content);
    if (csv.errorLine != 0)
        return fail(QStringLiteral("%1:%2: %3").arg(file).arg(csv.errorLine).arg(csv.error));
    // Opened only once the CSV has parsed, so a malformed list is reported without starting the
    // reader.
    const std::unique_ptr<JapaneseReader> reader = openReader(readingsFile);
    if (!reader)
        return 1;
    // Each row counts as a name and then as either normalized or a miss; exact and empty are
    // tallied independently of that split.
    int names = 0;
    int exact = 0;
    int normalized = 0;
    int empty = 0;
    QStringList misses;
    for (const CsvRow& row : csv.rows) {
        // One short row ends the check without printing any counts. Fields after the second are
        // ignored.
        if (row.fields.size() < 2)
            return fail(QStringLiteral("%1:%2: a text and its reading are wanted").arg(file).arg(row.line));
        const QString& text = row.fields[0];
        const QString expected = row.fields[1].trimmed();
        const QString got = readAndWarn(*reader, text).kana;
        ++names;
        empty += normalizedReading(got).isEmpty() ? 1 : 0;
        // Only the expected side is converted to katakana; the reader's kana is compared as it
        // came.
        exact += got == katakanaReading(expected) ? 1 : 0;
        if (normalizedReading(got) == normalizedReading(expected))
            ++normalized;
        else
            misses << QStringLiteral("%1,%2,%3").arg(text, got, expected);
    }
    QTextStream out(stdout);
    useUtf8(out);
    out << "names: " << names << '\n'
        << "exact: " << exact << " (" << percent(exact, names) << " %)\n"
        << "normalized: " << normalized << " (" << percent(normalized, names) << " %)\n"
        << "empty: " << empty << '\n';
    for (const QString& miss : misses)
        out << "miss: " << miss << '\n';
    // Misses are a result, not an error, so the exit code stays 0.
    return 0;
}

// Speaks the text into memory with the default voice settings first; the output path is checked
// and written only when there are samples.
int say(const QString& text, const QString& wavFile)
{
    const std::unique_ptr<JapaneseSynthesizer> synthesizer = JapaneseSynthesizer::start();
    if (!synthesizer)
        return fail(QStringLiteral("MeCab, its dictionary or espeak-ng cannot start"));
    const std::vector<short> pcm = synthesizer->synthesize(text, VoiceSettings{});
    if (pcm.empty())
        return fail(QStringLiteral("espeak-ng could not speak the text"));
    if (const QString reason = outputRefusal(wavFile); !reason.isEmpty())
        return fail(reason);
    // The samples do not carry their rate, so it is taken from the synthesizer that made them.
    if (!writeMonoWav(wavFile, pcm, synthesizer->sampleRate()))
        return fail(QStringLiteral("%1: cannot be written").arg(wavFile));
    return 0;
}

} // namespace

// Options are matched by position: --readings comes after the text or the CSV, and --check
// directly after `reading`.
int tapeCommand(const QStringList& args)
{
    if (args.size() == 2 && args[0] == u"dump")
        return dump(args[1]);
    if (args.size() == 3 && args[0] == u"build")
        return build(args[1], args[2]);
    if (args.size() == 2 && args[0] == u"reading")
        return reading(args[1], QString());
    if (args.size() == 4 && args[0] == u"reading" && args[2] == u"--readings")
        return reading(args[1], args[3]);
    if (args.size() == 3 && args[0] == u"reading" && args[1] == u"--check")
        return check(args[2], QString());
    if (args.size() == 5 && args[0] == u"reading" && args[1] == u"--check" && args[3] == u"--readings")
        return check(args[2], args[4]);
    if (args.size() == 4 && args[0] == u"say" && args[2] == u"-o")
        return say(args[1], args[3]);
    return usageError(tapeUsage());
}

QString tapeUsage()
{
    return QStringLiteral("usage: faretool tape dump FILE\n"
                          "       faretool tape build CSV OUT\n"
                          "       faretool tape reading TEXT [--readings FILE]\n"
                          "       faretool tape reading --check CSV [--readings FILE]\n"
                          "       faretool tape say TEXT -o FILE.wav\n");
}
