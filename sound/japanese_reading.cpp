// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/japanese_reading.h"

#include "core/cp932.h"
#include "core/csv_reader.h"
#include "core/log_categories.h"
#include "sound/mecab_tagger.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// 1 MiB; a larger file gives an empty table, not one cut off in the middle.
constexpr qint64 kMaxTableBytes = 1024 * 1024;
// The pronunciation among the comma-separated features of an IPA dictionary word.
constexpr int kPronunciationField = 8;

// Symbols, brackets and spaces are not read; they become a short pause.
constexpr char16_t kPause = u'、';

constexpr char16_t kHiraganaFirst = u'ぁ';
constexpr char16_t kHiraganaLast = u'ゖ';
// Both kana blocks have the same order, so one offset serves for all: ぁ U+3041 plus 0x60 is ァ
// U+30A1.
constexpr char16_t kKanaOffset = u'ァ' - u'ぁ';

// Converts one UTF-16 unit for one, so the length stays the same and surrogate pairs pass
// unchanged.
QString toKatakana(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += c >= QChar(kHiraganaFirst) && c <= QChar(kHiraganaLast) ? QChar(c.unicode() + kKanaOffset) : c;
    return out;
}

// The middle dot ・ lies between ヺ and ー in Unicode and is left out: it becomes a pause in an
// unknown word and vanishes from a normalized reading.
bool isKatakana(QChar c)
{
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー' || c == u'ヽ' || c == u'ヾ';
}

// ASCII and full-width forms alike.
QChar narrowed(QChar c)
{
    // The full-width forms follow the order of ASCII at a fixed distance, so ５ becomes 5 and Ａ
    // becomes A.
    return c >= u'！' && c <= u'～' ? QChar(c.unicode() - (u'！' - u'!')) : c;
}

// Narrower than QChar::isDigit(), which also accepts the digits of other scripts.
bool isDigit(QChar c)
{
    const QChar n = narrowed(c);
    return n >= u'0' && n <= u'9';
}

// kLetterNames is indexed with this same narrowed upper-case form, so a character that passes here
// gives an index from 0 to 25.
bool isLatin(QChar c)
{
    const QChar n = narrowed(c).toUpper();
    return n >= u'A' && n <= u'Z';
}

const std::array<const char16_t*, 10> kDigitNames = {u"ゼロ", u"イチ", u"ニ",   u"サン", u"ヨン",
                                                     u"ゴ",   u"ロク", u"ナナ", u"ハチ", u"キュウ"};

const std::array<const char16_t*, 26> kLetterNames = {
    u"エー",   u"ビー",   u"シー", u"ディー", u"イー",       u"エフ",     u"ジー", u"エイチ", u"アイ",
    u"ジェー", u"ケー",   u"エル", u"エム",   u"エヌ",       u"オー",     u"ピー", u"キュー", u"アール",
    u"エス",   u"ティー", u"ユー", u"ブイ",   u"ダブリュー", u"エックス", u"ワイ", u"ゼット"};

// `digit` must be 0 to 9; at() throws for anything else.
QString digitName(int digit)
{
    return QString::fromUtf16(kDigitNames.at(static_cast<size_t>(digit)));
}

// 1 to 9999, with the sound changes of 300, 600, 800, 3000 and 8000.
QString groupReading(int value)
{
    // Rows are thousands, hundreds and tens, each indexed by its digit; the empty first entry
    // leaves a zero place unsaid.
    static const std::array<std::array<const char16_t*, 10>, 3> kPlaces = {{
        {u"", u"セン", u"ニセン", u"サンゼン", u"ヨンセン", u"ゴセン", u"ロクセン", u"ナナセン", u"ハッセン",
         u"キュウセン"},
        {u"", u"ヒャク", u"ニヒャク", u"サンビャク", u"ヨンヒャク", u"ゴヒャク", u"ロッピャク", u"ナナヒャク",
         u"ハッピャク", u"キュウヒャク"},
        {u"", u"ジュウ", u"ニジュウ", u"サンジュウ", u"ヨンジュウ", u"ゴジュウ", u"ロクジュウ", u"ナナジュウ",
         u"ハチジュウ", u"キュウジュウ"},
    }};
    // 3650 takes サンゼン, ロッピャク and ゴジュウ from the rows, and its 0 ones add nothing. A value of 0
    // would give an empty reading, so numberReading() skips such groups.
    QString out;
    int divisor = 1000;
    for (const auto& place : kPlaces) {
        out += QString::fromUtf16(place.at(static_cast<size_t>(value / divisor % 10)));
        divisor /= 10;
    }
    if (value % 10 != 0)
        out += digitName(value % 10);
    return out;
}

