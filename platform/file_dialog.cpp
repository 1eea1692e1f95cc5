#include "platform/file_dialog.h"

#include <QFileDialog>

namespace {

class QtFileDialog final : public FileDialog {
public:
    QString getOpenFileName(QWidget* parent, const FileOpenRequest& request) override
    {
        QFileDialog dialog(parent, request.title, request.initialFolder, request.filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(request.defaultExtension);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }
};

FileDialog* installed = nullptr;

} // namespace

FileDialog& fileDialog()
{
    static QtFileDialog qtDialog;
    return installed ? *installed : qtDialog;
}

void setFileDialog(FileDialog* replacement)
{
    installed = replacement;
}
