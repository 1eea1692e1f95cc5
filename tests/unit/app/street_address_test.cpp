// Street address splitting: the street number, the street without it, and the
// street-type words dropped for the postal-code search service.
#include "app/street_address.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace {

struct SplitCase {
    const char* address;
    const char* number;
    const char* street;
};

class StreetAddress : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        plain = folder.write(QStringLiteral("Plain.isf"),
                             "[Settings]\r\nURL=www.example.com/find?\r\n");
    }

    MemorySettingsStore settings;
    TempFolder folder;
    QString plain; // a service that is no postal-code search
};

TEST_F(StreetAddress, SplitsNumberAndStreet)
{
    const SplitCase cases[] = {
        {"123 Main Street", "123", "Main Street"},
        {"12B Baker St", "12", "B Baker St"}, // unit letter glued to the number
        {"Rue Sherbrooke 1200", "", "Rue Sherbrooke 1200"},
        {"0 Main", "", "0 Main"},                   // 0 is no street number
        {"12 Main St Apt 12", "12", "Main St Apt"}, // removed everywhere
        {"007 Bond Rd", "7", "00 Bond Rd"},         // leading zeros stay in the street
        {"42", "42", ""},
        {" 15 Elm", "15", "Elm"}, // a leading blank reads as "+"
        {"-5 Elm", "-5", "Elm"},
        {"#5 Main", "", "5 Main"}, // text before the first letter or digit goes
        {"  Main Street  ", "", "Main Street"},
        {"", "", ""},
    };
    for (const SplitCase& c : cases) {
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(Get_Home_Number(address), QString::fromUtf8(c.number)) << c.address;
        EXPECT_EQ(Remove_Home_Number(address, plain), QString::fromUtf8(c.street)) << c.address;
    }
}

TEST_F(StreetAddress, PostalCodeSearchServiceAlsoLosesTheStreetType)
{
    const QString post =
        folder.write(QStringLiteral("Post.isf"),
                     "[Settings]\r\nURL=HTTP://www.canadapost-postescanada.ca/cpc/en/"
                     "tools/findapostalcode.page?lang=en\r\n");
    const SplitCase cases[] = {
        {"123 Main STREET", "123", "Main"},
        {"45 Rue Principale", "45", "Principale"},
        {"10 Avenue", "10", ""},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(Remove_Home_Number(QString::fromUtf8(c.address), post),
                  QString::fromUtf8(c.street))
            << c.address;
}

TEST(RemoveStreetType, ReplacesTheFirstOccurrenceOfEachWholeWord)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Main St.", "Main"},
        {"Main St", "Main St"},         // " st " without its point is no type word
        {"Rue de la Rue", "de la Rue"}, // only the first occurrence
        {"Elm Street Road", "Elm"},
        {"Boulevard", "Boulevard"}, // whole words only
        {"chemin du Lac", "du Lac"},
        {"Oak cres.", "Oak"},
        {"Oak Cres Cres.", "Oak"},
        {"Sunset Blvd. West", "Sunset West"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RemoveStreetType(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

} // namespace
