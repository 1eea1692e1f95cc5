// The collector's lines: splitting, the label and punctuation at a line's start, the
// line on show with the lines to come, stepping, using up a line and the end.
#include "capture/smart_parser_lines.h"

#include "platform/app_error.h"

#include <gtest/gtest.h>

namespace {

// Checks how a text becomes a SmartParserLines state: LoadLines fills aLines and finds the first
// and last filled index, ShowLine puts one cleaned line in txtCurrent and the raw rest in
// txtGrabbed, and stepping or using up a line goes on from there. The ShowLine and
// RemoveGrabbedText tests start through opened, because lines must be loaded before one can be
// shown. The bool that the showing and removing calls return means that nothing usable is left and
// the collector closes.
QString crlfLines(std::initializer_list<const char*> lines)
{
    QStringList parts;
    for (const char* line : lines)
        parts << QString::fromUtf8(line);
    return parts.join(QStringLiteral("\r\n"));
}

// Loads `text` and shows the first line, as the collector's opening does.
SmartParserLines opened(const QString& text, bool* closes = nullptr)
{
    SmartParserLines lines;
    LoadLines(lines, text);
    lines.iCurrentLine = 0;
    const bool done = ShowLine(lines, 0);
    if (closes)
        *closes = done;
    return lines;
}

TEST(StripLeading, StartsAtTheFirstAsciiLetterOrDigit)
{
    // The cut at the front takes everything up to the first letter or digit, but at the end only
    // spaces go. In the phone case ": (" is dropped while the ")" further on stays.
    const std::pair<const char*, const char*> cases[] = {
        {"  Jean Tremblay  ", "Jean Tremblay"},
        {": (514) 555-0100", "514) 555-0100"},
        {"\t- item", "item"}, // only spaces are trimmed; the tab is skipped like punctuation
        {"\u00c9mile Nelligan", "mile Nelligan"}, // an accented letter is no letter here
        {"-----", ""},
        {"   ", ""},
        {"", ""},
        {"9", "9"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StripLeading(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST(RemoveKeyword, RemovesLabelWordsTheLineBeginsWith)
{
    // Leading spaces go first, then every occurrence of the matching word at once: "PHONE Phone
    // 555 0100" loses both words and keeps the space that followed each, hence two spaces in front
    // of 555.
    const std::pair<const char*, const char*> cases[] = {
        {"Phone: (514) 555-0100", ": (514) 555-0100"},
        {"  PHONE Phone 555 0100", "  555 0100"},
        {"Name: Jean Tremblay", "Name: Jean Tremblay"}, // not a label word
        {"Call Phone 555", "Call Phone 555"},           // only at the start
        {"First Name Jean", " Jean"},
        {"Address Location 12 Main", " 12 Main"}, // the next words test the result
        {"Fax Phone 555", " Phone 555"},          // Phone is tested before Fax
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(RemoveKeyword(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
}

TEST(LoadLines, SplitsAtCrLfAndFindsTheFirstAndLastFilledLines)
{
    SmartParserLines lines;
    LoadLines(lines, crlfLines({"   ", "a\nb", "----", "", "Fax 1", "  "}));
    ASSERT_EQ(lines.aLines.size(), 6);
    EXPECT_EQ(lines.aLines[1].sText, QStringLiteral("a\nb"));
    EXPECT_EQ(lines.aLines[5].sText, QStringLiteral("  "));
    // A line is blank when it holds no letter or digit, so the dashes are marked like the empty
    // line.
    const bool blank[] = {true, false, true, true, false, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines.aLines[i].bBlank, blank[i]) << i;
    EXPECT_EQ(lines.iFirstLine, 1);
    EXPECT_EQ(lines.iLastLine, 4); // the dashes line counts as filled

    // The same object is loaded again: -1 must replace the earlier 1 and 4, or a text without a
    // filled line would keep stale bounds.
    LoadLines(lines, QStringLiteral("  \r\n "));
    EXPECT_EQ(lines.iFirstLine, -1);
    EXPECT_EQ(lines.iLastLine, -1);
}

TEST(LoadLines, MoreLinesThanASixteenBitIndexOverflow)
{
    SmartParserLines lines;
    try {
        // 32767 breaks make 32768 parts, the empty one after the last break included, which is one
        // more than a signed 16-bit number can hold.
        LoadLines(lines, QStringLiteral("x\r\n").repeated(32767));
        FAIL() << "no overflow";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
    // One repeat fewer gives 32767 parts and still loads. The last part, 32766, is empty, so the
    // last filled line is 32765.
    LoadLines(lines, QStringLiteral("x\r\n").repeated(32766));
    EXPECT_EQ(lines.iLastLine, 32765);
}

TEST(ShowLine, TheContactExampleStepsThroughItsLines)
{
    // Starts as true so that the false below can only come from ShowLine.
    bool closes = true;
    SmartParserLines lines = opened(
        crlfLines({"Name: Jean Tremblay", "Phone: (514) 555-0100", "", "Fax: (514) 555-0101"}),
        &closes);
    EXPECT_FALSE(closes);
    EXPECT_EQ(lines.txtCurrent, QStringLiteral("Name: Jean Tremblay"));
    EXPECT_EQ(lines.txtGrabbed,
              QStringLiteral("Phone: (514) 555-0100\r\n\r\nFax: (514) 555-0101\r\n"));
    // Up depends on filled lines still ahead and Down on filled lines behind, so the first line
    // has Up only and the last one Down only.
    EXPECT_FALSE(lines.cmdDownEnabled);
    EXPECT_TRUE(lines.cmdUpEnabled);

    EXPECT_FALSE(showNextLine(lines));
    // Both cleaning steps show here: the label goes first, leaving ": (514) 555-0100", then the
    // punctuation in front of the 5.
    EXPECT_EQ(lines.txtCurrent, QStringLiteral("514) 555-0100"));
    EXPECT_EQ(lines.iCurrentLine, 1);
    EXPECT_TRUE(lines.cmdDownEnabled);
    EXPECT_TRUE(lines.cmdUpEnabled);

    EXPECT_FALSE(showNextLine(lines)); // the empty line is skipped
    EXPECT_EQ(lines.txtCurrent, QStringLiteral("514) 555-0101"));
    EXPECT_EQ(lines.iCurrentLine, 3);
    EXPECT_EQ(lines.txtGrabbed, QString());
    EXPECT_TRUE(lines.cmdDownEnabled);
    EXPECT_FALSE(lines.cmdUpEnabled);

    // Back onto the empty line lands on the next line after it again.
    EXPECT_FALSE(showPreviousLine(lines));
    EXPECT_EQ(lines.iCurrentLine, 3);
    EXPECT_EQ(lines.txtCurrent, QStringLiteral("514) 555-0101"));
}

TEST(ShowLine, OpensOnTheFirstOfTwoLinesAmongBlankOnes)
{
    SmartParserLines lines = opened(crlfLines({"", "   ", "12 Main Street", "  ", "Springfield"}));
    EXPECT_EQ(lines.iCurrentLine, 2);
    EXPECT_EQ(lines.txtCurrent, QStringLiteral("12 Main Street"));
    EXPECT_FALSE(lines.cmdDownEnabled);
    EXPECT_TRUE(lines.cmdUpEnabled);
}

TEST(ShowLine, ANegativeLineIsOutOfRange)
{
    SmartParserLines lines = opened(crlfLines({"a", "b"}));
    // Blank lines are skipped, but an index below zero is an error and not a request for the first
    // line.
    EXPECT_THROW(ShowLine(lines, -1), AppError);
}

TEST(ShowLine, TextWithoutLettersOrDigitsClosesAtOnce)
{
    bool closes = false;
    SmartParserLines lines = opened(crlfLines({"-----", "", "=====", "...."}), &closes);
    EXPECT_TRUE(closes);
    EXPECT_EQ(lines.txtCurrent, QString());
    EXPECT_FALSE(lines.cmdUpEnabled);
    EXPECT_FALSE(lines.cmdDownEnabled);
}

TEST(RemoveGrabbedText, ASelectionDropsItselfAndWhatStandsBeforeIt)
{
    SmartParserLines lines = opened(crlfLines({"12 Main Street, Suite 4", "Springfield"}));
    // Only the end of the selection is passed. At 14 the rest is ", Suite 4", which is cleaned
    // like a fresh line.
    const int selectionEnd = int(QStringLiteral("12 Main Street").size());
    EXPECT_FALSE(removeGrabbedText(lines, true, selectionEnd));
    EXPECT_EQ(lines.txtCurrent, QStringLiteral("Suite 4"));
    EXPECT_EQ(lines.iCurrentLine, 0);

    // Nothing but punctuation after the selection: the next line comes.
    lines.txtCurrent = QStringLiteral("Suite 4 .");
    // 7 is the length of "Suite 4"; the remaining " ." cleans to nothing.
    EXPECT_FALSE(removeGrabbedText(lines, true, 7));
    EXPECT_EQ(lines.txtCurrent, QStringLiteral("Springfield"));

    // A line that was partly used is whole again when shown again.
    EXPECT_FALSE(showPreviousLine(lines));
    // Stepping back reads the text from aLines, which using up part of txtCurrent leaves as it
    // was.
    EXPECT_EQ(lines.txtCurrent, QStringLiteral("12 Main Street, Suite 4"));
}

TEST(RemoveGrabbedText, TheWholeLineMovesOnAndTheLastOneCloses)
{
    SmartParserLines lines = opened(crlfLines({"Jean Tremblay", "", "Fax 555 0101", "---"}));
    // Without a selection the whole line counts as used, although the end given is 0.
    EXPECT_FALSE(removeGrabbedText(lines, false, 0));
    EXPECT_EQ(lines.txtCurrent, QStringLiteral("555 0101"));
    EXPECT_EQ(lines.txtGrabbed, QStringLiteral("---\r\n"));
    // Only dashes are left, so there is no line to move to and the call reports the end.
    EXPECT_TRUE(removeGrabbedText(lines, false, 0));
    EXPECT_EQ(lines.txtCurrent, QString());
}

TEST(CheckDone, LooksAtTheCurrentLineAndTheLinesToCome)
{
    SmartParserLines lines;
    EXPECT_TRUE(CheckDone(lines));
    lines.txtGrabbed = QStringLiteral("--\r\n\u00e9\r\n");
    EXPECT_TRUE(CheckDone(lines));
    lines.txtGrabbed = QStringLiteral("--\r\nx\r\n");
    EXPECT_FALSE(CheckDone(lines));
    // With the lines to come emptied, the digit in txtCurrent alone must keep the collector open.
    lines.txtGrabbed.clear();
    lines.txtCurrent = QStringLiteral(" 7 ");
    EXPECT_FALSE(CheckDone(lines));
}

} // namespace
