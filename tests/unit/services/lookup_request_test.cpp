// Building the request: slot pairs, accents, countries, the scheme rule and values that
// must reach the site as they are; the form-post page line by line.
#include "services/lookup_request.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_opener.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Checks the two forms a lookup can take, a web address with the slot values in its query and an
// HTML page that posts them. Each test writes a small service file whose V lines map slot numbers
// to the site's parameter names, passes texts by slot number, and compares the result with the
// exact expected text. Where encoding matters, the address is also parsed again or sent through a
// recording opener, to see what the site would receive. The settings and countries files hold
// different countries, so a result tells which one was read.
class LookupRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settingsFile =
            folder.write(QStringLiteral("Settings.ini"), "[Countries]\r\nGermany=DE\r\n");
        countries = folder.write(QStringLiteral("Countries.txt"), "[Countries]\r\nCanada=CA\r\n");
    }
    QString service(const QByteArray& lines)
    {
        // The name is the same each time, so a later call replaces the lines of an earlier one. A
        // test that needs two service files at once has to write them under names of its own.
        return folder.write(QStringLiteral("S.isf"), "[Settings]\r\n" + lines);
    }
    static SlotTexts texts(std::initializer_list<std::pair<int, const char*>> values)
    {
        SlotTexts t;
        // Slots that are not listed keep the state of a new SlotTexts, which the tests use as "no
        // text".
        for (const auto& [slot, text] : values)
            t[slot] = QString::fromUtf8(text);
        return t;
    }

    MemorySettingsStore settings;
    TempFolder folder;
    QString settingsFile;
    QString countries;
};

TEST_F(LookupRequest, SlotsAreAppendedAfterTheQueryMarkOrWithAnAmpersand)
{
    struct Case {
        const char* url;
        const char* expected;
    };
    const Case cases[] = {
        {"www.example.com/find?", "http://www.example.com/find?name=Smith&city=Montreal"},
        {"http://www.example.com/find?lang=en",
         "http://www.example.com/find?lang=en&name=Smith&city=Montreal"},
        {"www.example.com/find", "http://www.example.com/find&name=Smith&city=Montreal"},
        {"HTTP://Example.com/?", "HTTP://Example.com/?name=Smith&city=Montreal"},
        {"https://example.com/?", "https://example.com/?name=Smith&city=Montreal"},
        {"file:///etc/passwd?", "http://file:///etc/passwd?name=Smith&city=Montreal"},
        {"javascript:alert(1)?", "http://javascript:alert(1)?name=Smith&city=Montreal"},
    };
    for (const Case& c : cases) {
        // The ampersand in "&city" is not doubled in the address, and zip is left out because slot
        // 5 gets no text.
        const QString file = service("V0=name\r\nV3=&city\r\nV5=zip\r\n");
        EXPECT_EQ(buildRequestAddress(QString::fromLatin1(c.url), file,
                                      texts({{0, "Smith"}, {3, "Montréal"}}), QString()),
                  QString::fromLatin1(c.expected))
            << c.url;
    }
}

TEST_F(LookupRequest, ValuesReachTheSiteAsTheyAre)
{
    const QString file = service("V0=q\r\nV1=company\r\nV7=phone\r\nV8=pct\r\n");
    // Unencoded, the "&" in the first value would start another parameter and the "#" would cut
    // off the rest of the address as a fragment.
    const QString address = buildRequestAddress(
        QStringLiteral("example.com/s?fixed=1"), file,
        texts({{0, "a&b=c#d"}, {1, "Müller & Co #1"}, {7, "+49 30 1234"}, {8, "100%"}}), QString());
    const QUrlQuery query(QUrl(address, QUrl::TolerantMode));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("fixed")), QStringLiteral("1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QStringLiteral("a&b=c#d"));
    // The accent table turns "ü" into "u" before the value is encoded.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("company"), QUrl::FullyDecoded),
              QStringLiteral("Muller & Co #1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded),
              QStringLiteral("+49 30 1234"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("pct"), QUrl::FullyDecoded),
              QStringLiteral("100%"));
    // One item of the service's own and four from the slots. A value that was split or lost would
    // change this count.
    EXPECT_EQ(query.queryItems().size(), 5); // nothing added, nothing cut
    // QUrlQuery leaves a plain "+" as it is, so the decoded check above would pass even without
    // encoding. Many sites read "+" as a space, so the raw text is checked for %2B.
    EXPECT_TRUE(address.contains(QStringLiteral("phone=%2B49%2030%201234")));
}

TEST_F(LookupRequest, TheOpenerGetsEachValueOnceEncodedWhateverTheServiceUrlHolds)
{
    struct Case {
        const char* url;
        const char* query;   // as the site receives it
        const char* ownItem; // the service's own item, decoded
    };
    // A percent sign that begins no valid escape becomes %25, so "10%" is sent as "10%25", while
    // "%2F" is left alone. The slot value must not be encoded again on the way: "%20" would turn
    // into "%2520".
    const Case cases[] = {
        {"127.0.0.1:8765/s?off=10%", "off=10%25&name=Muller%20%26%20Co", "10%"},
        {"127.0.0.1:8765/s?off=a b", "off=a%20b&name=Muller%20%26%20Co", "a b"},
        {"127.0.0.1:8765/s?off=|", "off=%7C&name=Muller%20%26%20Co", "|"},
        {"127.0.0.1:8765/s?off=%zz", "off=%25zz&name=Muller%20%26%20Co", "%zz"},
        // A valid escape of the service's own text stays one.
        {"127.0.0.1:8765/s?off=%2F%zz", "off=%2F%25zz&name=Muller%20%26%20Co", "/%zz"},
    };
    const QString file = service("V0=name\r\n");
    for (const Case& c : cases) {
        // Must exist before openRequest runs in order to record the address. A new one for each
        // case makes the count of 1 below belong to that case.
        RecordingOpener opener;
        openRequest(buildRequestAddress(QString::fromLatin1(c.url), file,
                                        texts({{0, "Müller & Co"}}), QString()));
        ASSERT_EQ(opener.opened.size(), 1) << c.url;
        const QUrl& sent = opener.opened.first();
        EXPECT_TRUE(sent.isValid()) << c.url;
        EXPECT_EQ(sent.query(QUrl::FullyEncoded), QString::fromLatin1(c.query)) << c.url;
        const QUrlQuery query(sent);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
                  QStringLiteral("Muller & Co"))
            << c.url;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("off"), QUrl::FullyDecoded),
                  QString::fromLatin1(c.ownItem))
            << c.url;
    }
}

