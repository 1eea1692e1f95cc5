#include "platform/desktop/qt_file_dialog.h"

#include <QFileDialog>

QString QtFileDialog::getOpenFileName(QWidget* parent, const FileOpenRequest& request)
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
