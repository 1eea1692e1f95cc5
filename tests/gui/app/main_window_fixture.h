#pragma once
// A main window over the contact manager double, a private program folder with
// services, an in-memory settings store and a prompter that records its messages.

#include "app/frmMain.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a service file "<name>.isf" into the presets folder.
    QString writeService(const QString& name, const QByteArray& settingsLines);
    // Assigns services to the preset buttons in the settings file ("" leaves one empty).
    void assignButtons(const QStringList& services);
    // Creates the window and runs the start-up; `endProgram` stands in for the end of the
    // program a restart comes to.
    frmMain& start(std::function<void()> endProgram = {});
    QStringList slotTexts() const;

    TempFolder home;
    TempFolder runtime;
    MemorySettingsStore settings;
    ScriptedPrompter prompts;
    FakeContactManager host;
    std::unique_ptr<frmMain> window;
    // The contact manager's program folder the window's phone formatting starts from;
    // empty, it is found from the desktop.
    QString actPath;
};
