// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class MecabTagger;

// Readings of words and names that the dictionary reads wrongly: a UTF-8 or
// code page 932 CSV file of lines "word,reading", the reading in kana, cut
// at every comma: the table quotes nothing. A word's reading applies wherever
// the word stands; that of a line "name,reading,name" (as the GTFS import
// writes them) only where the name stands whole, as the text or between the
// words of an announcement, not inside a longer name (原 not in 大原).
class ReadingTable {
public:
    // Which names split() looks for: all, or only those that hold a bracket.
    enum class Keys {
        All,
        WithBrackets,
    };

    ReadingTable() = default;
    // The table of `file`; empty when there is no such file or it is too
    // large to be a table or no text (both said). Lines without both fields are skipped.
    static ReadingTable fromFile(const QString& file);
    static ReadingTable fromText(QStringView text);

    bool isEmpty() const { return entries_.isEmpty(); }

    // `text` cut into pieces, each with the table's reading of it in
    // katakana, or an empty reading where the table has none.
    QList<std::pair<QString, QString>> split(const QString& text, Keys keys = Keys::All) const;

private:
    struct Entry {
        QString text;
        QString reading;
        bool wholeName;
    };
    // Longest names first, so that the longest match wins.
    QList<Entry> entries_;
};

// The katakana reading of a decimal number, such as 12 ジュウニ; a number
// written with leading zeros or too long to name is read digit by digit.
QString numberReading(QStringView digits);

// A reading as it is compared with a published one: hiragana and half-width
// kana as katakana, only katakana and ー kept, a long vowel written out (ウ
// after an o-row or u-row kana, オ after an o-row kana, イ after an e-row
// kana) as ー, and ヂ ヅ ヲ ヶ ヵ as ジ ズ オ ケ カ.
QString normalizedReading(QStringView reading);
// Hiragana as katakana, the rest as it stands.
QString katakanaReading(QStringView reading);

struct JapaneseReading {
    QString kana;
    // The characters that no dictionary could read, in the order met.
    QString unread;
};

// The katakana that a synthesizer speaks for a Japanese text: every word
// as the IPA dictionary pronounces it (so the particle は is ワ), with the
// place-name dictionary for names it lacks and the readings stop names take
// (橋 バシ, の方 ノカタ), numbers with counters as Japanese numbers (一丁目
// イッチョーメ), digits as numbers, Latin letters by their names, bracketed
// qualifiers left unsaid, punctuation as pauses.
class JapaneseReader {
public:
    static constexpr const char* kDictionary = "/var/lib/mecab/dic/ipadic-utf8";

    // Null when MeCab or its dictionary cannot be opened. The place-name
    // dictionary is used where one is installed or built.
    static std::unique_ptr<JapaneseReader> open(const QString& dictionary = QString::fromLatin1(kDictionary));
    ~JapaneseReader();

    // The place-name dictionaries found beside the program or in its build
    // tree; empty when there is none.
    static QStringList placeDictionaries();

    void setReadings(ReadingTable table) { readings_ = std::move(table); }
    JapaneseReading read(const QString& text) const;
    QString reading(const QString& text) const { return read(text).kana; }

private:
    explicit JapaneseReader(std::unique_ptr<MecabTagger> tagger);
    void appendParsed(const QString& text, JapaneseReading& out) const;
    void appendWords(const QString& text, bool afterNumber, JapaneseReading& out) const;
    void appendOneByOne(const QString& text, JapaneseReading& out) const;

    std::unique_ptr<MecabTagger> tagger_;
    ReadingTable readings_;
};