// Zeros are spoken here, unlike in groupReading(): 007 is ゼロゼロナナ. The characters must all satisfy
// isDigit().
QString digitByDigit(QStringView digits)
{
    QString out;
    for (const QChar c : digits)
        out += digitName(narrowed(c).digitValue());
    return out;
}

// Runs of the same kind of character in a word the dictionary does not know.
// A letter that nothing here reads is left unsaid and kept in `unread`.
void appendUnknownWord(QStringView surface, JapaneseReading& out)
{
    qsizetype i = 0;
    while (i < surface.size()) {
        const QChar c = surface[i];
        if (isDigit(c)) {
            qsizetype end = i;
            while (end < surface.size() && isDigit(surface[end]))
                ++end;
            out.kana += numberReading(surface.mid(i, end - i));
            i = end;
            continue;
        }
        // A surrogate pair moves as one character, so a rare kanji lands whole in `unread` and is
        // not split into two halves.
        const qsizetype length = c.isHighSurrogate() && i + 1 < surface.size() ? 2 : 1;
        const QStringView character = surface.mid(i, length);
        // The order matters: Latin letters and kana also pass isLetter(), so they are taken first,
        // and only letters that have no reading here, such as kanji, end in `unread`. What is
        // neither letter nor sentence end becomes a pause.
        if (isLatin(c))
            out.kana +=
                QString::fromUtf16(kLetterNames.at(static_cast<size_t>(narrowed(c).toUpper().unicode() - u'A')));
        else if (isKatakana(toKatakana(character).front()))
            out.kana += toKatakana(character);
        else if (c == u'。' || c == u'．' || c == u'！' || c == u'？' || c == u'.' || c == u'!' || c == u'?')
            out.kana += u'。';
        else if (QChar::isLetter(character.toUcs4().front()))
            out.unread += character;
        else
            out.kana += kPause;
        i += length;
    }
}

// Half-width katakana and punctuation, as code page 932 data has them.
bool isHalfWidthKana(QChar c)
{
    return c >= u'\uFF61' && c <= u'\uFF9F';
}

// The dictionary knows only full-width kana: ｼﾃｨﾎｰﾙ becomes シティホール, and
// a separate voiced mark (ﾃﾞ) joins the kana before it.
QString widenedKana(const QString& text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        // The whole run is normalized at once, because NFKC can join ﾃ and ﾞ into デ only when both
        // are in the same string. Text outside such runs is copied as it stands, so full-width
        // letters and digits keep their form.
        qsizetype end = i;
        while (end < text.size() && isHalfWidthKana(text[end]))
            ++end;
        if (end == i) {
            out += text[i++];
            continue;
        }
        out += text.mid(i, end - i).normalized(QString::NormalizationForm_KC);
        i = end;
    }
    return out;
}

// A point between digits, as in 3.5.
bool isDecimalPoint(const QString& text, qsizetype at)
{
    // The point counts only when a digit follows it, so the one in "3." is left as punctuation.
    // `at` may be the end of the text.
    return at + 1 < text.size() && (text[at] == u'.' || text[at] == u'．') && isDigit(text[at + 1]);
}

// One pause where symbols and spaces stood side by side, none at the start
// or beside a full stop.
QString withoutExtraPauses(const QString& reading)
{
    // ア、、。、イ becomes ア。イ: the second pause is skipped, the full stop removes the first, and the
    // pause after the full stop is skipped too. A single pause at the very end stays.
    QString out;
    for (const QChar c : reading) {
        const bool pause = c == kPause;
        if (pause && (out.isEmpty() || out.back() == kPause || out.back() == u'。'))
            continue;
        if (c == u'。' && !out.isEmpty() && out.back() == kPause)
            out.chop(1);
        out += c;
    }
    return out;
}

