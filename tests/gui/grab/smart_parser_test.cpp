// The Smart Data Collector window: what it shows and steps through, using up lines,
// closing (also while it opens) with the main window told, and its place beside it.
#include "capture/desktop/frmSmartParser.h"

#include "platform/desktop/screen_twips.h"
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The lines are joined with CRLF between them and none after the last, so an empty string in the
// list becomes a blank line inside the text. Decoding as UTF-8 keeps accented letters whole.
QString crlfLines(std::initializer_list<const char*> lines)
{
    QStringList parts;
    for (const char* line : lines)
        parts << QString::fromUtf8(line);
    return parts.join(QStringLiteral("\r\n"));
}

class SmartParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Whole on the offscreen screen (800 x 600), with room on its left.
        main.setGeometry(400, 100, 354, 400);
        main.show();
    }
    void TearDown() override
    {
        closeCollector(collector, bSmartParserOn);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens a collector on the text and keeps it in the fixture, so that TearDown can unload it.
    // The returned reference is valid only until flushDeletes() runs after a close.
    frmSmartParser& open(const QString& text)
    {
        collector = openSmartParser(&main, text, bSmartParserOn);
        EXPECT_TRUE(collector);
        return *collector;
    }

    // Runs the deferred deletion of a closed collector.
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared first, so it is in place before any window exists and outlives them all.
    ScriptedPrompter prompts;
    QWidget main; // stands for the main window
    // Handed to the collector by reference: opening sets it, and closing by whatever route clears
    // it.
    bool bSmartParserOn = false;
    // Turns null by itself when the window is deleted, which is how the tests see that a deferred
    // deletion has happened.
    QPointer<frmSmartParser> collector;
};

TEST_F(SmartParserTest, TheContactExampleStepsWithTheButtons)
{
    frmSmartParser& w = open(
        crlfLines({"Name: Jean Tremblay", "Phone: (514) 555-0100", "", "Fax: (514) 555-0101"}));
    EXPECT_TRUE(bSmartParserOn);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Smart Data Collector"));
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("Name: Jean Tremblay"));
    // The lines still waiting, each ended by a newline, including the last. The line being shown
    // is no longer among them.
    EXPECT_EQ(w.txtGrabbed->toPlainText(),
              QStringLiteral("Phone: (514) 555-0100\n\nFax: (514) 555-0101\n"));
    EXPECT_TRUE(w.cmdUp->isEnabled());
    EXPECT_FALSE(w.cmdDown->isEnabled());

    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    // The label and the opening bracket are stripped from the front; the closing bracket stays
    // because stripping stops at the first character worth keeping.
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("514) 555-0100"));
    EXPECT_TRUE(w.cmdUp->isEnabled());
    EXPECT_TRUE(w.cmdDown->isEnabled());

    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("Name: Jean Tremblay"));
    EXPECT_FALSE(w.cmdDown->isEnabled());

    // The first click shows the phone line again, the second passes over the blank line to the fax
    // line and leaves nothing waiting.
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("514) 555-0101"));
    EXPECT_EQ(w.txtGrabbed->toPlainText(), QString());
    EXPECT_FALSE(w.cmdUp->isEnabled());
    EXPECT_TRUE(w.cmdDown->isEnabled());

    // The empty line above blocks stepping back: the same line comes again.
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("514) 555-0101"));
    EXPECT_TRUE(bSmartParserOn);
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(SmartParserTest, LabelsAndLeadingCharactersAreRemovedFromTheShownLine)
{
    frmSmartParser& w = open(crlfLines({"  PHONE Phone 555 0100", "\u00c9mile Nelligan"}));
    // Both spellings of the label go, along with the spaces around them, so removal ignores case
    // and repeats until something else leads the line.
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("555 0100"));
    EXPECT_TRUE(w.txtCurrent->font().bold());
    w.cmdUp_Click();
    // The accented capital is dropped from the front just as punctuation is, leaving the text from
    // the first unaccented letter on.
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("mile Nelligan"));
}

