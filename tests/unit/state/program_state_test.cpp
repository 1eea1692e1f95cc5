// The one reset: every global back to its start value and every installed service back to
// the desktop's own, so that no test sees what the one before it left.
#include "state/program_state.h"

#include "platform/beep.h"
#include "platform/file_dialog.h"
#include "platform/opener.h"
#include "platform/settings_store.h"
#include "state/open_act.h"
#include "tests/support/counting_beeper.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_opener.h"
#include "tests/support/scripted_file_dialog.h"
#include "tests/support/scripted_prompter.h"

#include <functional>
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

namespace {

void openAct()
{
    if (!oActApp)
        OpenACT();
}

// One row per global of state/program_state.h: how a test changes it from its start value,
// and whether it holds that start value.
struct Global {
    QString name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

const QList<Global>& globals()
{
    static const QList<Global> table{
        {"oActApp", openAct, [] { return !oActApp; }},
        {"oActDB", openAct, [] { return !oActDB; }},
        {"oActFields", openAct, [] { return oActFields == nullptr; }},
        {"oActViews", openAct, [] { return oActViews == nullptr; }},
        {"oActContact",
         [] {
             openAct();
             oActContact = oActViews->Create(1, QStringLiteral("CV"));
         },
         [] { return !oActContact; }},
        {"oActListView",
         [] {
             openAct();
             oActListView = oActViews->Create(2, QStringLiteral("CV"));
         },
         [] { return !oActListView; }},
        {"sDefaultFieldID", [] { sDefaultFieldID[0] = QStringLiteral("26"); },
         [] { return sDefaultFieldID == SlotTexts{}; }},
        {"sFieldValue", [] { sFieldValue[3] = QStringLiteral("Springfield"); },
         [] { return sFieldValue == SlotTexts{}; }},
        {"sFieldCode", [] { sFieldCode[0] = QStringLiteral("26"); },
         [] { return sFieldCode == SlotTexts{}; }},
        {"bRestartACT", [] { bRestartACT = true; }, [] { return !bRestartACT; }},
        {"iPressedButton", [] { iPressedButton = 4; }, [] { return iPressedButton == 0; }},
        {"sSettingsFile", [] { sSettingsFile = QStringLiteral("/tmp/Settings.ini"); },
         [] { return sSettingsFile.isEmpty(); }},
        {"sPresetsDir", [] { sPresetsDir = QStringLiteral("/tmp/Presets"); },
         [] { return sPresetsDir.isEmpty(); }},
        {"sServiceFile", [] { sServiceFile = QStringLiteral("/tmp/Presets/Maps.isf"); },
         [] { return sServiceFile.isEmpty(); }},
        {"bFillingList", [] { bFillingList = true; }, [] { return !bFillingList; }},
        {"sACTPath", [] { sACTPath = QStringLiteral("/opt/contactbook"); },
         [] { return sACTPath.isEmpty(); }},
        {"sUserPhoneFormat", [] { sUserPhoneFormat = QStringLiteral("(###) ###-####"); },
         [] { return sUserPhoneFormat.isEmpty(); }},
    };
    return table;
}

// The names the header declares, read from the header itself, so that a global added
// there and not to the table above fails the test instead of going unnoticed.
QStringList declaredGlobals()
{
    QFile header(QStringLiteral(PROGRAM_STATE_HEADER));
    if (!header.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression declaration(QStringLiteral(R"(^extern\s[^;(]*?(\w+)\s*;)"),
                                                QRegularExpression::MultilineOption);
    QStringList names;
    for (const QRegularExpressionMatch& match :
         declaration.globalMatch(QString::fromUtf8(header.readAll())))
        names.append(match.captured(1));
    names.sort();
    return names;
}

TEST(ResetProgramState, TheTableHasEveryGlobalTheHeaderDeclares)
{
    const QStringList declared = declaredGlobals();
    ASSERT_FALSE(declared.isEmpty()) << "no global read from " << PROGRAM_STATE_HEADER;
    QStringList covered;
    for (const Global& global : globals())
        covered.append(global.name);
    covered.sort();
    EXPECT_EQ(covered, declared);
}

TEST(ResetProgramState, EveryGlobalGoesBackToItsStartValue)
{
    FakeContactManager host;
    host.addStandardFields();
    host.addContact(QStringLiteral("c1"), {});
    for (const Global& global : globals()) {
        global.change();
        EXPECT_FALSE(global.atStart()) << qPrintable(global.name) << " kept its start value";
    }

    resetProgramState();

    for (const Global& global : globals())
        EXPECT_TRUE(global.atStart()) << qPrintable(global.name) << " was not reset";
}

TEST(ResetProgramState, EveryServiceGoesBackToTheDesktopsOwn)
{
    ScriptedPrompter prompts;
    RecordingOpener opener_;
    ScriptedFileDialog dialog;
    MemorySettingsStore settings;
    FakeWindowSystem windows;
    CountingBeeper beeps;
    FakeContactManager host;
    ASSERT_EQ(&prompter(), &prompts);
    ASSERT_EQ(&opener(), &opener_);
    ASSERT_EQ(&fileDialog(), &dialog);
    ASSERT_EQ(&settingsStore(), &settings);
    ASSERT_EQ(&windowSystem(), &windows);
    ASSERT_EQ(&beeper(), &beeps);
    ASSERT_EQ(&contactManager(), &host);

    resetProgramState();

    EXPECT_NE(&prompter(), &prompts);
    EXPECT_NE(&opener(), &opener_);
    EXPECT_NE(&fileDialog(), &dialog);
    EXPECT_NE(&settingsStore(), &settings);
    EXPECT_NE(&windowSystem(), &windows);
    EXPECT_NE(&beeper(), &beeps);
    EXPECT_NE(&contactManager(), &host);
}

} // namespace