// Text in brackets qualifies a stop name on the display, such as the pole
// of 昭和橋(2), and is not spoken. A bracket left open is only a pause.
QString withoutBrackets(const QString& text)
{
    // A bracket and its partner share an index in the two strings, so both must be extended
    // together, and a half-width ( is closed only by a half-width ).
    static const QString kOpening = QStringLiteral("(（[［〔【");
    static const QString kClosing = QStringLiteral(")）]］〕】");
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype kind = kOpening.indexOf(text[i]);
        const qsizetype close = kind < 0 ? -1 : text.indexOf(kClosing[kind], i + 1);
        if (close < 0) {
            out += text[i++];
            continue;
        }
        i = close + 1;
    }
    return out;
}

// The position of a numeral is its value, from 〇 at 0 to 九 at 9.
constexpr std::u16string_view kKanjiDigits = u"〇一二三四五六七八九";

bool isKanjiNumeral(QChar c)
{
    return kKanjiDigits.find(c.unicode()) != std::u16string_view::npos || c == u'十' || c == u'百' || c == u'千';
}

// 二十三 as 23, 十 as 10, 一〇 as 10.
qint64 kanjiNumber(QStringView numeral)
{
    // `total` gathers the finished units and `digits` the figure written before the next one:
    // 三百二十五 adds 300, then 20, and ends with 5 in `digits`, giving 325.
    qint64 total = 0;
    qint64 digits = 0;
    bool hasDigit = false;
    for (const QChar c : numeral) {
        const size_t digit = kKanjiDigits.find(c.unicode());
        if (digit != std::u16string_view::npos) {
            digits = digits * 10 + static_cast<qint64>(digit);
            hasDigit = true;
            continue;
        }
        const qint64 unit = c == u'十' ? 10 : c == u'百' ? 100 : 1000;
        // A unit with no figure before it counts once, so 百五 is 105. hasDigit tells that case from
        // a written 〇, for which `digits` is 0 as well.
        total += (hasDigit ? digits : 1) * unit;
        digits = 0;
        hasDigit = false;
    }
    return total + digits;
}

// Counters of addresses and roads, read after a number with its sound
// changes: 一丁目 イッチョーメ, 六区 ロック, but 六号 ロクゴー.
struct Counter {
    std::u16string_view text;
    std::u16string_view reading;
    bool geminates;    // 1, 8 and 10 as イッ, ハッ, ジュッ
    bool sixGeminates; // and 6 and 100 as ロッ, ヒャッ
    bool fourAsYo;     // 4 as ヨ: 四条 ヨジョー
};

constexpr std::array<Counter, 7> kCounters = {{
    {u"丁目", u"チョーメ", true, false, false},
    {u"番地", u"バンチ", false, false, false},
    {u"号", u"ゴー", false, false, false},
    {u"条", u"ジョー", false, false, true},
    {u"線", u"セン", true, false, false},
    {u"区", u"ク", true, true, false},
    {u"丁", u"チョー", true, false, false},
}};

// Looks only at the start of `text`, which the caller cuts right behind the number. The result
// points into the constant table and stays valid.
const Counter* counterAt(QStringView text)
{
    const auto found = std::ranges::find_if(kCounters, [&](const Counter& counter) {
        return text.startsWith(QStringView(counter.text.data(), static_cast<qsizetype>(counter.text.size())));
    });
    return found == kCounters.end() ? nullptr : &*found;
}

QString counted(QString number, const Counter& counter)
{
    struct Change {
        std::u16string_view from;
        std::u16string_view to;
        bool sixOnly;
    };
    static constexpr std::array<Change, 5> kChanges = {{{u"イチ", u"イッ", false},
                                                        {u"ハチ", u"ハッ", false},
                                                        {u"ジュウ", u"ジュッ", false},
                                                        {u"ロク", u"ロッ", true},
                                                        {u"ヒャク", u"ヒャッ", true}}};
    if (counter.fourAsYo && number.endsWith(u"ヨン"))
        number.chop(1);
    for (const Change& change : kChanges) {
        const QStringView from(change.from.data(), static_cast<qsizetype>(change.from.size()));
        if (counter.geminates && (!change.sixOnly || counter.sixGeminates) && number.endsWith(from)) {
            number.chop(from.size());
            number += QStringView(change.to.data(), static_cast<qsizetype>(change.to.size()));
            break;
        }
    }
    return number + QStringView(counter.reading.data(), static_cast<qsizetype>(counter.reading.size()));
}