TEST_F(SmartParserTest, ASelectedPartIsUsedAndTheRestOfTheLineStays)
{
    frmSmartParser& w = open(crlfLines({"12 Main Street, Suite 4", "Springfield"}));
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtCurrent->setFocus();
    // Fourteen characters cover "12 Main Street" and leave ", Suite 4" behind.
    w.txtCurrent->setSelection(0, 14);
    ASSERT_EQ(w.txtCurrent->selectedText(), QStringLiteral("12 Main Street"));

    // The user goes to the main window's grab button; the selection must survive that.
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_EQ(w.txtCurrent->selectedText(), QStringLiteral("12 Main Street"));

    // With true, only the selection is used up. The comma and space that now lead the rest are
    // stripped, and no waiting line is fetched.
    w.RemoveText(true);
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("Suite 4"));
    EXPECT_EQ(w.txtGrabbed->toPlainText(), QStringLiteral("Springfield\n"));
}

TEST_F(SmartParserTest, AnEditedLineIsWhatRemainsAfterASelection)
{
    frmSmartParser& w = open(crlfLines({"12 Main Street", "Springfield"}));
    w.txtCurrent->setText(QStringLiteral("12 Main St, Apt 9"));
    // The first ten characters are "12 Main St", so the remainder has to come from the edited text
    // and not from the line as it was loaded.
    w.txtCurrent->setSelection(0, 10);
    w.RemoveText(true);
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("Apt 9"));
}

TEST_F(SmartParserTest, GrabbingTheLastLineClosesAndTellsTheMainWindow)
{
    frmSmartParser& w = open(crlfLines({"Jean Tremblay", "  ", "555 0100"}));
    QSignalSpy closedSpy(&w, &frmSmartParser::closed);
    // With false the whole line is used up and the next one moves in; the line holding only spaces
    // is skipped.
    w.RemoveText(false);
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("555 0100"));
    EXPECT_TRUE(bSmartParserOn);

    w.RemoveText(false);
    EXPECT_FALSE(bSmartParserOn);
    // The window may still be queried after closing, because its deletion waits for
    // flushDeletes().
    EXPECT_TRUE(w.isClosed());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(closedSpy.count(), 1);
    flushDeletes();
    EXPECT_FALSE(collector);
}

TEST_F(SmartParserTest, TextWithNothingToOfferClosesWhileOpening)
{
    collector =
        openSmartParser(&main, crlfLines({"-----", "", "=====", "  ...  "}), bSmartParserOn);
    // Each line is empty once its leading characters are stripped, so there is nothing to show and
    // the flag is already down when the opening call returns.
    EXPECT_FALSE(bSmartParserOn);
    ASSERT_TRUE(collector); // deleted only once the event loop runs
    EXPECT_TRUE(collector->isClosed());
    EXPECT_FALSE(collector->isVisible());
    EXPECT_TRUE(prompts.prompts.isEmpty());
    flushDeletes();
    EXPECT_FALSE(collector);

    // The next multi-line grab opens a collector again.
    frmSmartParser& w = open(crlfLines({"a", "b"}));
    EXPECT_TRUE(bSmartParserOn);
    EXPECT_EQ(w.txtCurrent->text(), QStringLiteral("a"));
}

TEST_F(SmartParserTest, AFailingLoadIsReportedAsTheCollectorsOwn)
{
    // More lines than a 16-bit line index can count.
    frmSmartParser& w = open(QStringLiteral("x\r\n").repeated(32767));
    // An assertion that stops the test, since the checks below read the first prompt. The 32767
    // repeats each end in CRLF, so splitting there gives 32768 parts, the last one empty.
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.startsWith(QStringLiteral("Error 6: 'Overflow'")));
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in frmSmartParser: Sub Form_Load - Line # ")));
    EXPECT_EQ(w.txtCurrent->text(), QString());
    EXPECT_TRUE(bSmartParserOn); // open, and closed by the user or the main window
}

