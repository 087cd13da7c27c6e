// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/buttons/caption_words.h"

#include <QFontMetrics>

#include <array>

namespace {

// Words of the program's captions that a line must not split; elsewhere a
// Japanese caption may break between any two characters.
constexpr std::array kWords = {u"整理券", u"番号", u"表示", u"運賃", u"放送",     u"データ",     u"デジタル", u"部品",
                               u"情報",   u"数字", u"停名", u"設定", u"サウンド", u"プレビュー", u"パネル"};

QString keepingWordsWhole(const QString& caption)
{
    static constexpr QChar kWordJoiner(0x2060);
    QString joined = caption;
    for (const char16_t* word : kWords) {
        const QString plain = QString::fromUtf16(word);
        QString held;
        for (const QChar c : plain)
            held += held.isEmpty() ? QString(c) : QString(kWordJoiner) + c;
        joined.replace(plain, held);
    }
    return joined;
}

} // namespace

QString captionKeepingWords(const QFontMetrics& metrics, const QRect& area, int flags, const QString& caption)
{
    const QString whole = keepingWordsWhole(caption);
    // A caption on one line breaks nowhere: it is drawn as it is, and laid
    // out once.
    if (whole == caption || metrics.horizontalAdvance(caption) <= area.width())
        return caption;
    return metrics.boundingRect(area, flags, whole).width() <= area.width() ? whole : caption;
}
