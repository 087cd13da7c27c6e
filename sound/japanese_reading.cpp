#include "sound/japanese_reading.h"

#include "core/log_categories.h"

#include <mecab.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>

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
QString unknownWordReading(QStringView surface)
{
    QString out;
    qsizetype i = 0;
    while (i < surface.size()) {
        const QChar c = surface[i];
        if (isDigit(c)) {
            qsizetype end = i;
            while (end < surface.size() && isDigit(surface[end]))
                ++end;
            out += numberReading(surface.mid(i, end - i));
            i = end;
            continue;
        }
        if (isLatin(c))
            out += QString::fromUtf16(kLetterNames.at(static_cast<size_t>(narrowed(c).toUpper().unicode() - u'A')));
        else if (isKatakana(toKatakana(QStringView(&c, 1)).front()))
            out += toKatakana(QStringView(&c, 1));
        else if (c == u'。' || c == u'．' || c == u'！' || c == u'？' || c == u'.' || c == u'!' || c == u'?')
            out += u'。';
        else
            out += kPause;
        ++i;
    }
    return out;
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
    for (const QStringView line : text.split(u'\n')) {
        const QList<QStringView> fields = line.split(u',');
        if (fields.size() < 2)
            continue;
        const QString word = fields[0].trimmed().toString();
        const QString reading = toKatakana(fields[1].trimmed());
        if (!word.isEmpty() && !reading.isEmpty())
            table.entries_.append({word, reading});
    }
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

std::unique_ptr<JapaneseReader> JapaneseReader::open(const QString& dictionary)
{
    const QByteArray arguments = "-d " + QFile::encodeName(dictionary);
    MeCab::Tagger* tagger = MeCab::createTagger(arguments.constData());
    if (!tagger) {
        const char* why = MeCab::getTaggerError();
        const bool told = why != nullptr && *why != '\0';
        qCWarning(lcSpeech, "MeCab cannot start with %s%s%s", arguments.constData(), told ? ": " : "", told ? why : "");
        return nullptr;
    }
    return std::unique_ptr<JapaneseReader>(new JapaneseReader(tagger));
}

JapaneseReader::~JapaneseReader()
{
    delete tagger_;
}

QString JapaneseReader::reading(const QString& text) const
{
    QString out;
    for (const auto& [piece, tableReading] : readings_.split(text)) {
        if (tableReading.isEmpty())
            appendParsed(widenedKana(piece), out);
        else
            out += tableReading;
    }
    return withoutExtraPauses(out);
}

// Digits are read as whole numbers here: the dictionary knows each full-width
// digit as a word of its own and would read 12 as イチニ.
void JapaneseReader::appendParsed(const QString& text, QString& out) const
{
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        const bool digits = isDigit(text[i]);
        while (end < text.size() && isDigit(text[end]) == digits)
            ++end;
        const QString run = text.mid(i, end - i);
        if (!digits) {
            appendWords(run, out);
        } else if (isDecimalPoint(text, end)) {
            // 3.14 is サンテンイチヨン: the fraction digit by digit.
            qsizetype fractionEnd = end + 1;
            while (fractionEnd < text.size() && isDigit(text[fractionEnd]))
                ++fractionEnd;
            out += numberReading(run) + QStringLiteral("テン") +
                   digitByDigit(QStringView(text).mid(end + 1, fractionEnd - end - 1));
            end = fractionEnd;
        } else {
            out += numberReading(run);
        }
        i = end;
    }
}

void JapaneseReader::appendWords(const QString& text, QString& out) const
{
    const QByteArray utf8 = text.toUtf8();
    for (const MeCab::Node* node = tagger_->parseToNode(utf8.constData(), utf8.size()); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        const QString surface = QString::fromUtf8(node->surface, node->length);
        const QStringList features = QString::fromUtf8(node->feature).split(u',');
        // The dictionary "pronounces" a symbol as the symbol itself.
        const bool pronounced =
            features.size() > kPronunciationField && features[kPronunciationField] != u"*" && features[0] != u"記号";
        out += pronounced ? features[kPronunciationField] : unknownWordReading(surface);
    }
}
