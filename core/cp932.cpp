// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"

#include <QChar>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace cp932 {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv has no CP932 converter");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; at each unconvertible unit calls `skip`, which
    // returns how many input bytes to step over, and writes "?" instead.
    template <typename Skip>
    QByteArray run(const char* data, size_t size, Skip skip, const QByteArray& question, bool* lossless)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        QByteArray out;
        out.reserve(static_cast<qsizetype>(size * 2 + 8));
        char buffer[256];
        char* in = const_cast<char*>(data);
        size_t inLeft = size;
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr - buffer);
            if (rc != static_cast<size_t>(-1) || errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end)
            const size_t step = std::min(inLeft, skip(in, inLeft));
            in += step;
            inLeft -= step;
            out.append(question);
            if (lossless)
                *lossless = false;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

// QString holds UTF-16 in the host's byte order.
constexpr const char* kUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

Converter& encoder()
{
    thread_local Converter converter("CP932", kUtf16);
    return converter;
}

Converter& decoder()
{
    thread_local Converter converter(kUtf16, "CP932");
    return converter;
}

char16_t unitAt(const char* in)
{
    char16_t unit;
    std::memcpy(&unit, in, sizeof unit);
    return unit;
}

// One UTF-16 code point: two bytes, or four for a surrogate pair. A lone
// surrogate is a code point of its own, so the character after it survives.
size_t codePointBytes(const char* in, size_t left)
{
    return left >= 4 && QChar::isHighSurrogate(unitAt(in)) && QChar::isLowSurrogate(unitAt(in + 2)) ? 4 : 2;
}

QByteArray encodeChecked(QStringView text, bool* lossless)
{
    static const QByteArray question("?");
    const QString windows = windowsForms(text);
    return encoder().run(reinterpret_cast<const char*>(windows.utf16()), static_cast<size_t>(windows.size()) * 2,
                         codePointBytes, question, lossless);
}

} // namespace

// Macs and JIS sources write 〜 ‖ − ¢ £ ¬ where Windows writes ～ ∥ － ￠ ￡ ￢;
// both are written as the Windows form's bytes, as common encoders do.
QString windowsForms(QStringView text)
{
    static const QString kJis = QStringLiteral("\u301C\u2016\u2212\u00A2\u00A3\u00AC");
    static const QString kWindows = QStringLiteral("\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2");
    QString out = text.toString();
    for (QChar& c : out) {
        if (const qsizetype k = kJis.indexOf(c); k >= 0)
            c = kWindows[k];
    }
    return out;
}

QByteArray encode(QStringView text)
{
    return encodeChecked(text, nullptr);
}

QByteArray encodeWithin(QStringView text, qsizetype maxBytes)
{
    QByteArray bytes = encode(text);
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype end = 0;
    for (;;) {
        const qsizetype next = end + (isLeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1);
        if (next > maxBytes)
            break;
        end = next;
    }
    bytes.truncate(end);
    return bytes;
}

bool canEncode(QStringView text)
{
    bool lossless = true;
    const QByteArray bytes = encodeChecked(text, &lossless);
    // iconv also maps some characters onto look-alikes (¥ onto 5C) and drops
    // others without a word: only what reads back the same is kept.
    return lossless && decode(bytes) == windowsForms(text);
}

QStringList changedCharacters(QStringView text)
{
    QStringList changed;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length).toString();
        if (!canEncode(character) && !changed.contains(character))
            changed.append(character);
        i += length;
    }
    return changed;
}

QString decode(QByteArrayView bytes)
{
    static const QByteArray question = [] {
        const char16_t mark = u'?';
        return QByteArray(reinterpret_cast<const char*>(&mark), 2);
    }();
    const QByteArray utf16 = decoder().run(
        bytes.data(), static_cast<size_t>(bytes.size()), [](const char*, size_t) { return size_t{1}; }, question,
        nullptr);
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

qsizetype firstInvalidByte(QByteArrayView bytes)
{
    qsizetype first = -1;
    decoder().run(
        bytes.data(), static_cast<size_t>(bytes.size()),
        [&](const char* at, size_t) {
            if (first < 0)
                first = at - bytes.data();
            return size_t{1};
        },
        QByteArray(), nullptr);
    return first;
}

} // namespace cp932
