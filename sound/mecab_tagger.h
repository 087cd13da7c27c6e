// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct mecab_t;

// A MeCab tagger; MeCab itself is opened with the first. Its source is the
// one file that includes MeCab's header, and a build without speech has
// sound/without_speech.cpp in its place.
class MecabTagger {
public:
    struct Word {
        QString surface;
        QStringList features;
    };

    // Null when MeCab cannot be opened or cannot start with `dictionary`. A
    // place-name dictionary that will not load is left out, which is said.
    static std::unique_ptr<MecabTagger> open(const QString& dictionary, const QStringList& placeDictionaries);
    ~MecabTagger();
    MecabTagger(const MecabTagger&) = delete;
    MecabTagger& operator=(const MecabTagger&) = delete;

    // The words of `text` as the dictionaries cut it, each with its features.
    std::vector<Word> parse(const QString& text) const;

private:
    explicit MecabTagger(mecab_t* tagger) : tagger_(tagger) {}

    mecab_t* tagger_;
};
