// GO's tooltip: the request GO would open for the slots as they stand, read when the
// pointer rests on GO, against the request GO then hands to the opener.
#include "tests/gui/app/main_window_fixture.h"

#include "platform/program_folder.h"
#include "services/postal_code_search.h"
#include "tests/support/recording_opener.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

namespace {

class GoToolTip : public MainWindowTest {
protected:
    // The tooltip as the pointer resting on GO brings it up.
    static QString toolTipOf(frmMain& w)
    {
        QToolTip::hideText();
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), cmdGO(w)->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(cmdGO(w), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    RecordingOpener opened;
};

TEST_F(GoToolTip, ShowsTheAddressGoOpensForTheSlotsAsTheyAre)
{
    home.write(QStringLiteral("Countries.txt"), "[Countries]\r\nUSA=US-X\r\n");
    writeService(QStringLiteral("Maps"),
                 "URL=maps.example.com/search?\r\nCountryFile=Countries.txt\r\n"
                 "F0=26\r\nV0=q\r\nF3=30\r\nV3=city\r\nF6=33\r\nV6=c\r\n");
    assignButtons({QStringLiteral("Maps")});
    frmMain& w = start();
    w.show();
    chkClose(w)->setChecked(true);
    EXPECT_EQ(toolTipOf(w),
              QStringLiteral("http://maps.example.com/search?q=Ann Smith&city=Springfield&c=US-X"));
    // Edited slots show at the next look, and what is shown is what GO opens: blanks as
    // blanks, what would break the query escaped.
    txtField(w, 0)->setText(QStringLiteral("Ann & Bob #1"));
    txtField(w, 3)->setText(QStringLiteral("Montréal"));
    const QString shown = toolTipOf(w);
    EXPECT_TRUE(shown.contains(QStringLiteral("city=Montreal"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("q=Ann %26 Bob %231"))) << shown.toStdString();
    EXPECT_TRUE(cmdGO(w)->toolTip().isEmpty()); // asked for, never kept
    EXPECT_TRUE(opened.opened.isEmpty());
    cmdGO(w)->click();
    ASSERT_EQ(opened.opened.size(), 1);
    EXPECT_EQ(shown, opened.opened[0].toString());
}

TEST_F(GoToolTip, GosDescriptionHoldsTheSameRequestWhileGoHasTheFocus)
{
    writeService(QStringLiteral("Maps"), "URL=maps.example.com/search?\r\nF0=26\r\nV0=q\r\n");
    writeService(QStringLiteral("Atlas"), "URL=atlas.example.org/?\r\nF0=26\r\nV0=who\r\n");
    assignButtons({QStringLiteral("Maps"), QStringLiteral("Atlas")});
    frmMain& w = start();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto description = [&] { return cmdGO(w)->accessibleDescription(); };
    txtField(w, 0)->setFocus();
    EXPECT_EQ(description(), QString());
    cmdGO(w)->setFocus();
    EXPECT_EQ(description(), QStringLiteral("http://maps.example.com/search?q=Ann Smith"));
    // Renewed while GO keeps the focus: a slot changed, another preset chosen.
    txtField(w, 0)->setText(QStringLiteral("Bob Jones"));
    EXPECT_EQ(description(), toolTipOf(w));
    EXPECT_EQ(description(), QStringLiteral("http://maps.example.com/search?q=Bob Jones"));
    chkServices(w, 1)->click();
    ASSERT_TRUE(cmdGO(w)->hasFocus());
    EXPECT_EQ(description(), toolTipOf(w));
    EXPECT_TRUE(description().startsWith(QStringLiteral("http://atlas.example.org/?who=")))
        << description().toStdString();
    // Gone with the focus, so that nothing stale is read.
    txtField(w, 3)->setFocus();
    EXPECT_EQ(description(), QString());
}

TEST_F(GoToolTip, SaysWhatGoWouldSayInsteadOfARequest)
{
    writeService(QStringLiteral("Empty"), "V0=q\r\n");
    writeService(QStringLiteral("Lost"), "URL=x.example/?\r\nCountryFile=Gone.txt\r\nV0=q\r\n");
    assignButtons({QStringLiteral("Empty"), QStringLiteral("Lost")});
    frmMain& w = start();
    w.show();
    EXPECT_EQ(toolTipOf(w), QStringLiteral("No URL has been specified for this service!"));
    chkServices(w, 1)->click();
    EXPECT_EQ(toolTipOf(w), QStringLiteral("Can't find the country file as "
                                           "specified in this service's settings."));
    EXPECT_TRUE(prompts.prompts.isEmpty()); // looking shows no message
}

TEST_F(GoToolTip, AFormPostShowsTheAddressAndTheFieldsThePagePosts)
{
    writeService(QStringLiteral("Postal"), "URL=" + postalCodeSearchAddress().toUtf8() +
                                               "?x=1\r\nF0=26\r\nV0=who\r\nV2=street\r\n"
                                               "V5=pc\r\n");
    assignButtons({QStringLiteral("Postal")});
    frmMain& w = start();
    w.show();
    txtField(w, 2)->setText(QStringLiteral("12 Rue Élise"));
    txtField(w, 5)->clear();
    const QString shown = toolTipOf(w);
    EXPECT_EQ(shown, QStringLiteral("form post to http://%1\nwho=Ann Smith\nstreet=12 Rue elise")
                         .arg(postalCodeSearchAddress()));
    cmdGO(w)->click();
    ASSERT_EQ(opened.opened.size(), 1);
    // The page GO wrote posts exactly that.
    QFile page(opened.opened[0].toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(page.readAll());
    QStringList posted{
        QStringLiteral("form post to ") +
        QRegularExpression(QStringLiteral("action='([^']*)'")).match(html).captured(1)};
    auto fields =
        QRegularExpression(QStringLiteral("name='([^']*)' value='([^']*)'")).globalMatch(html);
    while (fields.hasNext()) {
        const auto field = fields.next();
        posted << field.captured(1) + u'=' + field.captured(2);
    }
    EXPECT_EQ(shown, posted.join(u'\n'));
}

} // namespace
