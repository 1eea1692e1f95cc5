// Bad settings and bad service files: the defined message or default, and a window
// that keeps working.
#include "tests/gui/app/main_window_fixture.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Maps is the one preset assigned while Pressed says 7, so pressing the stored button at startup
// ends in error 9.
TEST_F(MainWindowTest, PressedOutOfRangeIsReportedAndTheWindowStillWorks)
{
    writeService(QStringLiteral("Maps"), "F0=26\r\n");
    assignButtons({QStringLiteral("Maps")});
    settings.values.insert(QStringLiteral("Pressed"), QStringLiteral("7"));
    frmMain& w = start();
    // The assertion stops the test here, since the next checks index the first prompt.
    ASSERT_FALSE(prompts.prompts.isEmpty());
    EXPECT_TRUE(
        prompts.prompts[0].text.startsWith(QStringLiteral("Error 9: 'Subscript out of range'")));
    EXPECT_TRUE(
        prompts.prompts[0].text.contains(QStringLiteral("in frmMain: Sub Press_Button - Line # ")));
    EXPECT_TRUE(w.isVisible());
    // A real click on preset 0 has to fill slot 0, which shows that the failed startup press left
    // nothing blocked.
    QTest::mouseClick(chkServices(w, 0), Qt::LeftButton);
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
}

TEST_F(MainWindowTest, NonNumericCustomCodeStopsTheLayoutWithItsMessage)
{
    writeService(QStringLiteral("Odd"), "F0=26\r\nF7=abc\r\n");
    assignButtons({QStringLiteral("Odd")});
    frmMain& w = start();
    ASSERT_FALSE(prompts.prompts.isEmpty());
    // The last prompt is checked because other messages may come before the layout's own.
    EXPECT_TRUE(prompts.prompts.last().text.contains(
        QStringLiteral("in frmMain: Sub Resize_Form - Line # ")));
    EXPECT_TRUE(w.updatesEnabled()); // the redraw lock never outlives a failed layout
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
}

TEST_F(MainWindowTest, GarbageServiceFileAndMissingPresetsFolderGiveDefaults)
{
    // The explicit length is needed because the data begins with a zero byte, which would
    // otherwise end the array before its first character.
    home.write(QStringLiteral("Presets/Junk.isf"),
               QByteArray("\x00\xff\x13[Set\ntings]\r\n=\x01\x02", 18));
    assignButtons({QStringLiteral("Junk")});
    frmMain& w = start();
    EXPECT_TRUE(prompts.prompts.isEmpty()) << prompts.prompts.value(0).text.toStdString();
    EXPECT_EQ(w.LayoutHeight(), 5570);
    EXPECT_EQ(w.buttonCaption(0), QString());
    // The first window goes before the folder does, so the second start meets the missing Presets
    // folder from scratch.
    window.reset();

    QDir(home.file(QStringLiteral("Presets"))).removeRecursively();
    frmMain& again = start();
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_TRUE(again.isVisible());
}

} // namespace
