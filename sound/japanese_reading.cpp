#include "sound/japanese_reading.h"

#include "sound/mecab_tagger.h"

#include "core/csv_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kMaxTableBytes = 1024 * 1024;
// The pronunciation among the comma-separated features of an IPA dictionary word.
constexpr int kPronunciationField = 8;

// Symbols, brackets and spaces are not read; they become a short pause.
constexpr char16_t kPause = u'、';

constexpr char16_t kHiraganaFirst = u'ぁ';
constexpr char16_t kHiraganaLast = u'ゖ';
constexpr char16_t kKanaOffset = u'ァ' - u'ぁ';

QString toKatakana(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += c >= QChar(kHiraganaFirst) && c <= QChar(kHiraganaLast) ? QChar(c.unicode() + kKanaOffset) : c;
    return out;
}

bool isKatakana(QChar c)
{
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー' || c == u'ヽ' || c == u'ヾ';
}

// ASCII and full-width forms alike.
QChar narrowed(QChar c)
{
    return c >= u'！' && c <= u'～' ? QChar(c.unicode() - (u'！' - u'!')) : c;
}

bool isDigit(QChar c)
{
    const QChar n = narrowed(c);
    return n >= u'0' && n <= u'9';
}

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

QString digitName(int digit)
{
    return QString::fromUtf16(kDigitNames.at(static_cast<size_t>(digit)));
}

// 1 to 9999, with the sound changes of 300, 600, 800, 3000 and 8000.
QString groupReading(int value)
{
    static const std::array<std::array<const char16_t*, 10>, 3> kPlaces = {{
        {u"", u"セン", u"ニセン", u"サンゼン", u"ヨンセン", u"ゴセン", u"ロクセン", u"ナナセン", u"ハッセン",
         u"キュウセン"},
        {u"", u"ヒャク", u"ニヒャク", u"サンビャク", u"ヨンヒャク", u"ゴヒャク", u"ロッピャク", u"ナナヒャク",
         u"ハッピャク", u"キュウヒャク"},
        {u"", u"ジュウ", u"ニジュウ", u"サンジュウ", u"ヨンジュウ", u"ゴジュウ", u"ロクジュウ", u"ナナジュウ",
         u"ハチジュウ", u"キュウジュウ"},
    }};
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
        const qsizetype length = c.isHighSurrogate() && i + 1 < surface.size() ? 2 : 1;
        const QStringView character = surface.mid(i, length);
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
    return at + 1 < text.size() && (text[at] == u'.' || text[at] == u'．') && isDigit(text[at + 1]);
}

// One pause where symbols and spaces stood side by side, none at the start
// or beside a full stop.
QString withoutExtraPauses(const QString& reading)
{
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

constexpr std::u16string_view kKanjiDigits = u"〇一二三四五六七八九";

bool isKanjiNumeral(QChar c)
{
    return kKanjiDigits.find(c.unicode()) != std::u16string_view::npos || c == u'十' || c == u'百' || c == u'千';
}

// 二十三 as 23, 十 as 10, 一〇 as 10.
qint64 kanjiNumber(QStringView numeral)
{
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
};

constexpr std::array<Counter, 7> kCounters = {{
    {u"丁目", u"チョーメ", true, false},
    {u"番地", u"バンチ", false, false},
    {u"号", u"ゴー", false, false},
    {u"条", u"ジョー", false, false},
    {u"線", u"セン", true, false},
    {u"区", u"ク", true, true},
    {u"丁", u"チョー", true, false},
}};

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

} // namespace

ReadingTable ReadingTable::fromFile(const QString& file)
{
    // Only a regular file: a pipe would block the reset in open().
    QFile source(file);
    if (!QFileInfo(file).isFile() || !source.open(QIODevice::ReadOnly) || source.size() > kMaxTableBytes)
        return {};
    return fromText(QString::fromUtf8(source.read(kMaxTableBytes)));
}

