#include "contactbook/windows/transfer_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QScreen>

namespace {

// Qt's own dialog is made at its preferred size; on a screen smaller than that it takes
// the screen's free area, less room for the window manager's frame.
void fitScreen(QFileDialog& dialog)
{
    if (const QScreen* screen = dialog.screen())
        dialog.resize(dialog.size().boundedTo(screen->availableGeometry().size() - QSize(16, 48)));
}

const QString allV30 = QStringLiteral("vCard 3.0, all contacts (*.vcf)");
const QString allV40 = QStringLiteral("vCard 4.0, all contacts (*.vcf)");
const QString currentV30 = QStringLiteral("vCard 3.0, the current contact (*.vcf)");
const QString currentV40 = QStringLiteral("vCard 4.0, the current contact (*.vcf)");

class FileDialogChooser final : public TransferChooser {
public:
    QString importFile(QWidget* parent, const QString& folder) override
    {
        QFileDialog dialog(parent, QStringLiteral("Import"), folder,
                           QStringLiteral("vCard files (*.vcf *.vcard);;All files (*)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        fitScreen(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    std::optional<ExportTarget> exportTarget(QWidget* parent, const QString& folder) override
    {
        QFileDialog dialog(
            parent, QStringLiteral("Export"), QDir(folder).filePath(QStringLiteral("contacts.vcf")),
            QStringList{allV30, allV40, currentV30, currentV40}.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectNameFilter(allV30);
        fitScreen(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        QString path = dialog.selectedFiles().constFirst();
        const QString filter = dialog.selectedNameFilter();
        if (!path.endsWith(QStringLiteral(".vcf"), Qt::CaseInsensitive))
            path += QStringLiteral(".vcf");
        return ExportTarget{
            path, filter == allV40 || filter == currentV40 ? VCardVersion::V40 : VCardVersion::V30,
            filter == currentV30 || filter == currentV40};
    }
};

} // namespace

std::unique_ptr<TransferChooser> makeFileDialogChooser()
{
    return std::make_unique<FileDialogChooser>();
}
