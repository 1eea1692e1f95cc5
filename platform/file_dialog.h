#pragma once
// The desktop's file-open dialog: asks the user for one existing file. One Qt
// implementation and one scripted double, installed like the prompter.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

struct FileOpenRequest {
    QString title;
    QString initialFolder;
    QString filter;           // Qt name filter ("Text files (*.txt)"); empty lists all files
    QString defaultExtension; // without the dot, added to a typed name that has none
    QString fileName;         // the name proposed in the dialog
    bool operator==(const FileOpenRequest&) const = default;
};

class FileDialog {
public:
    virtual ~FileDialog() = default;
    // The chosen file's full path, or empty when the user cancelled.
    virtual QString getOpenFileName(QWidget* parent, const FileOpenRequest& request) = 0;
};

// The file dialog in use: the Qt one unless a test installed another.
FileDialog& fileDialog();
// Installs `replacement` (not owned); nullptr restores the Qt dialog.
void setFileDialog(FileDialog* replacement);

// Test double: records every request and answers from a script ("" = cancelled);
// an empty script cancels. With `fail` set the dialog raises an error instead.
class ScriptedFileDialog final : public FileDialog {
public:
    ScriptedFileDialog() { setFileDialog(this); }
    ~ScriptedFileDialog() override { setFileDialog(nullptr); }
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;

    QString getOpenFileName(QWidget* parent, const FileOpenRequest& request) override;

    QList<FileOpenRequest> requests;
    QStringList answers;
    bool fail = false;
};
