// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tape_store.h"

#include "core/cp932.h"
#include "core/csv_reader.h"
#include "core/data_path.h"
#include "core/integer.h"
#include "core/runtime_error.h"

#include <QFile>

#include <algorithm>

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Lines end in CR LF, LF or CR; a last line without an end counts too.
qint32 countLines(QStringView text)
{
    qint32 lines = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A CR followed by LF is passed over and the pair counted at its LF, so "a\r\nb" has two
        // lines: one at the LF, one for the unended "b".
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++lines;
    }
    if (!text.isEmpty() && !isLineEnd(text.back()))
        ++lines;
    return lines;
}

// The fields one after another, line ends counting as separators, as the
// file format's sequential input reads them.
QStringList sequentialFields(QStringView text)
{
    QStringList fields;
    CsvReader reader(CsvDialect::Sequential);
    // Joining the rows drops the line structure: a record is the next three fields, wherever the
    // line ends fall.
    const CsvReader::RowSink add = [&fields](const CsvRow& row) { fields += row.fields; };
    reader.read(text, add);
    reader.finish(add);
    return fields;
}

qint16 toFlag(const QString& field)
{
    if (field.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong value = field.toLongLong(&ok, 10);
    if (!ok) {
        // A number too long for 64 bits is still a number, too large for a flag.
        const QStringView digits = QStringView(field).mid(field.front() == u'+' || field.front() == u'-' ? 1 : 0);
        const bool isNumber = !digits.isEmpty() &&
                              std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        throw RuntimeError(isNumber ? RuntimeError::Overflow : RuntimeError::TypeMismatch);
    }
    return toInteger(value);
}

// The number stays the one of memory running out; the text says which limit.
RuntimeError tooLarge()
{
    return RuntimeError(
        RuntimeError::OutOfMemory,
        QStringLiteral("放送データのファイルが上限の %1 MiB を超えています。").arg(kMaxTapeFileBytes / (1024 * 1024)));
}

QString readWhole(const QString& path)
{
    QFile file(path);
    openForReading(file);
    if (file.size() > kMaxTapeFileBytes)
        throw tooLarge();
    const QByteArray bytes = file.read(kMaxTapeFileBytes + 1);
    if (bytes.size() > kMaxTapeFileBytes)
        throw tooLarge();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(RuntimeError::DeviceIoError);
    return cp932::decode(bytes);
}

std::optional<QString> chimeByFlag(const SoundInfo& sounds, qint16 soundFlag)
{
    switch (soundFlag) {
    case 1:
        return sounds.strTapeSound1;
    case 2:
        return sounds.strTapeSound2;
    case 3:
        return sounds.strTapeSound3;
    default:
        return std::nullopt;
    }
}

// Blank lines that an editor leaves at the end are no records; read as
// records they would fail the whole file for want of their flags.
QStringView withoutTrailingBlankLines(const QString& text)
{
    // For "A,0,1\r\n\r\n" the end moves back from 9 to 5, then forward over one CR LF to 7. Text
    // of nothing but blanks and line ends comes out empty. The result is a view into `text`, which
    // must outlive it.
    qsizetype end = text.size();
    while (end > 0 && (isBlank(text[end - 1]) || isLineEnd(text[end - 1])))
        --end;
    // The last record keeps its own line end, which ends its last field.
    if (end > 0 && end < text.size() && text[end] == u'\r')
        ++end;
    if (end > 0 && end < text.size() && text[end] == u'\n')
        ++end;
    return QStringView(text).first(end);
}

} // namespace

const TapeRecord* TapeStore::record(qint32 index) const
{
    // The vector is checked as well as the count, since both are open to change from outside. The
    // pointer leads into `records` and is no longer valid after the next load.
    if (index < 1 || index > TapeCount || static_cast<size_t>(index) >= records.size())
        return nullptr;
    return &records[static_cast<size_t>(index)];
}

qint16 TapeStore::GetSoundFlag(qint32 index) const
{
    const TapeRecord* found = record(index);
    // An index without a record reads as flag 0, for which `chimeByFlag` gives no sound.
    return found ? found->SoundFlag : qint16(0);
}

qint16 TapeStore::GetLinkFlag(qint32 index) const
{
    const TapeRecord* found = record(index);
    return found ? found->LinkFlag : qint16(0);
}

bool TapeStore::step(StepDirection direction)
{
    if (direction == StepDirection::Forward) {
        // The position is moved first and put back when it overshoots: on record 3 of 3 it becomes
        // 4, then 3 again.
        if (++TapePos <= TapeCount)
            return true;
        TapePos = TapeCount;
        return false;
    }
    if (--TapePos >= 1)
        return true;
    TapePos = 1;
    return false;
}

QString tapeFilePath(const QString& folder, const QString& routeText)
{
    return resolveDataFile(withTrailingSlash(folder), routeText + QStringLiteral("tp.csv"));
}

void loadTapeFile(TapeStore& store, const QString& path)
{
    // The file is read and decoded before the store is touched, so a failure there leaves the
    // previous announcements in place.
    loadTapeText(store, readWhole(path));
}

void loadTapeText(TapeStore& store, const QString& whole)
{
    const QStringView text = withoutTrailingBlankLines(whole);
    // Set before the check, so empty text leaves a count of 0, and `record` then finds nothing
    // even though the old records are still stored.
    store.TapeCount = countLines(text);
    if (store.TapeCount == 0)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    // One extra entry, because index 0 stays unused. Assigning also clears what the previous route
    // left.
    store.records.assign(static_cast<size_t>(store.TapeCount) + 1, TapeRecord{});

    store.TapePos = 0;
    const QStringList fields = sequentialFields(text);
    qsizetype next = 0;
    // The reference stays valid because `fields` does not change during the load.
    const auto nextField = [&]() -> const QString& {
        if (next == fields.size())
            throw RuntimeError(RuntimeError::InputPastEnd);
        return fields[next++];
    };
    while (next < fields.size()) {
        // A single line "A,0,1,B" shows the check at work: its fourth field starts record 2 while
        // the count is 1, which raises 9. A lone "A,0" instead fails in `nextField` with 62.
        if (++store.TapePos > store.TapeCount)
            throw RuntimeError(RuntimeError::SubscriptOutOfRange);
        TapeRecord& record = store.records[static_cast<size_t>(store.TapePos)];
        record.TapeText = nextField();
        record.LinkFlag = toFlag(nextField());
        record.SoundFlag = toFlag(nextField());
    }
    // Reached only after a complete load; until then `TapePos` served as the loop's record number.
    store.TapePos = 0;
}

std::optional<QString> tapeNextChime(const SoundInfo& sounds, qint16 soundFlag)
{
    // The fixed sound plays whatever the flag says, even 0.
    if (isChosen(sounds.bTapeSoundFixed))
        return sounds.strTapeSound;
    return chimeByFlag(sounds, soundFlag);
}

std::optional<QString> tapeBackChime(const SoundInfo& sounds, qint16 soundFlag)
{
    return chimeByFlag(sounds, soundFlag);
}
