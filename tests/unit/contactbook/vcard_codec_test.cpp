// The codec on its own: unfolding, parameters, escapes, charsets, inline binary, folding.
#include "contactbook/vcard/vcard_reader.h"
#include "contactbook/vcard/vcard_writer.h"

#include <gtest/gtest.h>
#include <QStringDecoder>

namespace {

VCardProperty onlyProperty(const QByteArray& bytes)
{
    const VCardParseResult parsed = parseVCards(bytes);
    EXPECT_TRUE(parsed.errors.isEmpty()) << qPrintable(parsed.errors.value(0).message);
    if (parsed.cards.size() != 1 || parsed.cards.first().properties.size() != 1) {
        ADD_FAILURE() << "not one card of one property";
        return {};
    }
    return parsed.cards.first().properties.first();
}

QByteArray card(const char* version, const QByteArray& lines)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:") + version + "\r\n" + lines + "END:VCARD\r\n";
}

TEST(VCardReader, UnfoldsCrLfAndLfWithBlankOrTabAlsoInsideAUtf8Character)
{
    const QByteArray o = "\xc3\xb6"; // ö
    const struct {
        const char* name;
        QByteArray lines;
    } cases[] = {
        {"CR LF and a blank", "NOTE:K" + o + "ln is\r\n  nice\r\n"},
        {"LF and a tab", "NOTE:K" + o + "ln is \n\tnice\n"},
        {"inside a character", "NOTE:K\xc3\r\n \xb6ln is nice\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(onlyProperty(card("3.0", c.lines)).text(), QStringLiteral("Köln is nice"))
            << c.name;
}

TEST(VCardReader, ReadsTypesHoweverTheyAreWritten)
{
    const QByteArray forms[] = {
        card("3.0", "TEL;TYPE=WORK,VOICE,PREF:+1 555 0100\r\n"),
        card("3.0", "TEL;type=work;type=voice;type=pref:+1 555 0100\r\n"),
        card("2.1", "TEL;WORK;VOICE;PREF:+1 555 0100\r\n"),
        card("4.0", "TEL;TYPE=\"work,voice\";PREF=1:+1 555 0100\r\n"),
    };
    const VCardProperty expected{
        QString(),
        QStringLiteral("TEL"),
        {{QStringLiteral("TYPE"), {QStringLiteral("work"), QStringLiteral("voice")}},
         {QStringLiteral("PREF"), {QStringLiteral("1")}}},
        QStringLiteral("+1 555 0100")};
    for (const QByteArray& form : forms)
        EXPECT_EQ(onlyProperty(form), expected) << form.constData();
}

TEST(VCardReader, KeepsGroupsQuotedValuesAndSplitsOnUnescapedSemicolons)
{
    const VCardProperty address = onlyProperty(
        card("4.0", "item1.ADR;LABEL=\"Main St 1; Springfield: IL\";TYPE=work:;;Main St 1\\; "
                    "rear;Springfield;IL;62701;USA\r\n"));
    EXPECT_EQ(address.group, QStringLiteral("item1"));
    EXPECT_EQ(address.parameter(QStringLiteral("LABEL")),
              QStringList{QStringLiteral("Main St 1; Springfield: IL")});
    EXPECT_EQ(address.components(),
              (QStringList{QString(), QString(), QStringLiteral("Main St 1; rear"),
                           QStringLiteral("Springfield"), QStringLiteral("IL"),
                           QStringLiteral("62701"), QStringLiteral("USA")}));
    // An escape that needs none, as some exporters write in addresses.
    EXPECT_EQ(onlyProperty(card("3.0", "URL:https\\://example.org/a\\,b\r\n")).text(),
              QStringLiteral("https://example.org/a,b"));
}

TEST(VCardReader, DecodesQuotedPrintableWithSoftBreaksInTheCardsCharset)
{
    // "Łódź, ul. Piotrkowska 3" in ISO-8859-2, broken softly inside "=B3".
    const VCardProperty street =
        onlyProperty(card("2.1", "ADR;HOME;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-2:;;=A3=\r\n"
                                 "=F3d=BC, ul. Piotrkowska 3=0D=0Am. 4;;;;\r\n"));
    EXPECT_EQ(street.components().value(2), QStringLiteral("Łódź, ul. Piotrkowska 3\nm. 4"));
    EXPECT_EQ(street.parameter(QStringLiteral("TYPE")), QStringList{QStringLiteral("home")});
    EXPECT_TRUE(street.parameter(QStringLiteral("ENCODING")).isEmpty());
    // A value that ends in "=" by mistake leaves the card's end alone.
    EXPECT_EQ(onlyProperty(card("2.1", "NOTE;QUOTED-PRINTABLE:sum =3D=\r\n")).text(),
              QStringLiteral("sum ="));
    // 8-bit text without a charset: UTF-8 when it is, else Windows-1252.
    EXPECT_EQ(onlyProperty(card("2.1", "FN:Ren\xe9 \x80\r\n")).text(), QStringLiteral("René €"));
}

TEST(VCardReader, ReadsFilesWithAByteOrderMarkAndUtf16)
{
    const QString text = QString::fromUtf8(card("3.0", "FN:Zoë ✓\r\n"));
    QStringEncoder little(QStringEncoder::Utf16LE);
    QStringEncoder big(QStringEncoder::Utf16BE);
    for (const QByteArray& bytes :
         {"\xEF\xBB\xBF" + text.toUtf8(), "\xFF\xFE" + QByteArray(little.encode(text)),
          "\xFE\xFF" + QByteArray(big.encode(text))})
        EXPECT_EQ(onlyProperty(bytes).text(), QStringLiteral("Zoë ✓"));
}

TEST(VCardReader, ReadsInlineBinaryOfBothFormsAlike)
{
    const VCardProperty b = onlyProperty(card("3.0", "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ\r\n"
                                                     " SkZJRg==\r\n"));
    const VCardProperty base64 = onlyProperty(card("2.1", "PHOTO;JPEG;ENCODING=BASE64:\r\n"
                                                          "    /9j/4AAQ\r\n    SkZJRg==\r\n\r\n"));
    const VCardProperty uri =
        onlyProperty(card("4.0", "PHOTO:data:image/jpeg;base64,/9j/4AAQSkZJRg==\r\n"));
    EXPECT_EQ(b, uri);
    EXPECT_EQ(base64, uri);
    EXPECT_EQ(vcardContentLine(uri, VCardVersion::V30),
              QByteArray("PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg=="));
    EXPECT_EQ(vcardContentLine(uri, VCardVersion::V40),
              QByteArray("PHOTO:data:image/jpeg;base64,/9j/4AAQSkZJRg=="));
    // Binary that names no type stays so through a 3.0 file.
    const VCardProperty untyped = onlyProperty(card("3.0", "KEY;ENCODING=b:AAEC\r\n"));
    EXPECT_EQ(untyped.value, QStringLiteral("data:application/octet-stream;base64,AAEC"));
    EXPECT_EQ(onlyProperty(card("3.0", vcardContentLine(untyped, VCardVersion::V30) + "\r\n")),
              untyped);
}

TEST(VCardWriter, FoldsAt75OctetsWithoutSplittingACharacter)
{
    VCardCard written;
    const QString note = QStringLiteral("Ünïcödé ✓ 漢字 ").repeated(40);
    written.properties.append({QString(), QStringLiteral("NOTE"), {}, vcardEscaped(note)});
    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        const QByteArray bytes = writeVCard(written, version);
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast(); // after the last line end
        EXPECT_GT(lines.size(), 10);
        for (QByteArray line : lines) {
            ASSERT_TRUE(line.endsWith('\r'));
            line.chop(1);
            EXPECT_LE(line.size(), 75);
            // Stateless: a character cut at the end is an error too.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = utf8.decode(line);
            EXPECT_FALSE(utf8.hasError()) << line.constData();
        }
        const VCardParseResult read = parseVCards(bytes);
        ASSERT_EQ(read.cards.size(), 1);
        EXPECT_EQ(read.cards.first(), written);
    }
}

} // namespace
