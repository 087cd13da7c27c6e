// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the source of one of the reader's MeCab user dictionaries, as lines
// of the IPA dictionary's CSV format: the place and station names of ENAMDICT
// that have one reading, every kanji of KANJIDIC with one reading, and the
// names of SKK's place and station dictionaries that have one reading there.
// The files are EUC-JP as Debian ships them; the output is UTF-8.
//
//   readingdict OUT.csv [--enamdict FILE] [--kanjidic FILE] [--skk FILE]...

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

// The IPA dictionary's own place names cost about 8,700 to 9,000 and its
// common nouns less: a place name here loses to a word of the same text
// there, and still beats a name split into two dictionary words.
constexpr int kPlaceCost = 9000;
// SKK's names, mostly from the postal codes' list of places, beat ENAMDICT's
// and the IPA dictionary's place names where they hold the same text (they
// read more real stop names so), and still lose to its common words.
constexpr int kSkkPlaceCost = 8000;
// Far above any dictionary word: a single kanji is read from here only
// where nothing else reads it.
constexpr int kKanjiCost = 30000;

QString katakana(QStringView kana)
{
    QString out;
    for (const QChar c : kana)
        out += c >= u'ぁ' && c <= u'ゖ' ? QChar(c.unicode() + (u'ァ' - u'ぁ')) : c;
    return out;
}

bool isKana(QStringView text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) {
        return (c >= u'ぁ' && c <= u'ゖ') || (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
    });
}

bool isORow(QChar c)
{
    static const QString kORow = QStringLiteral("オォコゴソゾトドノホボポモヨョロヲ");
    return kORow.contains(c);
}

// As the IPA dictionary pronounces: ウ lengthening an o-row kana is ー.
QString pronunciation(const QString& reading)
{
    QString out;
    for (const QChar c : reading)
        out += c == u'ウ' && !out.isEmpty() && isORow(out.back()) ? QChar(u'ー') : c;
    return out;
}

QString line(const QString& surface, int cost, QStringView kind, const QString& reading)
{
    // Empty context ids: mecab-dict-index gives those of the part of speech.
    return QStringLiteral("%1,,,%2,%3,*,*,%1,%4,%5\n")
        .arg(surface)
        .arg(cost)
        .arg(kind, reading, pronunciation(reading));
}

std::optional<QString> readEucJp(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringDecoder decode("EUC-JP");
    if (!decode.isValid())
        return std::nullopt;
    return decode(file.readAll());
}

// Names with their one reading, in the order first met: a name read two
// ways is left out.
class NameReadings {
public:
    void add(const QString& surface, const QString& reading)
    {
        const auto known = readings_.constFind(surface);
        if (known == readings_.constEnd()) {
            readings_.insert(surface, reading);
            order_.append(surface);
        } else if (*known != reading) {
            readings_[surface].clear();
        }
    }

    // The dictionary lines of the names, each a place name at `cost`.
    QString lines(int cost) const
    {
        QString out;
        for (const QString& surface : order_) {
            if (const QString& reading = readings_[surface]; !reading.isEmpty())
                out += line(surface, cost, u"名詞,固有名詞,地域,一般", reading);
        }
        return out;
    }

private:
    QHash<QString, QString> readings_;
    QStringList order_;
};

// "新川橋 [しんかわばし] /(p) Shinkawabashi/": a place (p) or station (st)
// of two characters or more; a text with two readings is left out.
QString places(const QString& enamdict)
{
    static const QRegularExpression kEntry(QStringLiteral(R"(^(\S+) \[(\S+)\] /(.*)$)"));
    static const QRegularExpression kPlaceTag(QStringLiteral(R"(\((?:[a-z]+,)*(?:p|st)(?:,[a-z]+)*\))"));
    NameReadings names;
    for (const QStringView text : QStringView(enamdict).split(u'\n')) {
        const QRegularExpressionMatch entry = kEntry.match(text);
        if (!entry.hasMatch() || !kPlaceTag.match(entry.capturedView(3)).hasMatch())
            continue;
        const QString surface = entry.captured(1);
        const QString reading = katakana(entry.capturedView(2));
        if (surface.toUcs4().size() < 2 || surface.contains(u',') || !isKana(reading))
            continue;
        names.add(surface, reading);
    }
    return names.lines(kPlaceCost);
}

