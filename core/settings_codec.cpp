// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings_codec.h"

#include "core/byte_order.h"
#include "core/cp932.h"

#include <QStringView>

#include <limits>
#include <optional>
#include <type_traits>

namespace {

// Turns the settings records into bytes and back by walking the same fields in the same order with
// a writer or a reader. Nothing in the bytes names a field, so position alone tells what a value
// is, and a change in the visiting order changes the format. Integers of 2 or 4 bytes are
// little-endian; a type that is no string, number or record array is visited field by field.
template <class T> constexpr bool kIsNumber = std::is_integral_v<T> && (sizeof(T) == 2 || sizeof(T) == 4);

class Writer {
public:
    explicit Writer(QByteArray& out) : out_(out) {}

    template <class T> void operator()(QStringView name, const T& value)
    {
        if constexpr (std::is_same_v<T, QString>) {
            // Capped at 65535 bytes, the most that the 16-bit length in front can tell.
            const QByteArray text = cp932::encodeWithin(value, std::numeric_limits<quint16>::max());
            appendU16le(out_, static_cast<quint16>(text.size()));
            out_.append(text);
        } else if constexpr (kIsNumber<T> && sizeof(T) == 2) {
            appendU16le(out_, static_cast<quint16>(value));
        } else if constexpr (kIsNumber<T>) {
            appendU32le(out_, static_cast<quint32>(value));
        } else if constexpr (kIsRecordArray<T>) {
            // No element count is written, so reader and writer must agree on the array's size.
            for (const auto& item : value)
                (*this)(name, item);
        } else {
            visitFields(value, *this);
        }
    }

private:
    QByteArray& out_;
};

class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    template <class T> void operator()(QStringView name, T& value)
    {
        if constexpr (std::is_same_v<T, QString>) {
            const std::optional<QByteArrayView> count = take(2);
            // The length comes first; if it or the whole text is missing, the string ends up
            // empty, with no partial text kept.
            const std::optional<QByteArrayView> text = count ? take(getU16le(count->data())) : std::nullopt;
            value = text ? cp932::decode(*text) : QString();
        } else if constexpr (kIsNumber<T>) {
            const std::optional<QByteArrayView> bytes = take(sizeof(T));
            if constexpr (sizeof(T) == 2)
                value = bytes ? static_cast<T>(getU16le(bytes->data())) : T{};
            else
                value = bytes ? static_cast<T>(getU32le(bytes->data())) : T{};
        } else if constexpr (kIsRecordArray<T>) {
            for (auto& item : value)
                (*this)(name, item);
        } else {
            visitFields(value, *this);
        }
    }

private:
    // The next `size` bytes; when fewer are left, nothing, and the rest of
    // the file is used up so that every later field reads as missing too.
    std::optional<QByteArrayView> take(qsizetype size)
    {
        if (bytes_.size() - pos_ < size) {
            // With 3 bytes left, a 4-byte number reads as 0; without this, a 2-byte field after it
            // would take the leftovers as its value.
            pos_ = bytes_.size();
            return std::nullopt;
        }
        const QByteArrayView taken = bytes_.sliced(pos_, size);
        pos_ += size;
        return taken;
    }

    // Only a view: the caller's bytes must outlive the reader.
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

} // namespace

QByteArray encodeSettings(const SettingsRecords& records)
{
    QByteArray out;
    out.reserve(kEmptySettingsSize);
    // Writing puts down this fixed count, while reading hands back the count found in the bytes.
    const qint16 degitCount = kDegitSetCount;
    visitRecords(records, degitCount, Writer(out));
    return out;
}

DecodedSettings decodeSettings(QByteArrayView bytes)
{
    DecodedSettings decoded;
    visitRecords(decoded.records, decoded.degitCount, Reader(bytes));
    return decoded;
}
