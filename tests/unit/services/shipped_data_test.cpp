// The data the program folder is seeded from: every preset is a listed, complete
// service, the preset buttons and countries files point at what is shipped, and the
// icons are 16 x 16.
#include "config/IniLib.h"
#include "platform/program_folder.h"
#include "services/service_catalogue.h"
#include "services/service_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// Checks the real data in the source tree, not copies made for the test. Presets are found with
// Get_Service_Files and read with readServiceKey, the same catalogue and key functions the
// services code offers, so a preset must satisfy their rules as well as the ones stated here. The
// other tests follow references between files: buttons to presets, country texts to codes, icon
// names to images. Nothing is written, and a file that cannot be read shows up as empty bytes that
// fail the checks.
const QString DataDir = QStringLiteral(TRESSALINE_SOURCE_DATA_DIR);
// Built from DataDir, so it must stay below it: constants at this level are initialised in the
// order they are written.
const QString PresetsDir = joinPath(DataDir, QStringLiteral("Presets"));

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every line ends in CR LF, and there is at least one line.
bool hasCrLfLines(const QByteArray& bytes)
{
    // Equal counts mean no bare LF. "a\nb\r\n" ends well but has two LF and one CR LF, so it
    // fails. Empty bytes fail on the ending.
    return bytes.endsWith("\r\n") && bytes.count('\n') == bytes.count("\r\n");
}

TEST(ShippedData, EveryPresetIsAListedCompleteService)
{
    const QStringList names = Get_Service_Files(PresetsDir);
    // Stops here on a short list, since the loop below would pass without checking anything if no
    // preset were found.
    ASSERT_GE(names.size(), 4);
    // Every file of the folder is a service: nothing shipped there is silently skipped.
    EXPECT_EQ(names.size(), QDir(PresetsDir).entryList(QDir::Files).size());
    // Gathered over all presets: one that sends the phone number is enough.
    bool phoneBased = false;
    for (const QString& name : names) {
        // Adds the preset's name to failures inside this pass.
        SCOPED_TRACE(name.toStdString());
        const QString path = joinPath(PresetsDir, name + QStringLiteral(".isf"));
        const QByteArray bytes = bytesOf(path);
        // The section header must be the very first bytes, so a byte order mark would fail.
        EXPECT_TRUE(bytes.startsWith("[Settings]\r\n"));
        EXPECT_TRUE(hasCrLfLines(bytes));
        // The key holds the file form of the name, equal to the file name without its extension.
        EXPECT_EQ(readServiceKey(path, ServiceKey::Name), name);
        // The "?" matters because slot values are appended to this text; without it they would be
        // joined to the path with "&".
        const QString url = readServiceKey(path, ServiceKey::URL);
        EXPECT_TRUE(url.startsWith(QStringLiteral("https://")) && url.contains(u'?'))
            << url.toStdString();
        const int base = readServiceKey(path, ServiceKey::Base, QStringLiteral("0")).toInt();
        EXPECT_TRUE(base >= 0 && base <= 2);
        int sentSlots = 0;
        for (int slot = 0; slot < SlotCount; ++slot) {
            // A slot without a variable name is not sent, so its field code does not matter.
            if (readServiceKey(path, ServiceKey::variable(slot)).isEmpty())
                continue;
            ++sentSlots;
            // A slot that is sent must be filled from the contact.
            const int code =
                readServiceKey(path, ServiceKey::field(slot), QStringLiteral("0")).toInt();
            EXPECT_NE(code, FieldCode::None) << "slot " << slot;
            // Both are needed: the service type and a sent slot that takes the phone pseudo-field.
            if (base == int(ServiceType::PhoneBased) && code == FieldCode::PhoneNumber)
                phoneBased = true;
        }
        EXPECT_GT(sentSlots, 0);
        // Optional; when set, it is a name relative to the data folder.
        const QString countryFile = readServiceKey(path, ServiceKey::CountryFile);
        if (!countryFile.isEmpty()) {
            EXPECT_TRUE(QFile::exists(joinPath(DataDir, countryFile))) << countryFile.toStdString();
        }
    }
    EXPECT_TRUE(phoneBased) << "no phone-based preset sends the phone number";
}

TEST(ShippedData, PresetButtonsHoldShippedServices)
{
    const QString settings = joinPath(DataDir, QStringLiteral("Settings.ini"));
    EXPECT_TRUE(hasCrLfLines(bytesOf(settings)));
    const QStringList names = Get_Service_Files(PresetsDir);
    for (int button = 1; button <= 4; ++button) {
        // A button without an entry gives the empty default, which is not among the names and
        // fails below.
        const QString name =
            GetKeyValue(QStringLiteral("Buttons"), QString::number(button), QString(), settings);
        EXPECT_TRUE(names.contains(name)) << button << " holds '" << name.toStdString() << "'";
        // The caption shows at most 22 characters; a shipped name fits.
        EXPECT_LE(toDisplayForm(name).size(), 22);
    }
}

TEST(ShippedData, CountriesTranslateCommonCountryTexts)
{
    // Both tables must give the same codes, because a lookup without a countries file falls back
    // on the settings file.
    const QString files[] = {joinPath(DataDir, QStringLiteral("Countries.txt")),
                             joinPath(DataDir, QStringLiteral("Settings.ini"))};
    // "Canada" and "canada" show that case is ignored. The accented names depend on the files
    // being read as UTF-8.
    const std::pair<const char*, const char*> cases[] = {
        {"Canada", "CA"},      {"canada", "CA"}, {"USA", "US"},        {"United States", "US"},
        {"Deutschland", "DE"}, {"UK", "GB"},     {"Österreich", "AT"}, {"México", "MX"},
    };
    for (const QString& file : files) {
        EXPECT_TRUE(hasCrLfLines(bytesOf(file))) << file.toStdString();
        for (const auto& [country, code] : cases)
            EXPECT_EQ(GetKeyValue(QStringLiteral("Countries"), QString::fromUtf8(country),
                                  QString(), file),
                      QString::fromLatin1(code))
                << country << " in " << file.toStdString();
    }
}

TEST(ShippedData, IconsAreSixteenPixelsSquare)
{
    for (const char* name : {"pointer", "grab", "clear", "dropdown", "tressaline"}) {
        const QString base =
            joinPath(DataDir, QStringLiteral("icons/") + QString::fromLatin1(name));
        EXPECT_TRUE(bytesOf(base + QStringLiteral(".svg")).contains("viewBox=\"0 0 16 16\""))
            << name;
        // An image that cannot be loaded has size 0 x 0, so an absent or broken file fails here.
        const QImage png(base + QStringLiteral(".png"));
        EXPECT_EQ(png.size(), QSize(16, 16)) << name;
    }
}

} // namespace
