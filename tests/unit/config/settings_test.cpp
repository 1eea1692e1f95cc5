// The settings table: defaults on an empty store, typed readers, the reader-dependent
// default of "ComboPhone" and the per-caption option keys.
#include "config/settings.h"
#include "platform/app_error.h"
#include "tests/support/memory_settings_store.h"

#include <gtest/gtest.h>

namespace {

// Each test first creates a MemorySettingsStore, and the settings functions then work on it
// although none of them is passed a store. The tests set or inspect its values map directly, which
// shows the key names and the text that are really stored. Typed readers convert that text on each
// read, so unfit text can be stored and fails only when it is read as a number or a truth value.
struct Default {
    SettingKey key;
    const char* name;
    const char* value;
};

TEST(Settings, EmptyStoreGivesEveryDefault)
{
    MemorySettingsStore store;
    // Must be set before the two path defaults below are read, as both are built from it.
    qputenv("TRESSALINE_HOME", "/home/u/.local/share/Tressaline");
    const Default defaults[] = {
        {SettingKey::ColorStandard, "ColorStandard", "1"},
        {SettingKey::Startup, "Startup", "0"},
        {SettingKey::Country, "Country", "US"},
        {SettingKey::USAuto, "USAuto", "1"},
        {SettingKey::Pressed, "Pressed", "0"},
        {SettingKey::Close, "Close", "0"},
        {SettingKey::Left, "Left", "100"},
        {SettingKey::Top, "Top", "100"},
    };
    for (const Default& d : defaults)
        EXPECT_EQ(settingText(d.key), QString::fromLatin1(d.value)) << d.name;
    EXPECT_EQ(settingText(SettingKey::SettingsFilePath),
              QStringLiteral("/home/u/.local/share/Tressaline/Settings.ini"));
    EXPECT_EQ(settingText(SettingKey::PresetsDir),
              QStringLiteral("/home/u/.local/share/Tressaline/Presets"));
    EXPECT_EQ(comboPhoneForList(), 37);
    // With nothing stored, the two readers of the same setting differ, 37 against 38. One shared
    // default would break one of them.
    EXPECT_EQ(comboPhoneForReading(), 38);
    // Clears the variable for later tests. Failed EXPECT checks do not leave the function, so this
    // line is still reached after them.
    qunsetenv("TRESSALINE_HOME");
}

TEST(Settings, StoredValuesUseTheKeyNamesOfTheStore)
{
    MemorySettingsStore store;
    // Numbers are kept as text: 2 is stored as "2" and converted back by settingInt16.
    storeSetting(SettingKey::Pressed, 2);
    storeSetting(SettingKey::Left, QStringLiteral("1234.5"));
    storeComboPhone(38);
    storePresetOption(QStringLiteral("Phone.book"), 1);
    EXPECT_EQ(store.values.value(QStringLiteral("Pressed")), QStringLiteral("2"));
    EXPECT_EQ(store.values.value(QStringLiteral("Left")), QStringLiteral("1234.5"));
    EXPECT_EQ(store.values.value(QStringLiteral("ComboPhone")), QStringLiteral("38"));
    // The key is the caption with "_option" added; the dot in the caption stays as it is.
    EXPECT_EQ(store.values.value(QStringLiteral("Phone.book_option")), QStringLiteral("1"));
    EXPECT_EQ(settingInt16(SettingKey::Pressed), 2);
    EXPECT_DOUBLE_EQ(settingNumber(SettingKey::Left), 1234.5);
    EXPECT_EQ(presetOption(QStringLiteral("Phone.book")), 1);
    EXPECT_EQ(comboPhoneForList(), 38);
}

TEST(Settings, TextThatIsNoNumberIsATypeMismatch)
{
    MemorySettingsStore store;
    store.values.insert(QStringLiteral("ColorStandard"), QStringLiteral("blue"));
    store.values.insert(QStringLiteral("Pressed"), QStringLiteral("x"));
    try {
        settingInt16(SettingKey::Pressed);
        // Without this, the test would pass if the reader quietly returned a number for "x".
        FAIL() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_THROW(settingTruth(SettingKey::ColorStandard), AppError);
    // The word True and a number other than 1 both count as true, while settingNumber still reads
    // the same "2" as 2.
    store.values.insert(QStringLiteral("ColorStandard"), QStringLiteral("True"));
    EXPECT_TRUE(settingTruth(SettingKey::ColorStandard));
    store.values.insert(QStringLiteral("ColorStandard"), QStringLiteral("2"));
    EXPECT_TRUE(settingTruth(SettingKey::ColorStandard));
    EXPECT_EQ(settingNumber(SettingKey::ColorStandard), 2.0);
}

TEST(Settings, CaptionsSharingTheirTextShareTheRememberedOption)
{
    MemorySettingsStore store;
    const QString caption = QStringLiteral("A very long service na"); // 22 characters
    storePresetOption(caption, 2);
    EXPECT_EQ(presetOption(caption), 2);
    // A caption with nothing stored gives 0, not an error.
    EXPECT_EQ(presetOption(QStringLiteral("Another caption")), 0);
}

} // namespace