ReadingTable ReadingTable::fromText(QStringView text)
{
    ReadingTable table;
    const CsvReader::RowSink add = [&table](const CsvRow& row) {
        if (row.fields.size() < 2)
            return;
        const QString word = row.fields[0].trimmed();
        const QString reading = toKatakana(QStringView(row.fields[1]).trimmed());
        if (!word.isEmpty() && !reading.isEmpty())
            table.entries_.append({word, reading});
    };
    CsvReader lines(CsvDialect::Unquoted);
    lines.read(text, add);
    lines.finish(add);
    std::ranges::stable_sort(table.entries_, std::greater<>(), [](const auto& entry) { return entry.first.size(); });
    return table;
}

QList<std::pair<QString, QString>> ReadingTable::split(const QString& text) const
{
    QList<std::pair<QString, QString>> pieces;
    QString plain;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto match = std::ranges::find_if(
            entries_, [&](const auto& entry) { return QStringView(text).mid(i).startsWith(entry.first); });
        if (match == entries_.end()) {
            plain += text[i++];
            continue;
        }
        if (!plain.isEmpty())
            pieces.append({std::exchange(plain, QString()), QString()});
        pieces.append(*match);
        i += match->first.size();
    }
    if (!plain.isEmpty())
        pieces.append({plain, QString()});
    return pieces;
}

QString numberReading(QStringView digits)
{
    static const std::array<const char16_t*, 4> kUnits = {u"", u"マン", u"オク", u"チョウ"};
    constexpr qsizetype kNameableDigits = 16;
    if (digits.size() > kNameableDigits || (digits.size() > 1 && narrowed(digits.front()) == u'0'))
        return digitByDigit(digits);
    qint64 value = 0;
    for (const QChar c : digits)
        value = value * 10 + narrowed(c).digitValue();
    if (value == 0)
        return digitName(0);
    QString out;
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
    static const QString kFrom = QStringLiteral("ヂヅヲヶヵ");
    static const QString kTo = QStringLiteral("ジズオケカ");
    QString out;
    for (QChar c : toKatakana(reading.toString().normalized(QString::NormalizationForm_KC))) {
        if (!isKatakana(c))
            continue;
        if (const qsizetype k = kFrom.indexOf(c); k >= 0)
            c = kTo[k];
        const QChar last = out.isEmpty() ? QChar() : out.back();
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

QString JapaneseReader::placeDictionary()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {programFolder.filePath(QStringLiteral(FARE_READING_DICTIONARY_FROM_BIN)),
                                     QStringLiteral(FARE_READING_DICTIONARY_BUILT)}) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

JapaneseReader::JapaneseReader(std::unique_ptr<MecabTagger> tagger) : tagger_(std::move(tagger)) {}

JapaneseReader::~JapaneseReader() = default;

std::unique_ptr<JapaneseReader> JapaneseReader::open(const QString& dictionary)
{
    std::unique_ptr<MecabTagger> tagger = MecabTagger::open(dictionary, placeDictionary());
    if (!tagger)
        return nullptr;
    return std::unique_ptr<JapaneseReader>(new JapaneseReader(std::move(tagger)));
}

JapaneseReading JapaneseReader::read(const QString& text) const
{
    JapaneseReading out;
    for (const auto& [piece, tableReading] : readings_.split(withoutBrackets(text))) {
        if (tableReading.isEmpty())
            appendParsed(widenedKana(piece), out);
        else
            out.kana += tableReading;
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
    const auto flushWords = [&] {
        appendWords(std::exchange(words, QString()), std::exchange(afterNumber, false), out);
    };
    qsizetype i = 0;
    while (i < text.size()) {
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
            out.kana +=
                counted(digits ? numberReading(number) : numberReading(QString::number(kanjiNumber(number))), *counter);
            end += static_cast<qsizetype>(counter->text.size());
            afterNumber = true;
        } else if (!digits) {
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
        if (words[i].pronunciation.isEmpty())
            appendUnknownWord(words[i].surface, out);
        else
            out.kana += announcedReading(words[i], before, after);
    }
}
