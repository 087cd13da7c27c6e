// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/plugin_reader.h"

#include "ticket/placeholders.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFormatVersion = 1;
// Also bounds the company index of an item, which runs from 0 to 63.
constexpr int kMaxCompanies = 64;
constexpr int kMaxNameLength = 64;
constexpr int kMaxTextLength = 256;
constexpr int kMaxCommentLength = 4096;
constexpr int kMaxPixelSize = 500;
constexpr int kMaxLineWidth = 100;

// Thrown inside the reader only; the reader returns it as a PluginError.
struct Rejected {
    QString reason;
};

// Being noreturn, it may end a function that must return a value, as in align(). An empty where
// stands for the top of the document and adds no prefix.
[[noreturn]] void reject(const QString& where, const QString& what)
{
    throw Rejected{where.isEmpty() ? what : where % u": " % what};
}

// Builds the path shown in messages: "items[2]" and "color" give "items[2].color", and at the top
// level the key stands alone.
QString at(const QString& where, const QString& key)
{
    return where.isEmpty() ? key : where % u'.' % key;
}

// Rejects keys outside `allowed` and requires those in `required`.
void checkKeys(const QJsonObject& object, const QString& where, const QSet<QString>& allowed,
               const QStringList& required)
{
    // Unknown keys are looked for first, so a misspelt required key is reported as unknown rather
    // than as missing.
    for (const QString& key : object.keys()) {
        if (!allowed.contains(key))
            reject(where, QStringLiteral("unknown key \"%1\"").arg(key));
    }
    for (const QString& key : required) {
        if (!object.contains(key))
            reject(where, QStringLiteral("missing key \"%1\"").arg(key));
    }
}

// JSON has a single number type, read here as a double: 3.0 passes as 3, while 3.5, "3" and null
// are rejected. Both bounds are inclusive.
qint64 integer(const QJsonValue& value, const QString& where, qint64 low, qint64 high)
{
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || std::trunc(number) != number)
        reject(where, QStringLiteral("expected an integer"));
    // This must come before the cast, because converting a double that does not fit into qint64 is
    // undefined. 1e300 has no fraction and passes the test above, so it is stopped here.
    if (number < static_cast<double>(low) || number > static_cast<double>(high))
        reject(where, QStringLiteral("expected an integer from %1 to %2").arg(low).arg(high));
    return static_cast<qint64>(number);
}

// The fallback stands for an absent key only and is not checked against the range; a key that is
// present with null is an error.
int integer(const QJsonObject& object, const QString& where, const QString& key, int low, int high, int fallback)
{
    if (!object.contains(key))
        return fallback;
    return static_cast<int>(integer(object.value(key), at(where, key), low, high));
}

QString text(const QJsonValue& value, const QString& where, int maxLength)
{
    if (!value.isString())
        reject(where, QStringLiteral("expected a string"));
    const QString result = value.toString();
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    if (result.size() > maxLength)
        reject(where, QStringLiteral("longer than %1 characters").arg(maxLength));
    return result;
}

// Checks the placeholders while the plug-in is read, so a bad template is reported with its place
// in the document instead of at printing. The length limit applies to the template, not to the
// text after filling in.
QString templateText(const QJsonValue& value, const QString& where)
{
    const QString result = text(value, where, kMaxTextLength);
    if (const QString error = placeholderError(result); !error.isEmpty())
        reject(where, error);
    return result;
}

// Both sizes are inclusive. Passing the same number twice asks for an exact length and gets the
// shorter message.
QJsonArray array(const QJsonValue& value, const QString& where, qsizetype minSize, qsizetype maxSize)
{
    if (!value.isArray())
        reject(where, QStringLiteral("expected an array"));
    const QJsonArray result = value.toArray();
    if (result.size() < minSize || result.size() > maxSize)
        reject(where, minSize == maxSize ? QStringLiteral("expected %1 elements").arg(minSize)
                                         : QStringLiteral("expected %1 to %2 elements").arg(minSize).arg(maxSize));
    return result;
}

QJsonObject object(const QJsonValue& value, const QString& where)
{
    if (!value.isObject())
        reject(where, QStringLiteral("expected an object"));
    return value.toObject();
}