TEST_F(LookupRequest, CountryIsTranslatedThroughTheCountriesFile)
{
    struct Case {
        const char* keys;
        const char* country;
        bool ownFile;
        const char* sent;
    };
    const Case cases[] = {
        {"", "canada", true, "CA"},                      // keys match without regard to case
        {"DefaultCountry=FR\r\n", "Narnia", true, "FR"}, // no entry: the default country
        {"", "Narnia", true, "US"},                      // no default either
        {"", "Germany", false, "DE"}, // no countries file: the caller gives the settings file
        {"", "", true, ""},           // an empty country sends nothing
    };
    for (const Case& c : cases) {
        // The path is the same for each case while the content changes, so a default country
        // remembered by path would show up here.
        const QString file = service(QByteArray("V6=country\r\n") + c.keys);
        const QString address =
            buildRequestAddress(QStringLiteral("x.org/?"), file, texts({{6, c.country}}),
                                c.ownFile ? countries : settingsFile);
        // With an empty country the whole pair is missing, name included, and the address ends at
        // the question mark. The fallback US does not apply then.
        const QString expected =
            *c.sent ? QStringLiteral("http://x.org/?country=") + QString::fromLatin1(c.sent)
                    : QStringLiteral("http://x.org/?");
        EXPECT_EQ(address, expected) << c.country;
    }
}

TEST_F(LookupRequest, TheDefaultCountryIsTheGivenServiceFiles)
{
    // The same call with the same file gives the same country, whatever was read before.
    const QString canadian = folder.write(QStringLiteral("Canadian.isf"),
                                          "[Settings]\r\nV6=country\r\nDefaultCountry=CA\r\n");
    const QString french = folder.write(QStringLiteral("French.isf"),
                                        "[Settings]\r\nV6=country\r\nDefaultCountry=FR\r\n");
    // The first file comes round again after the second, so a default kept from either earlier
    // call would give a wrong result.
    for (const auto& [file, sent] :
         {std::pair{canadian, "CA"}, std::pair{french, "FR"}, std::pair{canadian, "CA"}}) {
        EXPECT_EQ(
            buildRequestAddress(QStringLiteral("x.org/?"), file, texts({{6, "Narnia"}}), countries),
            QStringLiteral("http://x.org/?country=") + QString::fromLatin1(sent))
            << qPrintable(file);
    }
}

TEST_F(LookupRequest, AccentTableChangesOnlyItsLetters)
{
    // Capitals with a listed accent become small plain letters, so "École" gives "ecole", while
    // the plain "Z" of "Zürich" stays a capital. Letters outside the table, such as "ñ", "á" and
    // "ç", pass unchanged.
    EXPECT_EQ(Remove_Accents(QStringLiteral("École Ôô Ñoño áíóúç Zürich")),
              QStringLiteral("ecole oo Ñoño áíóúç Zurich"));
    EXPECT_EQ(Remove_Accents(QStringLiteral("ÈÊËÀÂÄÌÏÎÒÖÙÜÛ")), QStringLiteral("eeeaaaiiioouuu"));
}

TEST_F(LookupRequest, PostPageMatchesItsLinesAndEscapesNamesAndValues)
{
    const QString file = service("V0=&na'me\r\nV2=street\r\nV6=country\r\nV9=unused\r\n");
    const QByteArray page =
        postPageBytes(file, texts({{0, "O'Brien & <Sons>"}, {2, "12 Rue Élise"}, {6, "canada"}}),
                      QStringLiteral("post.example.ca/find"));
    // Values stand in single quotes, so an apostrophe has to become &#39; or it would end the
    // attribute. The country stays "canada", as this page does not translate it, and slot 9
    // without text gets no input line.
    const QByteArray golden =
        "<html><body>\r\n"
        "<span style=visibility:hidden>\r\n"
        "<form NAME=SearchQuick method=POST action='http://post.example.ca/find'>\r\n"
        "<input type=text name='na&#39;me' value='O&#39;Brien &amp; &lt;Sons&gt;'>\r\n"
        "<input type=text name='street' value='12 Rue elise'>\r\n"
        "<input type=text name='country' value='canada'>\r\n"
        "</form></span>\r\n"
        "<script>\r\n"
        "document.SearchQuick.submit();\r\n"
        "</script>\r\n"
        "</body></html>\r\n";
    EXPECT_EQ(page, golden);
    // Without slot lines the form is still written, just with no inputs.
    const QByteArray empty = postPageBytes(service(""), SlotTexts{}, QStringLiteral("p.ca/f"));
    EXPECT_TRUE(empty.contains(
        "<form NAME=SearchQuick method=POST action='http://p.ca/f'>\r\n</form></span>"));
}

} // namespace
