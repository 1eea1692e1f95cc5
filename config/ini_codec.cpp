#include "config/ini_codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF", 3);

// Windows-1252 for 0x80..0x9F. The five bytes the code page leaves undefined map to the
// C1 control of the same number, as the platform's own conversion does, so that every
// byte has a character and comes back unchanged. (Qt decodes Windows-1252 only through
// ICU, which gives no such promise for those five.)
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isSevenBit(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The Windows-1252 byte of `c`, or -1 when the code page has none.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    const auto* found = std::find(windows1252High.begin(), windows1252High.end(), c);
    if (found == windows1252High.end())
        return -1;
    return 0x80 + static_cast<int>(found - windows1252High.begin());
}

bool fitsWindows1252(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return windows1252Byte(c.unicode()) >= 0; });
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : byte);
    }
    return text;
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (QChar c : text)
        *out++ = static_cast<char>(windows1252Byte(c.unicode()));
    return bytes;
}

} // namespace

DecodedIni decodeIni(const QByteArray& bytes)
{
    DecodedIni decoded;
    QByteArrayView body(bytes);
    if (body.startsWith(utf8ByteOrderMark)) {
        decoded.encoding.byteOrderMark = true;
        body = body.sliced(utf8ByteOrderMark.size());
    }
    if (isSevenBit(body)) {
        decoded.text = QString::fromLatin1(body);
        decoded.encoding.charset =
            decoded.encoding.byteOrderMark ? IniCharset::Utf8 : IniCharset::Ascii;
        return decoded;
    }
    // A second mark right after the first is text, not another mark.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(body);
    if (!utf8.hasError()) {
        decoded.text = std::move(text);
        decoded.encoding.charset = IniCharset::Utf8;
    } else {
        // Not UTF-8 after all (a mark before Windows-1252 bytes stays a mark so that
        // its bytes come back on writing).
        decoded.text = fromWindows1252(body);
        decoded.encoding.charset = IniCharset::Windows1252;
    }
    return decoded;
}

IniCharset charsetForWriting(const QString& text, const IniEncoding& encoding)
{
    if (encoding.charset == IniCharset::Utf8)
        return IniCharset::Utf8;
    return fitsWindows1252(text) ? IniCharset::Windows1252 : IniCharset::Utf8;
}

QByteArray encodeIni(const QString& text, const IniEncoding& encoding)
{
    QByteArray bytes = encoding.byteOrderMark ? utf8ByteOrderMark : QByteArray();
    if (charsetForWriting(text, encoding) == IniCharset::Utf8)
        bytes += text.toUtf8();
    else
        bytes += toWindows1252(text);
    return bytes;
}