TEST_F(SmartParserTest, EveryWayOfClosingClearsTheFlagOnce)
{
    struct Way {
        const char* name;
        std::function<void(frmSmartParser&)> close;
    };
    const Way ways[] = {
        {"close", [](frmSmartParser& w) { w.close(); }},
        {"Escape", [](frmSmartParser& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"unload", [this](frmSmartParser& w) { closeCollector(&w, bSmartParserOn); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        frmSmartParser& w = open(crlfLines({"a", "b"}));
        QSignalSpy closedSpy(&w, &frmSmartParser::closed);
        ASSERT_TRUE(bSmartParserOn);
        way.close(w);
        EXPECT_FALSE(bSmartParserOn);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(closedSpy.count(), 1);
        flushDeletes();
        EXPECT_FALSE(collector);
    }
}

TEST_F(SmartParserTest, UnloadWhenClosedOrGoneOnlyClearsTheFlag)
{
    closeCollector(nullptr, bSmartParserOn);
    EXPECT_FALSE(bSmartParserOn);
    bSmartParserOn = true; // collector already deleted
    closeCollector(nullptr, bSmartParserOn);
    EXPECT_FALSE(bSmartParserOn);
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(SmartParserTest, StandsTopmostLeftOfTheMainWindowAndCentredOnIt)
{
    frmSmartParser& w = open(crlfLines({"a", "b"}));
    EXPECT_FALSE(w.isModal());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect own = w.frameGeometry();
    const QRect mainFrame = main.frameGeometry();
    // QRect::right() is the last column inside the rectangle, so adding 1 gives the first one
    // beyond it: the two frames touch with no gap or overlap.
    EXPECT_EQ(own.right() + 1, mainFrame.left());
    // QRect::center() works in whole pixels, hence the tolerance of one.
    EXPECT_LE(std::abs(own.center().y() - mainFrame.center().y()), 1);

    // The left edge is the main window's left minus the collector's width, as in 900 - 279 = 621,
    // and may go negative. The top is the main window's top plus half the difference in height, as
    // in 50 + 51.5 rounded to 52, giving 102.
    const struct {
        QRect main;
        QSize own;
        double dpi;
        QPoint expected;
    } cases[] = {
        {{900, 300, 354, 600}, {279, 115}, 96, {621, 542}}, // 242.5 rounds to 242
        // (201 - 100) / 2 = 50.5 pixels: the half goes to the even neighbour
        {{100, 50, 300, 201}, {200, 100}, 96, {-100, 100}},
        {{100, 50, 300, 203}, {200, 100}, 96, {-100, 102}},
        {{0, 0, 400, 300}, {250, 100}, 144, {-250, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(smartParserPosition(c.main, c.own, c.dpi), c.expected);
}

TEST_F(SmartParserTest, ControlsStandWhereTheLayoutPutsThem)
{
    frmSmartParser& w = open(crlfLines({"a", "b"}));
    // Each value is converted on its own. At 96 dpi a pixel is 15 twips, so 3555 twips make 237
    // pixels.
    const auto twips = [](int l, int t, int wd, int h) {
        return QRect(twipsToPixels(l), twipsToPixels(t), twipsToPixels(wd), twipsToPixels(h));
    };
    EXPECT_EQ(w.txtCurrent->geometry(), twips(135, 105, 3555, 315));
    // The top of 405 lies 15 twips above the bottom of the line above it (105 + 315 = 420), so the
    // two boxes overlap slightly by design of the layout.
    EXPECT_EQ(w.txtGrabbed->geometry(), twips(135, 405, 3555, 1215));
    EXPECT_EQ(w.cmdUp->geometry(), twips(3735, 420, 315, 390));
    EXPECT_EQ(w.cmdDown->geometry(), twips(3735, 840, 315, 390));
    EXPECT_TRUE(w.txtGrabbed->isReadOnly());
    EXPECT_FALSE(w.cmdUp->icon().isNull());
    EXPECT_FALSE(w.cmdDown->icon().isNull());
}

} // namespace
