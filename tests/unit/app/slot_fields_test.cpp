// The fields a read fetches before it reads: for every field code, service base, address
// option and view, slotFields names exactly the fields the slot's reader asks for, in
// its order, so that a reader and the list can never drift apart unnoticed.
#include "app/contact_reading.h"
#include "app/slot_fields.h"
#include "platform/error_trap.h"
#include "services/service_file.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

struct ChoiceCase {
    const char* name;
    ReadingChoice choice;
    QByteArray customAddress; // the service's F2, the address line with Custom
    QString rememberedPhone;  // the phone list's remembered entry, empty for none
};

const ChoiceCase choiceCases[] = {
    {"Business", {AddressOption::Business, std::nullopt, {}}, "27", {}},
    {"Home", {AddressOption::Home, std::nullopt, {}}, "27", {}},
    {"Custom, business line, remembered phone",
     {AddressOption::Custom, std::nullopt, {}},
     "27",
     QStringLiteral("35")},
    {"Custom, home line, chosen phone", {AddressOption::Custom, 38, {}}, "65", {}},
    {"Custom, a line without city and state", {AddressOption::Custom, std::nullopt, {}}, "28", {}},
    {"Custom, a line that is no number", {AddressOption::Custom, std::nullopt, {}}, "Street", {}},
    // Neither the line nor the phone can be worked out: the read fails before any field.
    {"Custom, both out of range",
     {AddressOption::Custom, std::nullopt, {}},
     "1e12",
     QStringLiteral("phone")},
};

const qint32 codes[] = {25,
                        26,
                        27,
                        28,
                        35,
                        65,
                        78,
                        FieldCode::StreetNumber,
                        FieldCode::StreetWithoutNumber,
                        FieldCode::CityState,
                        FieldCode::PhoneNumber};

// Blank answers and text: a reader must not pick its fields by what it was told.
const QString answers[] = {QString(), QStringLiteral("[+1] 12 Main Street")};

class SlotFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.addStandardFields();
        database = host.createDatabase();
        database->OpenEx(QString());
    }

    TempFolder folder;
    MemorySettingsStore settings;
    ScriptedPrompter prompts;
    FakeContactManager host;
    std::unique_ptr<ActDatabase> database;
};

TEST_F(SlotFields, NameWhatEveryReaderReads)
{
    for (const ChoiceCase& listed : choiceCases) {
        SCOPED_TRACE(listed.name);
        ChoiceCase c = listed;
        settings.values.remove(QStringLiteral("ComboPhone"));
        if (!c.rememberedPhone.isEmpty())
            settings.values.insert(QStringLiteral("ComboPhone"), c.rememberedPhone);
        for (const int base : {0, 1, 2}) {
            c.choice.serviceFile = folder.write(QStringLiteral("Service.isf"),
                                                "[Settings]\r\nBase=" + QByteArray::number(base) +
                                                    "\r\nF2=" + c.customAddress + "\r\n");
            std::optional<qint32> addressField, phoneField;
            ignoreErrors([&] { addressField = GetAddressField(c.choice); });
            ignoreErrors([&] { phoneField = GetPhoneNumber(c.choice); });
            for (const qint32 code : codes)
                for (int slot = 0; slot < SlotCount; ++slot)
                    for (const bool listView : {false, true})
                        for (const QString& answer : answers) {
                            QList<qint32> asked;
                            ignoreErrors([&] {
                                readSlot(database->Contact().Fields(), slot, QString::number(code),
                                         base, c.choice, listView, [&](qint32 id) {
                                             asked.append(id);
                                             return answer;
                                         });
                            });
                            EXPECT_EQ(asked, slotFields({slot, code, base, c.choice.option,
                                                         addressField, phoneField}))
                                << "code " << code << ", base " << base << ", slot " << slot
                                << (listView ? ", list view" : ", contact view") << ", answer '"
                                << answer.toStdString() << "'";
                        }
        }
    }
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

} // namespace
