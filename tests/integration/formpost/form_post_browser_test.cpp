// The form-post page in a real browser: headless Chromium opens the page written for a
// postal-code search service, its script posts the form to the test's server, and the
// server must receive exactly the names and values of the sent slots.
#include "config/settings.h"
#include "services/lookup_request.h"
#include "services/postal_code_search.h"
#include "services/service_file.h"
#include "tests/integration/formpost/headless_chromium.h"
#include "tests/integration/formpost/post_server_peer.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QList>
#include <QPair>

namespace {

using Fields = QList<QPair<QString, QString>>;

// An application/x-www-form-urlencoded body decoded as a site decodes it: "+" is a
// blank, "%XX" a byte. The page is in a single-byte Western code page, so each byte is
// one character; the values avoid 0x80-0x9F, the one range where Windows-1252 and
// Latin-1 differ.
Fields formFields(const QByteArray& body)
{
    Fields fields;
    if (body.isEmpty())
        return fields;
    for (QByteArray pair : body.split('&')) {
        pair.replace('+', ' ');
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.append({QString::fromLatin1(QByteArray::fromPercentEncoding(name)),
                       QString::fromLatin1(QByteArray::fromPercentEncoding(value))});
    }
    return fields;
}

class FormPostBrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        // The postal-code search pointed at the test's server.
        storeSetting(SettingKey::PostalCodeSearchAddress,
                     server.address() + QStringLiteral("/post"));
        // Countries that would translate the country slot: the page must not.
        folder.write(QStringLiteral("Settings.ini"), "[Countries]\r\nCanada=CA\r\n");
    }

    // Writes the service file with `variables` as V0..V9 and its URL on the search address.
    void writeService(const QStringList& variables)
    {
        QByteArray lines =
            "[Settings]\r\nName=Postal Code\r\nURL=" + postalCodeSearchAddress().toUtf8() + "?\r\n";
        for (int n = 0; n < variables.size(); ++n)
            if (!variables[n].isEmpty())
                lines += ServiceKey::variable(n).toUtf8() + '=' + variables[n].toUtf8() + "\r\n";
        serviceFile = folder.write(QStringLiteral("presets/Postal Code.isf"), lines);
    }

    // Writes the page as the GO button does and lets Chromium open it; returns the one
    // post the server received.
    ReceivedPost postThroughBrowser(const SlotTexts& texts)
    {
        const QString url = readServiceKey(serviceFile, ServiceKey::URL);
        EXPECT_TRUE(isPostalCodeSearch(url)) << url.toStdString();

        const QString pagePath = folder.file(PostPageName);
        QFile page(pagePath);
        EXPECT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        const QByteArray bytes = postPageBytes(serviceFile, texts, postalCodeSearchAddress());
        EXPECT_EQ(page.write(bytes), bytes.size());
        page.close();

        const ChromiumRun run =
            dumpDomAfterLoad(pagePath, folder.file(QStringLiteral("browser")), 60000);
        EXPECT_TRUE(run.finished) << run.error.toStdString() << "\n" << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        // The browser followed the post to the server's answer.
        EXPECT_TRUE(run.dom.contains("<title>Form received</title>"))
            << run.dom.toStdString() << "\n"
            << run.output.toStdString();

        const QList<ReceivedPost> posts = server.takePosts(5000);
        EXPECT_EQ(posts.size(), 1) << "page:\n"
                                   << bytes.toStdString() << "\nserver:\n"
                                   << server.errors().toStdString() << "\nbrowser:\n"
                                   << run.output.toStdString();
        return posts.value(0);
    }

    MemorySettingsStore settings;
    TempFolder folder;
    QString serviceFile;
    PostServerPeer server;
};

TEST_F(FormPostBrowser, TheServerReceivesExactlyTheSentNamesAndValues)
{
    writeService({"company", "&contact name", "street", "tag", "share", "phone", "country", "note",
                  "unused", ""});
    SlotTexts texts;
    texts[0] = QStringLiteral("O'Brien & Sons");
    texts[1] = QStringLiteral("a b  c");
    texts[2] = QStringLiteral("12 Rue Élise");
    texts[3] = QStringLiteral("<tag>");
    texts[4] = QStringLiteral("100%");
    texts[5] = QStringLiteral("+1 514");
    texts[6] = QStringLiteral("Canada");
    texts[7] = QStringLiteral("Straße 5 = #1; \"a/b?c\"");
    texts[8] = QString();                    // sent by the service, but empty
    texts[9] = QStringLiteral("never sent"); // not sent by the service

    const ReceivedPost post = postThroughBrowser(texts);

    EXPECT_EQ(post.path, QStringLiteral("/post"));
    EXPECT_EQ(post.contentType, QStringLiteral("application/x-www-form-urlencoded"));
    const Fields expected = {
        {"company", "O'Brien & Sons"},
        {"contact name", "a b  c"},
        {"street", "12 Rue elise"},
        {"tag", "<tag>"},
        {"share", "100%"},
        {"phone", "+1 514"},
        {"country", "Canada"},
        {"note", QStringLiteral("Straße 5 = #1; \"a/b?c\"")},
    };
    EXPECT_EQ(formFields(post.body), expected) << "body: " << post.body.toStdString();
}

TEST_F(FormPostBrowser, NoSentSlotPostsAnEmptyForm)
{
    writeService({"company", "street"});
    SlotTexts texts;
    texts[2] = QStringLiteral("12 Rue Élise"); // a slot the service does not send

    const ReceivedPost post = postThroughBrowser(texts);

    EXPECT_EQ(post.path, QStringLiteral("/post"));
    EXPECT_EQ(post.contentType, QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(post.body, QByteArray());
}

} // namespace
