#include "contactbook/windows/transfer_chooser.h"

#include "contactbook/windows/book_prompter.h"

#include <QDir>

namespace {

const QString allV30 = QStringLiteral("vCard 3.0, all contacts (*.vcf)");
const QString allV40 = QStringLiteral("vCard 4.0, all contacts (*.vcf)");
const QString currentV30 = QStringLiteral("vCard 3.0, the current contact (*.vcf)");
const QString currentV40 = QStringLiteral("vCard 4.0, the current contact (*.vcf)");

class FileDialogChooser final : public TransferChooser {
public:
    QString importFile(QWidget* parent, const QString& folder) override
    {
        const std::optional<FileChoice> chosen = bookPrompter().chooseFile(
            parent,
            {QStringLiteral("Import"), FileAction::Open, folder,
             QStringLiteral("vCard files (*.vcf *.vcard);;All files (*)"), QString(), true});
        return chosen ? chosen->path : QString();
    }

    std::optional<ExportTarget> exportTarget(QWidget* parent, const QString& folder) override
    {
        const std::optional<FileChoice> chosen = bookPrompter().chooseFile(
            parent, {QStringLiteral("Export"), FileAction::Save,
                     QDir(folder).filePath(QStringLiteral("contacts.vcf")),
                     QStringList{allV30, allV40, currentV30, currentV40}.join(QStringLiteral(";;")),
                     allV30, true});
        if (!chosen || chosen->path.isEmpty())
            return std::nullopt;
        QString path = chosen->path;
        const QString& filter = chosen->filter;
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
