#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct mecab_t;

// MeCab with the IPA dictionary, opened with the first tagger. The one file
// that includes MeCab's header is its source, which a build without speech
// leaves out (sound/without_speech.cpp).
class MecabTagger {
public:
    struct Word {
        QString surface;
        QStringList features;
    };

    // Null when MeCab cannot be opened or cannot start with `dictionary`. A
    // place-name dictionary that will not load is left out, which is said.
    static std::unique_ptr<MecabTagger> open(const QString& dictionary, const QString& placeDictionary);
    ~MecabTagger();
    MecabTagger(const MecabTagger&) = delete;
    MecabTagger& operator=(const MecabTagger&) = delete;

    // The words of `text` as the dictionaries cut it, each with its features.
    std::vector<Word> parse(const QString& text) const;

private:
    explicit MecabTagger(mecab_t* tagger) : tagger_(tagger) {}

    mecab_t* tagger_;
};