// Forms that the dictionaries do not hold, as the ones they do: 﨑 (in code
// page 932) as 崎, and 々 as the kanji it repeats, 久々江 as 久久江.
QString dictionaryForms(QString text)
{
    static const QString kVariants = QStringLiteral("\uFA11\u9AD9\u6FF5");
    static const QString kCommon = QStringLiteral("崎高浜");
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const qsizetype k = kVariants.indexOf(text[i]); k >= 0)
            text[i] = kCommon[k];
        else if (text[i] == u'々' && i > 0)
            text[i] = text[i - 1];
    }
    return text;
}

} // namespace

ReadingTable ReadingTable::fromFile(const QString& file)
{
    // Only a regular file: a pipe would block the reset in open().
    QFile source(file);
    if (!QFileInfo(file).isFile() || !source.open(QIODevice::ReadOnly))
        return {};
    if (source.size() > kMaxTableBytes) {
        qCWarning(lcSpeech, "%s is larger than 1 MiB, too large for a reading table: not used", qUtf8Printable(file));
        return {};
    }
    const QByteArray bytes = source.readAll();
    // The decoder drops a byte order mark at the start.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return fromText(text);
    if (cp932::firstInvalidByte(bytes) < 0)
        return fromText(cp932::decode(bytes));
    qCWarning(lcSpeech, "%s is neither UTF-8 nor code page 932 text: not used", qUtf8Printable(file));
    return {};
}

ReadingTable ReadingTable::fromText(QStringView text)
{
    ReadingTable table;
    const CsvReader::RowSink add = [&table](const CsvRow& row) {
        if (row.fields.size() < 2)
            return;
        const QString word = row.fields[0].trimmed();
        const QString reading = toKatakana(QStringView(row.fields[1]).trimmed());
        const bool wholeName = row.fields.size() > 2 && row.fields[2].trimmed() == u"name";
        if (!word.isEmpty() && !reading.isEmpty())
            table.entries_.append({word, reading, wholeName});
    };
    CsvReader lines(CsvDialect::Unquoted);
    lines.read(text, add);
    lines.finish(add);
    std::ranges::stable_sort(table.entries_, std::greater<>(), [](const Entry& entry) { return entry.text.size(); });
    return table;
}

namespace {

// Kanji, kana and letters make a name go on: 原 in 大原美術館前 is no name of its own.
bool continuesAName(const QString& text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return false;
    const QChar c = text[at];
    return c.script() == QChar::Script_Han || c == u'々' || c == u'ヶ' || isKatakana(c) || c.isLetterOrNumber();
}

bool isHiraganaChar(QChar c)
{
    return c >= QChar(kHiraganaFirst) && c <= QChar(kHiraganaLast);
}

// A name stands alone where what is next to it does not go on with it; the
// hiragana of an announcement (次は…です) does not.
bool standsAlone(const QString& text, qsizetype from, qsizetype length)
{
    const auto goesOn = [&](qsizetype at) { return continuesAName(text, at) && !isHiraganaChar(text[at]); };
    return !goesOn(from - 1) && !goesOn(from + length);
}

bool holdsABracket(const QString& text)
{
    static const QString kBrackets = QStringLiteral("()（）[]［］〔〕【】");
    return std::ranges::any_of(text, [](QChar c) { return kBrackets.contains(c); });
}

} // namespace

QList<std::pair<QString, QString>> ReadingTable::split(const QString& text, Keys keys) const
{
    QList<std::pair<QString, QString>> pieces;
    QString plain;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto match = std::ranges::find_if(entries_, [&](const Entry& entry) {
            return (keys == Keys::All || holdsABracket(entry.text)) &&
                   QStringView(text).mid(i).startsWith(entry.text) &&
                   (!entry.wholeName || standsAlone(text, i, entry.text.size()));
        });
        if (match == entries_.end()) {
            plain += text[i++];
            continue;
        }
        if (!plain.isEmpty())
            pieces.append({std::exchange(plain, QString()), QString()});
        pieces.append({match->text, match->reading});
        i += match->text.size();
    }
    if (!plain.isEmpty())
        pieces.append({plain, QString()});
    return pieces;
}

