// GO: the request handed to the opener, the messages, closing after the request, the
// missing countries file, and the form-post page.
#include "tests/gui/app/main_window_fixture.h"

#include "services/lookup_request.h"
#include "tests/support/recording_opener.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The recording opener is in place before the window starts. It keeps each address that GO hands
// over, so the tests can read the request and no browser is launched.
class Lookup : public MainWindowTest {
protected:
    RecordingOpener opened;
};

TEST_F(Lookup, GoOpensTheRequestAndClosesUnlessAskedNotTo)
{
    writeService(QStringLiteral("Maps"),
                 "URL=maps.example.com/search?\r\nF0=26\r\nV0=q\r\nF3=30\r\nV3=city\r\n");
    assignButtons({QStringLiteral("Maps")});
    frmMain& w = start();
    chkClose(w)->setChecked(true);
    // The request takes what stands in the slot, not what the contact holds. The typed "&" must be
    // sent as %26, or it would end the q parameter early. The city is untouched and comes from the
    // contact.
    txtField(w, 0)->setText(QStringLiteral("Ann & Bob"));
    cmdGO(w)->click();
    ASSERT_EQ(opened.opened.size(), 1);
    EXPECT_EQ(opened.opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("http://maps.example.com/search?q=Ann%20%26%20Bob&city=Springfield"));
    EXPECT_TRUE(w.isVisible());
    // A ticked chkClose keeps the window open after GO; unticked, the window hides once the
    // request has gone out.
    chkClose(w)->setChecked(false);
    cmdGO(w)->click();
    EXPECT_EQ(opened.opened.size(), 2);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Lookup, NoUrlShowsItsMessageAndSendsNothing)
{
    writeService(QStringLiteral("Empty"), "F0=26\r\nV0=q\r\n");
    assignButtons({QStringLiteral("Empty"), QStringLiteral("Gone")});
    frmMain& w = start();
    // Button 0 has a preset without a URL line, and button 1 names a service without a preset
    // file. Each gives one message and no request.
    for (int button : {0, 1}) {
        chkServices(w, button)->setChecked(true);
        cmdGO(w)->click();
    }
    EXPECT_TRUE(opened.opened.isEmpty());
    ASSERT_EQ(prompts.prompts.size(), 2);
    EXPECT_EQ(prompts.prompts[0].text,
              QStringLiteral("No URL has been specified for this service!"));
    EXPECT_EQ(prompts.prompts[0].icon, PromptIcon::Exclamation);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Lookup, MissingCountriesFileStopsGoAndOpensTheEditor)
{
    // Nowhere.txt is not created in this test, so GO has to stop before it builds the request.
    writeService(QStringLiteral("Geo~map"),
                 "URL=geo.example.com/?\r\nCountryFile=Nowhere.txt\r\nF6=33\r\nV6=c\r\n");
    assignButtons({QStringLiteral("Geo~map")});
    frmMain& w = start();
    int editorOpened = 0;
    // The editor is a modal dialog of its own: here its opening is only counted.
    QObject::disconnect(&w, &frmMain::editServiceForCountries, nullptr, nullptr);
    // Takes the place of the connection just removed. With the real editor connected, its modal
    // loop would hold up the click and the test would not get past it.
    QObject::connect(&w, &frmMain::editServiceForCountries, &w, [&] { ++editorOpened; });
    cmdGO(w)->click();
    EXPECT_TRUE(opened.opened.isEmpty());
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_EQ(prompts.prompts[0].text, QStringLiteral("Can't find the country file as "
                                                      "specified in this service's settings."));
    EXPECT_EQ(prompts.prompts[0].icon, PromptIcon::None);
    EXPECT_EQ(editorOpened, 1);
    // The current button is known by the preset's raw name, tilde included, and not by the caption
    // with dots.
    EXPECT_EQ(w.currentButton(), QStringLiteral("Geo~map"));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Lookup, CountriesFileOfTheProgramFolderTranslatesTheCountry)
{
    // A bare file name in CountryFile is looked for in the program folder. The contact's "USA"
    // matches the key on the left and the request carries the text on the right, with its blank as
    // %20.
    home.write(QStringLiteral("Countries.txt"), "[Countries]\r\nUSA=United States\r\n");
    writeService(QStringLiteral("Geo"),
                 "URL=geo.example.com/?\r\nCountryFile=Countries.txt\r\nF6=33\r\nV6=c\r\n");
    assignButtons({QStringLiteral("Geo")});
    frmMain& w = start();
    chkClose(w)->setChecked(true);
    cmdGO(w)->click();
    ASSERT_EQ(opened.opened.size(), 1);
    EXPECT_EQ(opened.opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("http://geo.example.com/?c=United%20States"));
}

TEST_F(Lookup, FormPostServiceGetsItsPageAndTheWindowStays)
{
    // This address makes GO write a local page with a form instead of putting the values into the
    // URL. The opener then gets the path of that page.
    const QByteArray url = QByteArray("URL=") +
                           "www.canadapost-postescanada.ca/cpc/en/tools/findapostalcode.page?x\r\n";
    writeService(QStringLiteral("Post"), url + "F2=27\r\nV2=street\r\nF3=30\r\nV3=city\r\n");
    assignButtons({QStringLiteral("Post")});
    frmMain& w = start();
    cmdGO(w)->click();
    ASSERT_EQ(opened.opened.size(), 1);
    const QString page = home.file(PostPageName);
    EXPECT_EQ(opened.opened[0], QUrl::fromLocalFile(page));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Each slot becomes one input, in slot order, with the V line as its name and the slot's text
    // as its value.
    EXPECT_TRUE(text.contains("<input type=text name='street' value='12 Main Street'>\r\n"
                              "<input type=text name='city' value='Springfield'>\r\n"));
    // The window stays although the test has not ticked chkClose, unlike after an ordinary
    // request.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(Lookup, PageThatCannotBeWrittenIsReportedAndNothingOpens)
{
    writeService(QStringLiteral("Post"), "URL=www.canadapost-postescanada.ca/cpc/en/tools/"
                                         "findapostalcode.page?\r\nF0=26\r\nV0=n\r\n");
    assignButtons({QStringLiteral("Post")});
    frmMain& w = start();
    // A folder in the page's place stands for a program folder we cannot write.
    QDir().mkpath(home.file(PostPageName) + QStringLiteral("/blocked"));
    cmdGO(w)->click();
    EXPECT_TRUE(opened.opened.isEmpty());
    ASSERT_EQ(prompts.prompts.size(), 1);
    // The message is checked up to "Line # " and no further, so the test does not depend on the
    // number that follows.
    EXPECT_TRUE(
        prompts.prompts[0].text.contains(QStringLiteral("in frmMain: Sub cmdGO_Click - Line # ")));
}

} // namespace
