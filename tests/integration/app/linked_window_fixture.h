#pragma once
// Tressaline's main window linked to a real contactbook on a demo database, over the
// D-Bus client, with a private program folder, settings store and prompter.

#include "app/frmMain.h"
#include "contactbook/store/contact_store.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

class LinkedWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "<name>.isf" into the presets folder and assigns it to preset button 1.
    void useService(const QString& name, const QByteArray& settingsLines);
    // `endProgram` stands in for the end of the program a restart comes to.
    frmMain& start(std::function<void()> endProgram = {});
    // The contact manager's current contact, as the client sees it.
    qint64 currentContact();

    ContactBookPeer peer;
    QString database;
    std::unique_ptr<ContactStore> store;
    TempFolder home;
    TempFolder runtime;
    MemorySettingsStore settings;
    ScriptedPrompter prompts;
    std::unique_ptr<frmMain> window;
    // The contact manager's program folder the window's phone formatting starts from;
    // empty, it is found from the desktop.
    QString actPath;
};