QString numberReading(QStringView digits)
{
    static const std::array<const char16_t*, 4> kUnits = {u"", u"マン", u"オク", u"チョウ"};
    constexpr qsizetype kNameableDigits = 16;
    // Sixteen digits make four groups of four, as many as kUnits can name, and their value fits a
    // qint64. The size test comes before front(), so an empty view is not touched, and a single 0
    // is not taken for a leading zero.
    if (digits.size() > kNameableDigits || (digits.size() > 1 && narrowed(digits.front()) == u'0'))
        return digitByDigit(digits);
    qint64 value = 0;
    for (const QChar c : digits)
        value = value * 10 + narrowed(c).digitValue();
    // A zero has no group to name, so the loop below would leave the reading empty. An empty view
    // also ends here and reads ゼロ.
    if (value == 0)
        return digitName(0);
    QString out;
    // Goes from the highest group down: 120034 is 12 and 34, ジュウニマンサンジュウヨン. An empty group also
    // drops its unit, so 100000005 is イチオクゴ with no マン.
    for (int unit = static_cast<int>(kUnits.size()) - 1; unit >= 0; --unit) {
        qint64 scale = 1;
        for (int k = 0; k < unit; ++k)
            scale *= 10000;
        const int group = static_cast<int>(value / scale % 10000);
        if (group != 0)
            out += groupReading(group) + QString::fromUtf16(kUnits.at(static_cast<size_t>(unit)));
    }
    return out;
}

QString normalizedReading(QStringView reading)
{
    static const QString kORow = QStringLiteral("オォコゴソゾトドノホボポモヨョロ");
    static const QString kURow = QStringLiteral("ウゥクグスズツヌフブプムユュル");
    static const QString kERow = QStringLiteral("エェケゲセゼテデネヘベペメレヱ");
    // kFrom and kTo pair up by index.
    static const QString kFrom = QStringLiteral("ヂヅヲヶヵ");
    static const QString kTo = QStringLiteral("ジズオケカ");
    QString out;
    // NFKC runs before anything else, so that ﾊﾞ arrives as the single kana バ and is compared as
    // such.
    for (QChar c : toKatakana(reading.toString().normalized(QString::NormalizationForm_KC))) {
        if (!isKatakana(c))
            continue;
        // Replaced before the test for long vowels, so ヲ counts as オ there: コヲ becomes コー.
        if (const qsizetype k = kFrom.indexOf(c); k >= 0)
            c = kTo[k];
        // Looks at the output, not the input: once ー is written, a further vowel no longer
        // lengthens, so コウウ becomes コーウ. At the start the null character is in none of the rows,
        // and a leading ウ stays.
        const QChar last = out.isEmpty() ? QChar() : out.back();
        // トウキョウ becomes トーキョー; the small ョ belongs to the o-row here because it carries the vowel
        // of its syllable.
        const bool lengthens = (c == u'ウ' && (kORow.contains(last) || kURow.contains(last))) ||
                               (c == u'オ' && kORow.contains(last)) || (c == u'イ' && kERow.contains(last));
        out += lengthens ? QChar(u'ー') : c;
    }
    return out;
}

QString katakanaReading(QStringView reading)
{
    return toKatakana(reading);
}