// The upper limit is the same for positions and sizes; only the lower one differs. The index goes
// into the message, as in "items[0].at[1]".
int coordinate(const QJsonArray& values, qsizetype index, const QString& where, int low)
{
    return static_cast<int>(
        integer(values.at(index), QStringLiteral("%1[%2]").arg(where).arg(index), low, kMaxTicketPixels));
}

QPoint point(const QJsonValue& value, const QString& where)
{
    const QJsonArray values = array(value, where, 2, 2);
    return {coordinate(values, 0, where, 0), coordinate(values, 1, where, 0)};
}

// Position and size, not two corners. x and y may be 0, but width and height start at 1, so an
// empty rectangle is rejected.
QRect rect(const QJsonValue& value, const QString& where)
{
    const QJsonArray values = array(value, where, 4, 4);
    return {coordinate(values, 0, where, 0), coordinate(values, 1, where, 0), coordinate(values, 2, where, 1),
            coordinate(values, 3, where, 1)};
}

QColor colour(const QJsonValue& value, const QString& where)
{
    // The limit of 7 is needed beside the pattern: $ also matches before a final newline, so
    // "#000000" followed by one would pass, but it is 8 characters long.
    const QString name = text(value, where, 7);
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    // QColor::fromString() would also take names such as "red"; the pattern keeps the format to
    // six hex digits.
    if (!hex.match(name).hasMatch())
        reject(where, QStringLiteral("expected a colour as \"#RRGGBB\""));
    return QColor::fromString(name);
}

QColor colour(const QJsonObject& item, const QString& where, const QString& key)
{
    return item.contains(key) ? colour(item.value(key), at(where, key)) : QColor(Qt::black);
}

// Keeps "not given" apart from black, which the colour() overload for keys uses as its default.
std::optional<QColor> optionalColour(const QJsonObject& item, const QString& where, const QString& key)
{
    if (!item.contains(key))
        return std::nullopt;
    return colour(item.value(key), at(where, key));
}

// An absent key means left. The comparison is exact, so "Left" is rejected.
TextAlign align(const QJsonObject& item, const QString& where)
{
    const QString name = item.contains(u"align"_s) ? text(item.value(u"align"_s), at(where, u"align"_s), kMaxNameLength)
                                                   : QStringLiteral("left");
    if (name == u"left")
        return TextAlign::Left;
    if (name == u"center")
        return TextAlign::Center;
    if (name == u"right")
        return TextAlign::Right;
    reject(at(where, QStringLiteral("align")), QStringLiteral("expected \"left\", \"center\" or \"right\""));
}

TextItem textItem(const QJsonObject& item, const QString& where)
{
    // "type" and "company" are read by ticketItem() but must be listed here too, or every item
    // would fail on its own type. The same holds for the other three shapes.
    checkKeys(item, where,
              {u"type"_s, u"company"_s, u"text"_s, u"at"_s, u"box"_s, u"font"_s, u"size"_s, u"weight"_s, u"align"_s,
               u"color"_s},
              {u"text"_s});
    // Equal means both or neither is there, and one check rejects the two cases.
    if (item.contains(u"at"_s) == item.contains(u"box"_s))
        reject(where, QStringLiteral("expected either \"at\" or \"box\""));
    TextItem result;
    result.text = templateText(item.value(u"text"_s), at(where, u"text"_s));
    // The type stored in place records which key was used: a point for "at", a rectangle for
    // "box".
    if (item.contains(u"at"_s))
        result.place = point(item.value(u"at"_s), at(where, u"at"_s));
    else
        result.place = rect(item.value(u"box"_s), at(where, u"box"_s));
    result.family = item.contains(u"font"_s) ? text(item.value(u"font"_s), at(where, u"font"_s), kMaxNameLength)
                                             : QStringLiteral("IPAGothic");
    // The fallbacks are the values a fresh TextItem already holds, so the defaults for size and
    // weight are set in that type and not repeated here.
    result.pixelSize = integer(item, where, u"size"_s, 1, kMaxPixelSize, result.pixelSize);
    result.weight = integer(item, where, u"weight"_s, 1, 1000, result.weight);
    result.align = align(item, where);
    result.colour = colour(item, where, u"color"_s);
    return result;
}

