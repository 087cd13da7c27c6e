// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mecab_tagger.h"

#include "core/lazy_library.h"
#include "core/log_categories.h"

#include <mecab.h>

#include <QFile>
#include <QList>

namespace {

// The part of MeCab that the reader uses, opened with the first reader.
struct Mecab {
    decltype(&mecab_new) create;
    decltype(&mecab_strerror) error;
    decltype(&mecab_sparse_tonode2) parse;
    decltype(&mecab_destroy) destroy;
};

// Null when MeCab cannot be opened, which is said once.
const Mecab* mecab()
{
    return LazyLibrary::openOnce<Mecab>(FARE_MECAB_LIBRARY, lcSpeech, "no Japanese reading",
                                        [](LazyLibrary& library, Mecab& api) {
                                            library.resolve(api.create, "mecab_new");
                                            library.resolve(api.error, "mecab_strerror");
                                            library.resolve(api.parse, "mecab_sparse_tonode2");
                                            library.resolve(api.destroy, "mecab_destroy");
                                        });
}

// Arguments as a vector, not one string that MeCab would cut at spaces.
mecab_t* createTagger(const QString& dictionary, const QString& userDictionary)
{
    QList<QByteArray> arguments = {"mecab", "-d", QFile::encodeName(dictionary)};
    if (!userDictionary.isEmpty())
        arguments << "-u" << QFile::encodeName(userDictionary);
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    return mecab()->create(static_cast<int>(argv.size()), argv.data());
}

} // namespace

std::unique_ptr<MecabTagger> MecabTagger::open(const QString& dictionary, const QStringList& placeDictionaries)
{
    if (!mecab())
        return nullptr;
    // A place-name dictionary that will not load (made for another system
    // dictionary) costs the names it holds, not the speech.
    // MeCab takes several user dictionaries as one list with commas.
    const QString placeDictionary = placeDictionaries.join(u',');
    mecab_t* tagger = createTagger(dictionary, placeDictionary);
    if (!tagger) {
        tagger = createTagger(dictionary, QString());
        if (tagger)
            qCWarning(lcSpeech, "MeCab cannot load the place-name dictionaries %s; reading without them",
                      qUtf8Printable(placeDictionary));
    }
    if (!tagger) {
        const char* why = mecab()->error(nullptr);
        qCWarning(lcSpeech, "MeCab cannot start with the dictionary %s: %s", qUtf8Printable(dictionary),
                  why != nullptr ? why : "");
        return nullptr;
    }
    return std::unique_ptr<MecabTagger>(new MecabTagger(tagger));
}

MecabTagger::~MecabTagger()
{
    mecab()->destroy(tagger_);
}

std::vector<MecabTagger::Word> MecabTagger::parse(const QString& text) const
{
    std::vector<Word> words;
    const QByteArray utf8 = text.toUtf8();
    for (const mecab_node_t* node = mecab()->parse(tagger_, utf8.constData(), utf8.size()); node; node = node->next) {
        if (node->stat != MECAB_BOS_NODE && node->stat != MECAB_EOS_NODE)
            words.push_back({QString::fromUtf8(node->surface, static_cast<qsizetype>(node->length)),
                             QString::fromUtf8(node->feature).split(u',')});
    }
    return words;
}