namespace {

// The file as the build made it: of the size and SHA-256 that the build
// recorded beside it. MeCab trusts the dictionary it maps and dies on a
// damaged one.
bool matchesItsRecord(const QString& dictionary)
{
    QFile record(dictionary + QStringLiteral(".sum"));
    QFile file(dictionary);
    if (!record.open(QIODevice::ReadOnly) || !file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> fields = record.readLine().trimmed().split(' ');
    if (fields.size() != 2 || fields[0].toLongLong() != file.size())
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) && hash.result().toHex() == fields[1].toLower();
}

// Each of the build's place-name dictionaries, beside the program or in the
// build tree, that is as the build made it.
QStringList checkedPlaceDictionaries()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QStringList out;
    for (const QString& name : {QStringLiteral("places.dic"), QStringLiteral("places-skk.dic")}) {
        for (const QString& candidate : {programFolder.filePath(QStringLiteral(FARE_DATA_FROM_BIN "/") + name),
                                         QDir(QStringLiteral(FARE_READING_DICTIONARY_FOLDER)).filePath(name)}) {
            if (!QFileInfo(candidate).isFile())
                continue;
            if (matchesItsRecord(candidate))
                out << candidate;
            else
                qCWarning(lcSpeech,
                          "the place-name dictionary %s is not the one the build made (its size or hash "
                          "differs from %s.sum); reading without it",
                          qUtf8Printable(candidate), qUtf8Printable(QFileInfo(candidate).fileName()));
            break;
        }
    }
    return out;
}

} // namespace

QStringList JapaneseReader::placeDictionaries()
{
    // Checked once: the files are large, and they do not change while the program runs.
    static const QStringList dictionaries = checkedPlaceDictionaries();
    return dictionaries;
}

JapaneseReader::JapaneseReader(std::unique_ptr<MecabTagger> tagger) : tagger_(std::move(tagger)) {}

JapaneseReader::~JapaneseReader() = default;

std::unique_ptr<JapaneseReader> JapaneseReader::open(const QString& dictionary)
{
    std::unique_ptr<MecabTagger> tagger = MecabTagger::open(dictionary, placeDictionaries());
    if (!tagger)
        return nullptr;
    return std::unique_ptr<JapaneseReader>(new JapaneseReader(std::move(tagger)));
}

JapaneseReading JapaneseReader::read(const QString& text) const
{
    JapaneseReading out;
    // A name as written, brackets and all, before the name without them.
    for (const auto& [written, writtenReading] : readings_.split(text, ReadingTable::Keys::WithBrackets)) {
        if (!writtenReading.isEmpty()) {
            out.kana += writtenReading;
            continue;
        }
        for (const auto& [piece, tableReading] : readings_.split(withoutBrackets(written))) {
            if (tableReading.isEmpty())
                appendParsed(dictionaryForms(widenedKana(piece)), out);
            else
                out.kana += tableReading;
        }
    }
    out.kana = withoutExtraPauses(out.kana);
    return out;
}

// Digits are read as whole numbers here: the dictionary knows each full-width
// digit as a word of its own and would read 12 as イチニ. A number before a
// counter, in digits or kanji, is read with the counter.
void JapaneseReader::appendParsed(const QString& text, JapaneseReading& out) const
{
    QString words;
    bool afterNumber = false;
    // Called before a number is added, so that the words in front of it are read first. Each flush
    // also clears afterNumber, even when no words wait, so the flag reaches only the words
    // directly behind a counter.
    const auto flushWords = [&] {
        appendWords(std::exchange(words, QString()), std::exchange(afterNumber, false), out);
    };
    qsizetype i = 0;
    while (i < text.size()) {
        // Fixes the kind of the run: 2千 is taken as the digit 2 and then the numeral 千.
        const bool digits = isDigit(text[i]);
        if (!digits && !isKanjiNumeral(text[i])) {
            words += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && (digits ? isDigit(text[end]) : isKanjiNumeral(text[end])))
            ++end;
        const QStringView number = QStringView(text).mid(i, end - i);
        const Counter* counter = counterAt(QStringView(text).mid(end));
        if (counter) {
            flushWords();
            // A kanji numeral goes through decimal text so that both spellings share
            // numberReading(): 二十三条 becomes 23 and then ニジュウサンジョー.
            out.kana +=
                counted(digits ? numberReading(number) : numberReading(QString::number(kanjiNumber(number))), *counter);
            end += static_cast<qsizetype>(counter->text.size());
            afterNumber = true;
        } else if (!digits) {
            // Without a counter a kanji numeral may be part of a name, such as 三重, so it stays
            // among the words for the dictionary.
            words += number;
        } else if (isDecimalPoint(text, end)) {
            // 3.14 is サンテンイチヨン: the fraction digit by digit.
            flushWords();
            qsizetype fractionEnd = end + 1;
            while (fractionEnd < text.size() && isDigit(text[fractionEnd]))
                ++fractionEnd;
            out.kana += numberReading(number) + QStringLiteral("テン") +
                        digitByDigit(QStringView(text).mid(end + 1, fractionEnd - end - 1));
            end = fractionEnd;
        } else {
            // afterNumber stays false after a plain number, so the next word is read as if nothing
            // stood before it.
            flushWords();
            out.kana += numberReading(number);
        }
        i = end;
    }
    flushWords();
}