LineItem lineItem(const QJsonObject& item, const QString& where)
{
    checkKeys(item, where, {u"type"_s, u"company"_s, u"from"_s, u"to"_s, u"width"_s, u"color"_s}, {u"from"_s, u"to"_s});
    // Elements of a braced list are evaluated from left to right, so of several faults the first
    // in this order is the one reported. They must also stay in the order of the members of
    // LineItem.
    return {point(item.value(u"from"_s), at(where, u"from"_s)), point(item.value(u"to"_s), at(where, u"to"_s)),
            integer(item, where, u"width"_s, 1, kMaxLineWidth, 1), colour(item, where, u"color"_s)};
}

RectItem rectItem(const QJsonObject& item, const QString& where)
{
    checkKeys(item, where, {u"type"_s, u"company"_s, u"rect"_s, u"fill"_s, u"border"_s, u"width"_s}, {u"rect"_s});
    // Fill and border may both be absent; the width is then still checked and stored.
    return {rect(item.value(u"rect"_s), at(where, u"rect"_s)), optionalColour(item, where, u"fill"_s),
            optionalColour(item, where, u"border"_s), integer(item, where, u"width"_s, 1, kMaxLineWidth, 1)};
}

BarcodeItem barcodeItem(const QJsonObject& item, const QString& where)
{
    checkKeys(item, where, {u"type"_s, u"company"_s, u"symbology"_s, u"data"_s, u"box"_s},
              {u"symbology"_s, u"data"_s, u"box"_s});
    const QString symbology = text(item.value(u"symbology"_s), at(where, u"symbology"_s), kMaxNameLength);
    // Needed before the choice below, which would otherwise turn any name but "nw7" into ITF.
    if (symbology != u"nw7" && symbology != u"itf")
        reject(at(where, u"symbology"_s), QStringLiteral("expected \"nw7\" or \"itf\""));
    // The data is a template whose values are not known yet, so only its placeholders are checked
    // here, not whether the characters suit the symbology.
    return {symbology == u"nw7" ? Symbology::Nw7 : Symbology::Itf,
            templateText(item.value(u"data"_s), at(where, u"data"_s)), rect(item.value(u"box"_s), at(where, u"box"_s))};
}

// Reads what all items share, then hands the object to the reader for its type, which checks the
// full set of keys.
TicketItem ticketItem(const QJsonValue& value, const QString& where)
{
    const QJsonObject item = object(value, where);
    // Tested here and not through checkKeys(), because the allowed keys depend on the type, which
    // has to be known first.
    if (!item.contains(u"type"_s))
        reject(where, QStringLiteral("missing key \"type\""));
    const QString type = text(item.value(u"type"_s), at(where, u"type"_s), kMaxNameLength);
    // The empty TextItem only fills the variant; each accepted type replaces it. The company stays
    // unset when the item names none.
    TicketItem result{TextItem{}, std::nullopt};
    if (item.contains(u"company"_s))
        result.company =
            static_cast<int>(integer(item.value(u"company"_s), at(where, u"company"_s), 0, kMaxCompanies - 1));
    if (type == u"text")
        result.shape = textItem(item, where);
    else if (type == u"line")
        result.shape = lineItem(item, where);
    else if (type == u"rect")
        result.shape = rectItem(item, where);
    else if (type == u"barcode")
        result.shape = barcodeItem(item, where);
    else
        reject(at(where, u"type"_s), QStringLiteral("expected \"text\", \"line\", \"rect\" or \"barcode\""));
    return result;
}

// Only width and height are required. All the other fields may be left out.
PlgInfo plgInfo(const QJsonValue& value)
{
    const QString where = QStringLiteral("info");
    const QJsonObject info = object(value, where);
    checkKeys(info, where,
              {u"width"_s, u"height"_s, u"date"_s, u"time"_s, u"routeNo"_s, u"chimei"_s, u"barcode"_s,
               u"barcodeCount"_s, u"maxRouteNo"_s, u"barcodeMode"_s, u"stopFrom"_s, u"stopTo"_s, u"companyCount"_s},
              {u"width"_s, u"height"_s});
    // Beyond the size, the plug-in may say any 32-bit value; only 1 counts as able.
    const auto field = [&info, &where](const QString& key) {
        constexpr int low = std::numeric_limits<qint32>::min();
        constexpr int high = std::numeric_limits<qint32>::max();
        // An absent field becomes 0, which does not count as able, so a plug-in need only name
        // what it can do.
        return integer(info, where, key, low, high, 0);
    };
    PlgInfo result;
    // The fallback of 0 lies outside the range but is not reached, since checkKeys() has already
    // made sure that both sizes are there.
    result.lngWidth = integer(info, where, u"width"_s, 1, kMaxTicketPixels, 0);
    result.lngHeight = integer(info, where, u"height"_s, 1, kMaxTicketPixels, 0);
    result.lngCanDate = field(u"date"_s);
    result.lngCanTime = field(u"time"_s);
    result.lngCanRouteNo = field(u"routeNo"_s);
    result.lngCanChimei = field(u"chimei"_s);
    result.lngCanBarcode = field(u"barcode"_s);
    result.lngBarcodeCount = field(u"barcodeCount"_s);
    result.lngMaxRouteNo = field(u"maxRouteNo"_s);
    result.lngBarcodeMode = field(u"barcodeMode"_s);
    result.lngStopFrom = field(u"stopFrom"_s);
    result.lngStopTo = field(u"stopTo"_s);
    result.lngCorpCount = field(u"companyCount"_s);
    return result;
}

