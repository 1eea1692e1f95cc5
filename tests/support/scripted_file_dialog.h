#pragma once
// Test double of the file-open dialog: records every request and answers from a script
// ("" = cancelled); an empty script cancels. With `fail` set the dialog raises an error
// instead.

#include "platform/file_dialog.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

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
