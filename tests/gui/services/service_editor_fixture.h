#pragma once
// The service dialogs over the contact manager double's standard fields, a private
// program folder with its presets folder, and doubles for messages, beeps and files.

#include "config/program_paths.h"
#include "tests/support/counting_beeper.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_file_dialog.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QStringList>

class frmCountry;
class QComboBox;
class QWidget;

class ServiceEditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ActFields& fields() { return database->Contact().Fields(); }
    // The settings file and presets folder the dialogs are given.
    ProgramPaths paths() const
    {
        return {home.file(QStringLiteral("Settings.ini")), home.file(QStringLiteral("Presets"))};
    }
    // Writes "Presets/<fileName>" holding `text` and returns its path.
    QString writeService(const QString& fileName, const QByteArray& text);
    QByteArray readService(const QString& fileName) const;
    // A key of a service file, read back the way the program reads it.
    QString key(const QString& fileName, const QString& name) const;
    // The file names in the presets folder, sorted.
    QStringList presetFiles() const;

    // Runs `act` on the country dialog as soon as one is shown modally within five
    // seconds; `act` must close it.
    // Set TRESSALINE_SCREENSHOT_DIR to look at a dialog as a test leaves it.
    static void saveScreenshot(QWidget& dialog, const QString& name);

    static void onCountryDialog(std::function<void(frmCountry&)> act);

    TempFolder home;
    MemorySettingsStore settings;
    ScriptedPrompter prompts;
    CountingBeeper beeps;
    ScriptedFileDialog files;
    FakeContactManager host;
    std::unique_ptr<ActDatabase> database;
};

// The captions of a list's entries, in order.
QStringList entryCaptions(const QComboBox& list);
