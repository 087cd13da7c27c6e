#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace MeCab {
class Tagger;
}

// The user's readings of words that the dictionary reads wrongly: a UTF-8
// CSV file of lines "word,reading", the reading in kana.
class ReadingTable {
public:
    ReadingTable() = default;
    // The table of `file`; empty when there is no such file or it is too
    // large to be a table. Lines without both fields are skipped.
    static ReadingTable fromFile(const QString& file);
    static ReadingTable fromText(QStringView text);

    bool isEmpty() const { return entries_.isEmpty(); }

    // `text` cut into pieces, each with the table's reading of it in
    // katakana, or an empty reading where the table has none.
    QList<std::pair<QString, QString>> split(const QString& text) const;

private:
    // Longest words first, so that the longest match wins.
    QList<std::pair<QString, QString>> entries_;
};

// The katakana reading of a decimal number, such as 12 ジュウニ; a number
// written with leading zeros or too long to name is read digit by digit.
QString numberReading(QStringView digits);

// The katakana that a synthesizer speaks for a Japanese text: every word
// as the IPA dictionary pronounces it (so the particle は is ワ), digits as
// numbers, Latin letters by their names, punctuation as pauses.
class JapaneseReader {
public:
    static constexpr const char* kDictionary = "/var/lib/mecab/dic/ipadic-utf8";

    // Null when MeCab or its dictionary cannot be opened.
    static std::unique_ptr<JapaneseReader> open(const QString& dictionary = QString::fromLatin1(kDictionary));
    ~JapaneseReader();

    void setReadings(ReadingTable table) { readings_ = std::move(table); }
    QString reading(const QString& text) const;

private:
    explicit JapaneseReader(MeCab::Tagger* tagger) : tagger_(tagger) {}
    void appendParsed(const QString& text, QString& out) const;
    void appendWords(const QString& text, QString& out) const;

    MeCab::Tagger* tagger_;
    ReadingTable readings_;
};
