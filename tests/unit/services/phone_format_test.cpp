// Phone formatting against the contact manager double: the mask of the contact's
// country, the user's own record as fallback (looked up once), and the default mask.
#include "services/phone_format.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/opened_contact_manager.h"
#include "tests/support/phone_formats.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <optional>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks how a phone number gets its mask and how the mask shapes the digits. The fixture builds a
// fake contact manager with contacts that differ in their phone, names one of them as the user,
// and then opens it together with a file of masks by country code. Some tests ask for the mask of
// one contact, others format a number for the current contact, where the user's own record can
// step in.
class PhoneFormatting : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.addStandardFields();
        // Tests choose the current contact by its position in this order: "uk" is 0 and "none" is
        // 1. Inserting one before them would break those tests.
        host.addContact(QStringLiteral("uk"), {{35, QStringLiteral("+44 20 7946 0018")}});
        host.addContact(QStringLiteral("none"), {});
        host.addContact(QStringLiteral("me"), {{35, QStringLiteral("+1 217 555 0100")}});
        host.addContact(QStringLiteral("jp"), {{35, QStringLiteral("+81 3 1234 5678")}});
        host.addContact(QStringLiteral("bad"), {{35, QStringLiteral("+1-217-555")}});
        host.state().userId = QStringLiteral("me");
        // Opened after the contacts and the user id are set, which is why the member is optional.
        opened.emplace(host);
        opened->phoneFormats.sACTPath = writePhoneFormats(
            folder, "1\t(###) ###-####\tUSA\r\n44\t#### ### ####\tUnited Kingdom\r\n");
    }
    ActObjects act() { return opened->objects(); }
    ActFields& fields() { return opened->fields(); }
    QString mask(const QString& contactId)
    {
        // Asks for one contact directly, so the user's mask does not step in and a contact without
        // a phone gives an empty mask.
        return GetPhoneFormat(*opened->db, contactId, opened->phoneFormats.sACTPath);
    }

    FakeContactManager host;
    std::optional<OpenedContactManager> opened;
    ScriptedPrompter prompts;
    TempFolder folder;
};

TEST_F(PhoneFormatting, MaskComesFromTheCountryCodeOfTheContactsPhone)
{
    EXPECT_EQ(mask(QStringLiteral("uk")), QStringLiteral("#### ### ####"));
    EXPECT_EQ(mask(QStringLiteral("me")), QStringLiteral("(###) ###-####"));
    EXPECT_EQ(mask(QStringLiteral("jp")),
              QStringLiteral("###-###-####")); // not listed
    EXPECT_EQ(mask(QStringLiteral("none")), QString());
    // The mask for "uk" was already found above, so the default below shows that the file is read
    // again for each request.
    QFile::remove(folder.file(PhoneFormatsFile));
    EXPECT_EQ(mask(QStringLiteral("uk")),
              QStringLiteral("###-###-####")); // no file
    EXPECT_TRUE(prompts.prompts.isEmpty());
    // GoTo moves the database's record pointer only.
    EXPECT_EQ(host.state().current, 0);
}

TEST_F(PhoneFormatting, PhoneWithoutASpaceIsReportedAndGivesNoMask)
{
    // The country code is what stands before the first space, so "+1-217-555" has none that can be
    // told apart.
    EXPECT_EQ(mask(QStringLiteral("bad")), QString());
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in frmMain: Function GetPhoneFormat - Line # ")));
}

TEST_F(PhoneFormatting, ContactWithoutPhoneUsesTheUsersOwnMaskLookedUpOnce)
{
    host.state().current = 1; // "none"
    EXPECT_EQ(PhoneFormat(act(), QStringLiteral("217.555.0101")), QStringLiteral("(217) 555-0101"));
    EXPECT_EQ(PhoneFormat(act(), QStringLiteral("2175550102")), QStringLiteral("(217) 555-0102"));
    // The second number is formatted with the mask found for the first, without going to the
    // user's record again.
    EXPECT_EQ(host.state().calls.count(QStringLiteral("GoTo me")), 1);
    host.state().current = 0; // "uk"
    // The contact's own mask comes before the user's. The leading zero is lost and the remaining
    // ten digits fill the mask from the right: 0018, 946, then 207.
    EXPECT_EQ(PhoneFormat(act(), QStringLiteral("020 7946 0018")), QStringLiteral("207 946 0018"));
}

TEST_F(PhoneFormatting, NoMaskAnywhereGivesTheDigits)
{
    // The user's record is now the same contact without a phone, so the fallback finds no mask
    // either.
    host.state().userId = QStringLiteral("none");
    host.state().current = 1;
    EXPECT_EQ(PhoneFormat(act(), QStringLiteral("(555) 0123")), QStringLiteral("5550123"));
}

TEST_F(PhoneFormatting, OnlyPhoneTypedFieldsArePhones)
{
    EXPECT_TRUE(isPhone(fields(), QStringLiteral("35")));
    EXPECT_FALSE(isPhone(fields(), QStringLiteral("30")));
    // No code and the code 0 ("_None") name no field: the contact manager is not asked.
    EXPECT_FALSE(isPhone(fields(), QString()));
    EXPECT_FALSE(isPhone(fields(), QStringLiteral("0")));
    EXPECT_FALSE(host.state().calls.contains(QStringLiteral("Type 0")));
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_FALSE(isPhone(fields(), QStringLiteral("abc")));
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(
        prompts.prompts[0].text.contains(QStringLiteral("in frmMain: Function isPhone - Line # ")));
}

} // namespace