// "たかでら /高寺/" or "あいおい /相生;JR山陽本線/相老;東武桐生線/": kana
// typed, then the texts it may stand for, each with an optional note after
// ';'. Texts of two characters or more, not the lines of numbers (#), of
// affixes (>), of okurigana (a Latin letter last) or of Lisp code; a text
// read two ways across the files given is left out.
QString skkPlaces(const QStringList& dictionaries)
{
    NameReadings names;
    for (const QString& dictionary : dictionaries) {
        for (const QStringView text : QStringView(dictionary).split(u'\n')) {
            if (text.startsWith(u';'))
                continue;
            const qsizetype space = text.indexOf(u" /");
            if (space <= 0)
                continue;
            const QString reading = katakana(text.first(space));
            if (!isKana(reading))
                continue;
            for (const QStringView candidate : text.sliced(space + 2).split(u'/', Qt::SkipEmptyParts)) {
                const QString surface =
                    candidate.first(candidate.contains(u';') ? candidate.indexOf(u';') : candidate.size()).toString();
                if (surface.toUcs4().size() < 2 || isKana(surface) ||
                    std::ranges::any_of(surface, [](QChar c) { return c.unicode() < 0x80 || c.isSpace(); }))
                    continue;
                names.add(surface, reading);
            }
        }
    }
    return names.lines(kSkkPlaceCost);
}

// "閖 6F5D U9596 ... ゆり ゆ.る ゆ.れる {shake while rinsing}": a reading
// that is a whole word (no okurigana mark) first, else the first on
// reading, else the stem of the first kun reading. Name readings (after
// T1 or T2) and meanings are not readings of the kanji alone.
QString kanjiReading(const QStringList& fields)
{
    QString whole;
    QString on;
    QString stem;
    for (const QString& field : fields.mid(1)) {
        if (field.startsWith(u'{') || field == u"T1" || field == u"T2")
            break;
        const QString kana = field.section(u'.', 0, 0).remove(u'-');
        if (!isKana(kana))
            continue;
        if (kana.front() >= u'ァ')
            on = on.isEmpty() ? kana : on;
        else if (kana == field)
            whole = whole.isEmpty() ? kana : whole;
        else
            stem = stem.isEmpty() ? kana : stem;
    }
    return katakana(!whole.isEmpty() ? whole : !on.isEmpty() ? on : stem);
}

QString kanji(const QString& kanjidic)
{
    QString out;
    for (const QStringView text : QStringView(kanjidic).split(u'\n')) {
        const QStringList fields = text.toString().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 2 || fields[0].startsWith(u'#'))
            continue;
        if (const QString reading = kanjiReading(fields); !reading.isEmpty())
            out += line(fields[0], kKanjiCost, u"名詞,一般,*,*", reading);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    const QStringList arguments = [&] {
        QStringList out;
        for (int i = 1; i < argc; ++i)
            out << QString::fromLocal8Bit(argv[i]);
        return out;
    }();
    if (arguments.size() % 2 != 1) {
        err << "usage: readingdict OUT.csv [--enamdict FILE] [--kanjidic FILE] [--skk FILE]...\n";
        return 2;
    }
    QString enamdict;
    QString kanjidic;
    QStringList skk;
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        const QString& option = arguments[i];
        const std::optional<QString> text = readEucJp(arguments[i + 1]);
        if (option != u"--enamdict" && option != u"--kanjidic" && option != u"--skk") {
            err << "readingdict: unknown option " << option << "\n";
            return 2;
        }
        if (!text) {
            err << "readingdict: " << arguments[i + 1] << " cannot be read as EUC-JP\n";
            return 1;
        }
        if (option == u"--enamdict")
            enamdict += *text;
        else if (option == u"--kanjidic")
            kanjidic += *text;
        else
            skk << *text;
    }
    QSaveFile out(arguments[0]);
    const QString lines = places(enamdict) + skkPlaces(skk) + kanji(kanjidic);
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.toUtf8()) < 0 || !out.commit()) {
        err << "readingdict: " << out.fileName() << " cannot be written\n";
        return 1;
    }
    return 0;
}
