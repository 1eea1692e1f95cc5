// The grab rules: cleaning, the multi-line test, routing with US address recognition on
// and off, phone fields laid into their mask, City/State/Zip splitting, the undo record and
// the clear buttons.
#include "capture/grab_rules.h"

#include "platform/app_error.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/opened_contact_manager.h"
#include "tests/support/phone_formats.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

// Codes under limit are dropped unless exceptions lists them. The limit itself is kept, so with 32
// a space stays and with 48 the digit 0 stays.
struct CleanCase {
    const char16_t* text;
    qint16 limit;
    const char* exceptions;
    const char16_t* expected;
};

TEST(RemoveInvalidChar, KeepsCodesAtTheLimitAndTheListedExceptions)
{
    // With limit 48 the hyphen, code 45, goes unless the exceptions hold "|45|", and the same
    // holds for a space as "|32|". The last long case shows that the limit binds plain ASCII
    // alone: with 255 the letters of the word and its space go, while the accented letter, code
    // 233, stays although it too is under 255.
    const CleanCase cases[] = {
        {u"  Suite 4\t", 32, "", u"  Suite 4"}, // control characters only; nothing trimmed
        {u"a\r\nb\nc\rd", 32, "", u"abcd"},
        {u"N.Y.", 48, "", u"NY"},
        {u"12345-6789", 48, "", u"123456789"},
        {u"12345-6789", 48, "|45|", u"12345-6789"},
        {u"St. Louis,", 48, "|32|", u"St Louis"},
        {u"a-b c", 48, "|32||45|", u"a-b c"},
        {u"a-b", 48, "|450|", u"ab"}, // "|45|" must appear as a whole
        {u"a-b", 48, "45", u"ab"},    // codes count only between bars
        {u"0:Az~", 48, "", u"0:Az~"},
        {u"Qu\u00e9bec \u20ac\U0001F600", 255, "", u"\u00e9\u20ac\U0001F600"}, // non-ASCII stays
        {u"", 48, "", u""},
    };
    for (const CleanCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // The input is put in the failure message, since all cases share one expectation.
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(RemoveInvalidChar(text, c.limit, QString::fromLatin1(c.exceptions)),
                  QString::fromUtf16(c.expected));
    }
}

