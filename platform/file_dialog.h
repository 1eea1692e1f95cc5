#pragma once
// The desktop's file-open dialog: asks the user for one existing file. One Qt
// implementation (platform/desktop/qt_file_dialog.h); a test installs a dialog of its
// own, as with the prompter.

#include <QString>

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

// The file dialog in use: the one a test installed, else the desktop's (once
// installDesktopAdapters() ran), else one that stops the program naming the dialog.
FileDialog& fileDialog();
// Installs `replacement` (not owned); nullptr restores the Qt dialog.
void setFileDialog(FileDialog* replacement);
// The desktop part's own dialog (not owned), which setFileDialog(nullptr) restores.
void setDesktopFileDialog(FileDialog* desktop);
