#pragma once
// The production file dialog: a modal QFileDialog that asks for one existing file.

#include "platform/file_dialog.h"

class QtFileDialog final : public FileDialog {
public:
    QString getOpenFileName(QWidget* parent, const FileOpenRequest& request) override;
};