TEST(isMultiLine, NeedsTwoNonBlankLinesSplitAtCrLf)
{
    // The text is split at CR LF, spaces are trimmed from the pieces, and two pieces must be left
    // with something in them. The piece after "a\r\n" in the tab case still holds its tab, so it
    // counts, while a piece of three spaces does not.
    const std::pair<const char*, bool> cases[] = {
        {"one line", false},
        {"Springfield\r\nIL 62701", true},
        {"Springfield\r\n   ", false}, // a line of spaces does not count
        {"a\nb\nc", false},            // line feeds alone do not split
        {"a\rb", false},
        {"\r\n\r\nx\r\n", false},
        {"a\r\n\r\n  \r\nb", true},
        {"a\r\n\t", true}, // only spaces are trimmed
        {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(isMultiLine(QString::fromLatin1(text)), expected) << text;
}

// The rules are called without the settings store or the prompter, yet what they do shows in both,
// so the doubles are members that live as long as the test. The opened contact manager is declared
// after the host it is built on and is therefore destroyed before it.
class GrabRules : public ::testing::Test {
protected:
    // The contact on screen has a phone of country 1, whose mask Phone.fmt gives.
    GrabRules()
    {
        // The contact is in the host before the manager is opened over it. That is why opened is
        // an optional, filled here in the body and not in an initialiser.
        host.addStandardFields();
        host.addContact(QStringLiteral("me"), {{35, QStringLiteral("+1 217 555 0100")}});
        opened.emplace(host);
        // The format file has one line, country code, tab, mask. The contact's number begins with
        // +1, which leads to this mask, so the path has to be set before a phone field is grabbed.
        opened->phoneFormats.sACTPath = writePhoneFormats(folder, "1\t(###) ###-####\r\n");
    }
    ActObjects act() { return opened->objects(); }
    // The fields whose type the contact manager was asked, in order.
    QStringList typesAsked()
    {
        // The host logs its calls as text. Those that begin with "Type " are kept and the five
        // characters are cut off, so "Type 35" gives "35".
        QStringList asked;
        for (const QString& call : host.state().calls)
            if (call.startsWith(QStringLiteral("Type ")))
                asked << call.mid(5);
        return asked;
    }

    void SetUp() override
    {
        // Each slot starts with a text of its own, so a write to the wrong slot shows. The three
        // address slots are then overwritten with values the tables can name. The undo record is
        // not touched here.
        for (int i = 0; i < SlotCount; ++i)
            grabSlots.text[i] = QStringLiteral("old%1").arg(i);
        grabSlots.text[CitySlot] = QStringLiteral("Old City");
        grabSlots.text[StateSlot] = QStringLiteral("OS");
        grabSlots.text[ZipSlot] = QStringLiteral("00000");
    }

    // The cmdGrab_Click road for one browser line.
    void grab(const QString& text, int index, const QString& fieldCode = QStringLiteral("0"))
    {
        // The record must be started first: it saves the text the slot holds now in position 0 and
        // sets the other positions to -1. Started after the write, it would save the grabbed text
        // and undo would bring back nothing.
        startGrabRecord(grabSlots, index);
        writeBrowserGrab(grabSlots, text, index, fieldCode, act());
    }

    std::array<QString, 3> cityStateZip() const
    {
        // The order is city, state, zip, and the expected arrays below are written in the same
        // order.
        return {grabSlots.text[CitySlot], grabSlots.text[StateSlot], grabSlots.text[ZipSlot]};
    }

    FakeContactManager host;
    TempFolder folder;
    std::optional<OpenedContactManager> opened;
    MemorySettingsStore settings;
    ScriptedPrompter prompts;
    GrabSlots grabSlots;
};

// The record is what iOldField must hold after the grab: 5 is the Zip slot, 4 State, 3 City, and
// -1 a position not used.
struct ComboCase {
    const char* text;
    int index;
    const char* city;
    const char* state;
    const char* zip;
    std::array<qint16, 3> record;
};

TEST_F(GrabRules, StateAndZipGrabsSplitOverCityStateAndZip)
{
    // A Zip grab is read from its end. In "New York NY 10001-1234" the last word is the zip, the
    // one before it the state, and the rest the city. "IL 62701" has no city left over, so just
    // the zip is written, and "K1A 0B1" likewise leaves its last word. A State grab without a city
    // is written when it is short, as "N.Y." becomes "NY", but "Illinois" changes nothing, though
    // its slot is still recorded.
    const ComboCase cases[] = {
        {"Springfield, IL 62701", ZipSlot, "Springfield", "IL", "62701", {5, 4, 3}},
        {"  Springfield,  IL   62701 ", ZipSlot, "Springfield", "IL", "62701", {5, 4, 3}},
        {"St. Louis, MO 63101", ZipSlot, "St Louis", "MO", "63101", {5, 4, 3}},
        {"New York NY 10001-1234", ZipSlot, "New York", "NY", "10001-1234", {5, 4, 3}},
        {"12345-6789", ZipSlot, "Old City", "OS", "12345-6789", {5, -1, -1}},
        {" 62701 ", ZipSlot, "Old City", "OS", "62701", {5, -1, -1}},
        {"IL 62701", ZipSlot, "Old City", "OS", "62701", {5, -1, -1}},
        {"K1A 0B1", ZipSlot, "Old City", "OS", "0B1", {5, -1, -1}},
        {"K1A0B1", ZipSlot, "Old City", "OS", "K1A0B1", {5, -1, -1}},
        {"Springfield, IL", StateSlot, "Springfield", "IL", "00000", {4, 4, 3}},
        {"Springfield, Ill.", StateSlot, "Springfield", "Ill", "00000", {4, 4, 3}},
        {"N.Y.", StateSlot, "Old City", "NY", "00000", {4, -1, -1}},
        {" il ", StateSlot, "Old City", "il", "00000", {4, -1, -1}},
        {"Illinois", StateSlot, "Old City", "OS", "00000", {4, -1, -1}},
    };
    for (const ComboCase& c : cases) {
        // The cases share one fixture object, so the slot texts are put back by hand. The record
        // of the case before needs no reset here, because grab starts a new one.
        SetUp();
        SCOPED_TRACE(c.text);
        grab(QString::fromLatin1(c.text), c.index);
        const std::array<QString, 3> expected = {
            QString::fromLatin1(c.city), QString::fromLatin1(c.state), QString::fromLatin1(c.zip)};
        EXPECT_EQ(cityStateZip(), expected);
        // The record is checked apart from the texts, since a split could write the right slots
        // and still leave undo unable to restore them.
        EXPECT_EQ(grabSlots.iOldField, c.record);
    }
    // A failure inside the rules is shown as a prompt and not thrown, so an empty list is what
    // proves that no case ended in one.
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(GrabRules, RecognitionOffWritesStateAndZipUnchanged)
{
    // "0" turns recognition off. The tests that leave the setting out get the splitting, so a
    // missing value counts as on.
    settings.values.insert(QStringLiteral("USAuto"), QStringLiteral("0"));
    grab(QStringLiteral("Springfield, IL 62701"), ZipSlot);
    grab(QStringLiteral("Illinois"), StateSlot);
    // Both grabs stay in their own slot with comma and spaces kept, and "Illinois", which is
    // refused with recognition on, is now written.
    const std::array<QString, 3> expected = {QStringLiteral("Old City"), QStringLiteral("Illinois"),
                                             QStringLiteral("Springfield, IL 62701")};
    EXPECT_EQ(cityStateZip(), expected);
}

TEST_F(GrabRules, RecognitionSettingThatIsNoNumberIsReportedAndWritesNothing)
{
    // The value cannot be turned into a number, and the setting is read before a slot is written,
    // so the error leaves the old zip in place.
    settings.values.insert(QStringLiteral("USAuto"), QStringLiteral("on"));
    grab(QStringLiteral("Springfield, IL 62701"), ZipSlot);
    EXPECT_EQ(grabSlots.text[ZipSlot], QStringLiteral("00000"));
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.startsWith(QStringLiteral("Error 13: 'Type mismatch'")));
    // The text is compared up to "Line # " and no further, so the test does not depend on the
    // number that follows.
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in frmMain: Sub Update_Contact_Info - Line # ")));
}

TEST_F(GrabRules, ControlCharactersGoButSpacesStayInOtherSlots)
{
    // The tab at the end goes and the two spaces in front stay, because ordinary slots are cleaned
    // of control characters without trimming.
    grab(QStringLiteral("  12 Main Street\t"), 2);
    EXPECT_EQ(grabSlots.text[2], QStringLiteral("  12 Main Street"));
    grab(QStringLiteral("Acme\r\n   "), 1);
    EXPECT_EQ(grabSlots.text[1], QStringLiteral("Acme   "));
    // Nothing is put in place of a removed line feed, so the two words run together.
    grab(QStringLiteral("Jean\nTremblay"), 0);
    EXPECT_EQ(grabSlots.text[0], QStringLiteral("JeanTremblay"));
}

TEST_F(GrabRules, EmptyAfterCleaningChangesNoSlot)
{
    // Text that cleans to nothing is treated as no grab: the slot keeps what it had and is not
    // emptied. A null string behaves the same, even on the Zip slot with recognition on.
    const SlotTexts before = grabSlots.text;
    grab(QStringLiteral("\t\r\n"), 2);
    grab(QString(), ZipSlot);
    EXPECT_EQ(grabSlots.text, before);
}

TEST_F(GrabRules, PhoneFieldsAreFormattedOtherFieldsTakeTheText)
{
    // Field 35 is a phone field, so the dots are dropped and the ten digits are laid into the
    // mask. Field 25 is not one and keeps ten digits as they came, which shows that the field's
    // type decides and not the look of the text.
    grab(QStringLiteral("217.555.0100"), 8, QStringLiteral("35"));
    grab(QStringLiteral("2175550101"), 7, QStringLiteral("25"));
    EXPECT_EQ(grabSlots.text[8], QStringLiteral("(217) 555-0100"));
    EXPECT_EQ(grabSlots.text[7], QStringLiteral("2175550101"));
    // The type is asked once for each grab, in grab order, whether or not the field proves to be a
    // phone.
    EXPECT_EQ(typesAsked(), (QStringList{QStringLiteral("35"), QStringLiteral("25")}));

    // With recognition off a Zip grab is an ordinary write, phone test included.
    settings.values.insert(QStringLiteral("USAuto"), QStringLiteral("0"));
    // With recognition on, this text would be split into words and leave just "0102" or so for the
    // zip; the whole number can reach the mask because that step is passed by.
    grab(QStringLiteral("217 555 0102"), ZipSlot, QStringLiteral("35"));
    EXPECT_EQ(grabSlots.text[ZipSlot], QStringLiteral("(217) 555-0102"));
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(GrabRules, ASlotWithoutAFieldTakesTheText)
{
    // A slot with an empty field code has no type to ask for, so the contact manager is left alone
    // and the text goes in unformatted.
    grab(QStringLiteral("555 0100"), 8, QString());
    EXPECT_EQ(grabSlots.text[8], QStringLiteral("555 0100"));
    EXPECT_TRUE(typesAsked().isEmpty());
}

TEST_F(GrabRules, UndoRestoresTheThreeSlotsOfAZipGrab)
{
    const SlotTexts before = grabSlots.text;
    grab(QStringLiteral("Springfield, IL 62701"), ZipSlot);
    // Without this check the test would pass even if the grab wrote nothing.
    ASSERT_NE(grabSlots.text, before);
    restoreLastGrab(grabSlots);
    EXPECT_EQ(grabSlots.text, before);
    // Restoring sets the three positions back to -1, and that is what makes a second undo
    // harmless.
    EXPECT_EQ(grabSlots.iOldField, (std::array<qint16, 3>{-1, -1, -1}));

    // The record is used up: a second undo keeps what the user typed since.
    grabSlots.text[ZipSlot] = QStringLiteral("typed");
    restoreLastGrab(grabSlots);
    EXPECT_EQ(grabSlots.text[ZipSlot], QStringLiteral("typed"));
}

TEST_F(GrabRules, StateSlotRecordedTwiceRestoresItsEarlierText)
{
    grab(QStringLiteral("Springfield, IL"), StateSlot);
    // Starting the record puts State in position 0, and the split then stores State again in
    // position 1 and City in position 2.
    EXPECT_EQ(grabSlots.iOldField, (std::array<qint16, 3>{4, 4, 3}));
    EXPECT_EQ(grabSlots.sOldValue[0], QStringLiteral("OS"));
    // The second entry must also be taken before the slot is written. Were it taken afterwards it
    // would hold "IL", and undo could end with that in the State slot.
    EXPECT_EQ(grabSlots.sOldValue[1], QStringLiteral("OS"));
    restoreLastGrab(grabSlots);
    EXPECT_EQ(cityStateZip(),
              (std::array<QString, 3>{QStringLiteral("Old City"), QStringLiteral("OS"),
                                      QStringLiteral("00000")}));
}

TEST_F(GrabRules, OnlyTheLastGrabIsUndone)
{
    grab(QStringLiteral("Springfield, IL 62701"), ZipSlot);
    // Starting this grab replaces the record of the Zip grab, so the three address slots can no
    // longer be undone and keep their new texts.
    grab(QStringLiteral("Acme"), 1);
    restoreLastGrab(grabSlots);
    EXPECT_EQ(grabSlots.text[1], QStringLiteral("old1"));
    EXPECT_EQ(cityStateZip(),
              (std::array<QString, 3>{QStringLiteral("Springfield"), QStringLiteral("IL"),
                                      QStringLiteral("62701")}));
}

TEST_F(GrabRules, PositionOutsideTheRecordIsReported)
{
    startGrabRecord(grabSlots, 2);
    // The second argument is the position in the record, which runs from 0 to 2, and the third is
    // the slot. One past the end and one before the start are both refused and reported, and the
    // record keeps just what startGrabRecord put there.
    Store_OldValue(grabSlots, 3, 4);
    Store_OldValue(grabSlots, -1, 4);
    EXPECT_EQ(grabSlots.iOldField, (std::array<qint16, 3>{2, -1, -1}));
    ASSERT_EQ(prompts.prompts.size(), 2);
    for (const Prompt& p : prompts.prompts) {
        EXPECT_TRUE(p.text.startsWith(QStringLiteral("Error 9: 'Subscript out of range'")));
        EXPECT_TRUE(p.text.contains(QStringLiteral("in frmMain: Sub Store_OldValue - Line # ")));
    }
}

TEST_F(GrabRules, SlotOutsideTheTenIsReportedByTheWritingProcedure)
{
    const SlotTexts before = grabSlots.text;
    // SlotCount is the first index past the last slot. The procedure is called directly, without
    // starting a record, so the report can come from nowhere but the write itself.
    Write_Info(grabSlots, QStringLiteral("x"), SlotCount, QStringLiteral("0"), act());
    EXPECT_EQ(grabSlots.text, before);
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.contains(QStringLiteral("Error 9:")));
    EXPECT_TRUE(
        prompts.prompts[0].text.contains(QStringLiteral("in frmMain: Sub Write_Info - Line # ")));
}

TEST_F(GrabRules, ClearEmptiesAndRefillsByTheActiveViewType)
{
    struct ClearCase {
        qint16 viewType;
        bool refilled;
    };
    // View types 1 and 2 refill an empty slot from the contact; the values next to them and -1
    // leave it empty.
    const ClearCase cases[] = {{1, true}, {2, true}, {0, false}, {3, false}, {-1, false}};
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.viewType);
        // The view type is passed as a function and the calls are counted, to show that it is
        // asked for when it is needed and not before.
        int asked = 0;
        const auto viewType = [&] {
            ++asked;
            return c.viewType;
        };
        const QString contactValue = QStringLiteral("Acme Inc.");
        grabSlots.text[1] = QStringLiteral("typed");
        // A record is set by hand so that the check at the end can tell that clearing does not use
        // it up.
        grabSlots.iOldField = {5, 4, 3};

        clearGrabSlot(grabSlots, 1, viewType, contactValue);
        EXPECT_EQ(grabSlots.text[1], QString());
        EXPECT_EQ(asked, 0); // a slot with text is just emptied

        // The slot is empty now, so this second press is the one that looks at the view type and
        // may put the contact's value back.
        clearGrabSlot(grabSlots, 1, viewType, contactValue);
        EXPECT_EQ(grabSlots.text[1], c.refilled ? contactValue : QString());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(grabSlots.iOldField, (std::array<qint16, 3>{5, 4, 3}));
    }
}

TEST_F(GrabRules, ClearReportsAContactManagerFailure)
{
    // The slot has to be empty beforehand, or the view type would not be asked and nothing would
    // be thrown.
    grabSlots.text[1].clear();
    clearGrabSlot(
        grabSlots, 1, []() -> qint16 { throw AppError(440); }, QStringLiteral("x"));
    // The exception is caught inside clearGrabSlot and turned into one prompt, and the contact's
    // value is not written.
    EXPECT_EQ(grabSlots.text[1], QString());
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in frmMain: Sub cmdClear_Click - Line # ")));
}

TEST_F(GrabRules, ClearAllEmptiesEverySlotAndKeepsTheRecord)
{
    grab(QStringLiteral("Springfield, IL 62701"), ZipSlot);
    clearAllGrabSlots(grabSlots);
    EXPECT_EQ(grabSlots.text, SlotTexts{});
    // Clearing leaves the record as the grab made it, so undo goes back to the texts from before
    // the grab, not to the ones that were cleared.
    restoreLastGrab(grabSlots);
    EXPECT_EQ(cityStateZip(),
              (std::array<QString, 3>{QStringLiteral("Old City"), QStringLiteral("OS"),
                                      QStringLiteral("00000")}));
}

} // namespace