// The key is optional, and both an absent key and an empty array give an empty list. The order is
// kept, because companies are chosen by their position.
QStringList companies(const QJsonObject& document)
{
    QStringList result;
    if (!document.contains(u"companies"_s))
        return result;
    const QJsonArray names = array(document.value(u"companies"_s), u"companies"_s, 0, kMaxCompanies);
    for (qsizetype i = 0; i < names.size(); ++i)
        result << text(names.at(i), QStringLiteral("companies[%1]").arg(i), kMaxNameLength);
    return result;
}

// Throws at the first fault, so a plug-in is read completely or not at all.
TicketPlugin plugin(const QJsonObject& document)
{
    checkKeys(document, {}, {u"format"_s, u"info"_s, u"comment"_s, u"companies"_s, u"items"_s},
              {u"format"_s, u"info"_s, u"items"_s});
    // Called only for its check; the result is dropped. With both bounds at 1, a document with
    // format 2 is rejected before its info or items are read.
    integer(document.value(u"format"_s), u"format"_s, kFormatVersion, kFormatVersion);
    TicketPlugin result;
    result.info = plgInfo(document.value(u"info"_s));
    if (document.contains(u"comment"_s))
        result.comment = text(document.value(u"comment"_s), u"comment"_s, kMaxCommentLength);
    result.companies = companies(document);
    const QJsonArray items = array(document.value(u"items"_s), u"items"_s, 0, kMaxPluginItems);
    // The order of the array is kept, and the index goes into the path, so a fault in the third
    // item is reported under "items[2]".
    for (qsizetype i = 0; i < items.size(); ++i)
        result.items.push_back(ticketItem(items.at(i), QStringLiteral("items[%1]").arg(i)));
    return result;
}

} // namespace

PluginRead parsePlugin(const QByteArray& document)
{
    // Tested before parsing, so an oversized document costs no parsing work.
    if (document.size() > kMaxPluginBytes)
        return PluginError{QStringLiteral("larger than %1 bytes").arg(kMaxPluginBytes)};
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError)
        return PluginError{QStringLiteral("not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset)};
    if (!json.isObject())
        return PluginError{QStringLiteral("expected an object at the top")};
    // The only place that catches Rejected, so callers always get a rejection as a PluginError
    // value and need no try block of their own.
    try {
        return plugin(json.object());
    } catch (const Rejected& rejected) {
        return PluginError{rejected.reason};
    }
}

// Checks the file and reads its bytes; everything about the content is left to parsePlugin(). A
// missing file gets past the first test and fails at open().
PluginRead readPlugin(const QString& path)
{
    // A folder or a pipe is never opened: reading a pipe could wait for ever.
    if (!path.isEmpty() && QFileInfo::exists(path) && !QFileInfo(path).isFile())
        return PluginError{QStringLiteral("\"%1\" is not a file").arg(path)};
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return PluginError{QStringLiteral("cannot open \"%1\"").arg(path)};
    // Refuses by the reported size, before any bytes are read into memory.
    if (file.size() > kMaxPluginBytes)
        return PluginError{QStringLiteral("larger than %1 bytes").arg(kMaxPluginBytes)};
    // Asks for one byte more than allowed: if the file has grown since size() was asked, the extra
    // byte makes parsePlugin() reject it as too large instead of parsing a cut-off document.
    return parsePlugin(file.read(kMaxPluginBytes + 1));
}
