// Service names and paths: the two name forms, the path from a name (never leaving
// the presets folder) and the name from a path.
#include "platform/app_error.h"
#include "services/service_file.h"

#include <gtest/gtest.h>

namespace {

// Pins the text rules between a service's shown name, its file name and its path, and the fixed
// tables for the ten slots. The shown form has dots where the file form has tildes; servicePath
// applies that change, adds the folder and ".isf", and throws for names isValidServiceName
// refuses, while serviceNameFromPath leads back to the file form. The functions work on strings
// alone, so no folder has to exist.
TEST(ServiceNames, FileNameAndDisplayFormsSwapDotsAndTildes)
{
    EXPECT_EQ(toFileNameForm(QStringLiteral("Phone.book")), QStringLiteral("Phone~book"));
    EXPECT_EQ(toFileNameForm(QStringLiteral("A.B.C")), QStringLiteral("A~B~C"));
    EXPECT_EQ(toDisplayForm(QStringLiteral("Phone~book")), QStringLiteral("Phone.book"));
    // A "~" typed into a name comes back as ".".
    EXPECT_EQ(toDisplayForm(toFileNameForm(QStringLiteral("A~B"))), QStringLiteral("A.B"));
    EXPECT_EQ(servicePath(QStringLiteral("/p"), QStringLiteral("A.B")),
              QStringLiteral("/p/A~B.isf"));
    // "A.B" and "A~B" lead to the same file, so they cannot be two services.
    EXPECT_EQ(servicePath(QStringLiteral("/p"), QStringLiteral("A~B")),
              QStringLiteral("/p/A~B.isf"));
}

TEST(ServiceNames, NameFromPathTakesTheTextAfterTheLastSeparator)
{
    EXPECT_EQ(serviceNameFromPath(QStringLiteral("/home/u/Presets/Phone~book.isf")),
              QStringLiteral("Phone~book"));
    EXPECT_EQ(serviceNameFromPath(QStringLiteral("C:\\Presets\\Maps.isf")), QStringLiteral("Maps"));
    EXPECT_EQ(serviceNameFromPath(QStringLiteral("Maps")), QStringLiteral("Maps"));
}

TEST(ServiceNames, NamesThatWouldLeaveThePresetsFolderAreRefused)
{
    // The empty name, the parent folder, both separators, a colon and control characters.
    const char* bad[] = {"", "..", "../evil", "a/b", "a\\b", "C:x", "tab\there", "nl\nx"};
    for (const char* name : bad) {
        EXPECT_FALSE(isValidServiceName(QString::fromLatin1(name))) << name;
        try {
            servicePath(QStringLiteral("/p"), QString::fromLatin1(name));
            // Reached only when nothing was thrown; an exception of another type is not caught and
            // fails the test too.
            ADD_FAILURE() << "accepted " << name;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::BadFileName);
        }
    }
    // Inner dots, spaces, brackets and "&" are allowed.
    EXPECT_TRUE(isValidServiceName(QStringLiteral("Yellow Pages (US) & Co.")));
}

TEST(ServiceFields, CodesAndDefaults)
{
    // The index is the slot. Slots 7 to 9 start with 0, no field, and the codes do not simply
    // ascend: slot 0 has 26 and slot 1 has 25.
    const int defaults[] = {26, 25, 27, 30, 31, 32, 33, 0, 0, 0};
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_EQ(defaultFieldCode(slot), defaults[slot]);
    // The first index past the ten slots throws instead of giving 0, which would read as "no
    // field".
    EXPECT_THROW(defaultFieldCode(10), AppError);
    for (int code : {777, 778, 779, 888})
        EXPECT_TRUE(FieldCode::isPseudoField(code));
    // 78 and 79 are ordinary contact fields.
    for (int code : {0, 27, 78, 79})
        EXPECT_FALSE(FieldCode::isPseudoField(code));
    EXPECT_EQ(ServiceKey::field(3), QStringLiteral("F3"));
    EXPECT_EQ(ServiceKey::variable(0), QStringLiteral("V0"));
    EXPECT_EQ(ServiceKey::label(9), QStringLiteral("L9"));
    EXPECT_EQ(ServiceKey::phoneFormat(9), QStringLiteral("PhFormat9"));
}

} // namespace
