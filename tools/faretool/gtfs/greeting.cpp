// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/gtfs/greeting.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

const QString kVia = QStringLiteral("経由");

// A piece of a headsign: the text outside brackets, or one bracket's content.
struct Piece {
    QString text;
    bool bracketed = false;
};

// 駒形駅北口ゆき（境橋 経由） as 駒形駅北口ゆき and 境橋 経由; a bracket inside
// a bracket belongs to the outer one, and one never closed runs to the end.
std::vector<Piece> piecesOf(const QString& headsign)
{
    static const QString kOpening = QStringLiteral("(（[［〔【");
    static const QString kClosing = QStringLiteral(")）]］〕】");
    std::vector<Piece> pieces;
    QString current;
    int depth = 0;
    const auto finish = [&](bool bracketed) {
        if (const QString text = current.trimmed(); !text.isEmpty())
            pieces.push_back({text, bracketed});
        current.clear();
    };
    for (const QChar c : headsign) {
        if (kOpening.contains(c) && depth++ == 0) {
            finish(false);
            continue;
        }
        if (kClosing.contains(c) && depth > 0 && --depth == 0) {
            finish(true);
            continue;
        }
        current += c;
    }
    finish(depth > 0);
    return pieces;
}

// A loop is named for what it is, not for where it ends: 市内循環, 右回り, オレンジコース.
bool namesALoop(const QString& text)
{
    for (const char16_t* suffix : {u"循環", u"循環線", u"回り", u"コース"}) {
        if (text.endsWith(QStringView(suffix)))
            return true;
    }
    return false;
}

// The destination without the 行き that the greeting says itself.
QString withoutGoing(const QString& text)
{
    for (const char16_t* suffix : {u"行き", u"ゆき", u"行"}) {
        if (text.endsWith(QStringView(suffix)))
            return text.chopped(QStringView(suffix).size()).trimmed();
    }
    return text;
}

// A long name that says where a route runs (古刹回廊発 塩山駅方面行き(…)) is no
// name to greet with.
bool readsAsName(const QString& longName)
{
    constexpr qsizetype kLongest = 20;
    static const QString kNotInAName = QStringLiteral("()（）[]［］〔〕【】→←⇔〜～:：");
    if (longName.isEmpty() || longName.size() > kLongest || longName.contains(u"発") || longName.contains(u"行"))
        return false;
    return std::none_of(longName.begin(), longName.end(), [](QChar c) { return kNotInAName.contains(c); });
}

struct Parts {
    QString via;       // 境橋・朝倉団地経由、 or empty
    QStringList names; // the destination or the loop's names, in the headsign's order
    bool loop = false;
};

Parts partsOf(const QString& headsign)
{
    Parts parts;
    for (const Piece& piece : piecesOf(headsign)) {
        if (piece.text.endsWith(kVia)) {
            if (const QString via = piece.text.chopped(kVia.size()).trimmed(); !via.isEmpty())
                parts.via += via + kVia + u'、';
            continue;
        }
        const QString name = piece.bracketed ? piece.text : withoutGoing(piece.text);
        const bool loop = namesALoop(name);
        // Other bracketed parts (急行, 平日のみ) qualify the trip and are not said.
        if (piece.bracketed && !loop)
            continue;
        parts.loop = parts.loop || loop;
        if (!name.isEmpty())
            parts.names << name;
    }
    return parts;
}

} // namespace

QString greetingOf(const GreetingSource& source)
{
    const Parts parts = partsOf(source.headsign.trimmed());
    QString bus;
    if (parts.loop)
        bus = parts.names.join(u'、');
    else if (!parts.names.isEmpty())
        bus = parts.names.join(u' ') + QStringLiteral("ゆき");
    else if (source.circular && readsAsName(source.routeLongName))
        bus = source.routeLongName;
    else
        bus = source.lastStop + QStringLiteral("ゆき");
    return QStringLiteral("ご乗車ありがとうございます。このバスは、%1%2です。").arg(parts.via, bus);
}