namespace {

struct Word {
    QString surface;
    QString partOfSpeech;
    QString pronunciation; // empty when the dictionary has none
};

// Null stands for a missing neighbour and is no noun, so callers pass both neighbours unchecked.
// Prefixes (接頭詞) count as nouns.
bool isNoun(const Word* word)
{
    return word && (word->partOfSpeech == u"名詞" || word->partOfSpeech == u"接頭詞");
}

// The readings that a word takes in a stop name or an announcement, where
// the dictionary's reading is that of the word on its own.
QString announcedReading(const Word& word, const Word* before, const Word* after)
{
    const QString& surface = word.surface;
    // The noun 降り after お is the New Year's rain, オフリ, to the dictionary.
    if (surface == u"降り" && before && before->surface == u"お")
        return QStringLiteral("オリ");
    if (surface == u"橋")
        return isNoun(before) ? QStringLiteral("バシ") : QStringLiteral("ハシ");
    if (surface == u"方" && before && before->surface == u"の")
        return QStringLiteral("カタ");
    if (surface == u"ヶ")
        return QStringLiteral("ガ");
    if (surface == u"上" && !isNoun(before) && isNoun(after))
        return QStringLiteral("カミ");
    if (surface == u"下" && !isNoun(before) && isNoun(after))
        return QStringLiteral("シモ");
    // A name's first 下 is シモ, as in the words the dictionary joins it to (下石 サガリイシ).
    if (!before && surface.startsWith(u'下') && word.pronunciation.startsWith(u"サガリ"))
        return QStringLiteral("シモ") + word.pronunciation.mid(3);
    if (surface == u"上" && isNoun(before) && !after)
        return QStringLiteral("カミ");
    if (surface == u"下" && isNoun(before))
        return QStringLiteral("シタ");
    if (!isNoun(before))
        return word.pronunciation;
    if (surface == u"前")
        return QStringLiteral("マエ");
    if (surface == u"入口")
        return QStringLiteral("イリグチ");
    if (surface == u"口")
        return QStringLiteral("グチ");
    if (surface == u"通" || surface == u"通り")
        return QStringLiteral("ドオリ");
    return word.pronunciation;
}

} // namespace

// MeCab takes a run of kanji it does not know for one unknown word, which
// no dictionary reads: each of them alone is read from the kanji's own reading.
void JapaneseReader::appendOneByOne(const QString& text, JapaneseReading& out) const
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        appendWords(text.mid(i, length), false, out);
        i += length - 1;
    }
}

void JapaneseReader::appendWords(const QString& text, bool afterNumber, JapaneseReading& out) const
{
    if (text.isEmpty())
        return;
    std::vector<Word> words;
    for (const MecabTagger::Word& parsed : tagger_->parse(text)) {
        const QStringList& features = parsed.features;
        // The dictionary "pronounces" a symbol as the symbol itself.
        const bool pronounced =
            features.size() > kPronunciationField && features[kPronunciationField] != u"*" && features[0] != u"記号";
        words.push_back({parsed.surface, features[0], pronounced ? features[kPronunciationField] : QString()});
    }
    // A number with its counter ends a noun: 1条通 is a road, ドオリ.
    const Word number = {QString(), QStringLiteral("名詞"), QString()};
    for (size_t i = 0; i < words.size(); ++i) {
        const Word* before = i > 0 ? &words[i - 1] : afterNumber ? &number : nullptr;
        const Word* after = i + 1 < words.size() ? &words[i + 1] : nullptr;
        if (words[i].pronunciation.isEmpty() && words[i].surface.toUcs4().size() > 1)
            appendOneByOne(words[i].surface, out);
        else if (words[i].pronunciation.isEmpty())
            appendUnknownWord(words[i].surface, out);
        else
            out.kana += announcedReading(words[i], before, after);
    }
}
