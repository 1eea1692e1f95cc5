// A GET lookup in a real browser: the request for a service whose URL holds a stray "%",
// a blank or a "|" goes to the opener, headless Chromium follows that address to the
// test's server, and the server must receive every slot value exactly.
#include "services/lookup_request.h"
#include "tests/integration/formpost/headless_chromium.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_opener.h"
#include "tests/support/script_server.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantList>

namespace {

TEST(LookupInABrowser, TheSiteReceivesEveryValueExactly)
{
    ScriptServer site(QStringLiteral(TRESSALINE_TEST_PYTHON),
                      QStringLiteral(TRESSALINE_TEST_LOOKUP_SERVER));
    ASSERT_TRUE(site.started()) << qPrintable(site.error());
    MemorySettingsStore settings;
    TempFolder folder;
    const QString serviceFile =
        folder.write(QStringLiteral("S.isf"), "[Settings]\r\nV0=name\r\nV1=company\r\n");
    SlotTexts texts;
    texts[0] = QStringLiteral("Müller & Co");
    texts[1] = QStringLiteral("a+b=c#d 100%");

    struct Case {
        const char* own; // the service's own value, as written in its URL
        const char* received;
    };
    const Case cases[] = {{"10%", "10%"}, {"a b", "a b"}, {"|", "|"}, {"%zz", "%zz"}};
    for (const Case& c : cases) {
        RecordingOpener opener;
        openRequest(buildRequestAddress(site.address() + QStringLiteral("/s?off=") +
                                            QString::fromLatin1(c.own),
                                        serviceFile, texts, QString()));
        ASSERT_EQ(opener.opened.size(), 1) << c.own;

        // A page that sends the browser where the desktop's opener would.
        const QString page = folder.file(QStringLiteral("go.html"));
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray address =
            QJsonDocument::fromVariant(
                QVariantList{opener.opened.first().toString(QUrl::FullyEncoded)})
                .toJson(QJsonDocument::Compact);
        file.write("<html><body><script>location.replace(" + address.mid(1, address.size() - 2) +
                   ");</script></body></html>");
        file.close();

        const ChromiumRun run =
            dumpDomAfterLoad(page, folder.file(QStringLiteral("browser")), 60000);
        EXPECT_TRUE(run.finished) << run.error.toStdString() << "\n" << run.output.toStdString();
        EXPECT_TRUE(run.dom.contains("<title>Lookup received</title>"))
            << run.dom.toStdString() << "\n"
            << run.output.toStdString();
        const QByteArray target = site.readLine(5000);
        ASSERT_TRUE(target.startsWith("/s?")) << c.own << ": " << target.toStdString() << "\n"
                                              << site.errors().toStdString();
        const QUrlQuery query(QString::fromLatin1(target.mid(3)));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("off"), QUrl::FullyDecoded),
                  QString::fromUtf8(c.received))
            << target.toStdString();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
                  QStringLiteral("Muller & Co"))
            << target.toStdString();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("company"), QUrl::FullyDecoded),
                  QStringLiteral("a+b=c#d 100%"))
            << target.toStdString();
        EXPECT_EQ(query.queryItems().size(), 3) << target.toStdString();
    }
}

} // namespace
