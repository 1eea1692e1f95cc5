#include "contactbook/windows/vcard_transfer_commands.h"

#include "contactbook/model/contact_book.h"
#include "contactbook/store/book_error.h"
#include "contactbook/vcard/count_text.h"
#include "contactbook/vcard/vcard_transfer.h"
#include "contactbook/windows/book_prompter.h"
#include "contactbook/windows/problem_message.h"
#include "contactbook/windows/transfer_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

int progressDelay = 500;

// A modal progress dialog for the transfer; shown only when it takes a while.
class Progress {
public:
    Progress(QWidget* parent, const QString& label)
        : m_dialog(label, QStringLiteral("Cancel"), 0, 100, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("contactbook"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(progressDelay);
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
    }

    TransferProgress callback()
    {
        return [this](qint64 done, qint64 total) {
            m_dialog.setMaximum(int(total));
            m_dialog.setValue(int(done));
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
};

void inform(QWidget* parent, const QString& text, const QString& details = {})
{
    bookPrompter().tell(parent,
                        {text, NoticeIcon::Information, details, QStringLiteral("transferResult")});
}

// Not the folder the program was started from: the one the user chose last, while it is
// there, else the database's.
QString dialogFolder(const QString& lastFolder, const ContactBook& book)
{
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    return QFileInfo(book.path()).absolutePath();
}

} // namespace

void setTransferProgressDelay(int milliseconds)
{
    progressDelay = milliseconds;
}

void importVCardsInteractively(QWidget* parent, ContactBook& book, TransferChooser& chooser,
                               QString& lastFolder)
{
    if (!book.isOpen())
        return;
    const QString path = chooser.importFile(parent, dialogFolder(lastFolder, book));
    if (path.isEmpty())
        return;
    lastFolder = QFileInfo(path).absolutePath();
    ImportResult result;
    try {
        Progress progress(parent,
                          QStringLiteral("Importing %1...").arg(QDir::toNativeSeparators(path)));
        result = importVCardFile(book.store(), path, book.editorName(), progress.callback());
    } catch (const BookError& error) {
        showProblem(parent, error.message());
        return;
    }
    if (result.cancelled) {
        inform(parent, QStringLiteral("The import was cancelled; no contact was added."));
        return;
    }
    // The new contacts join the lookup.
    book.setLookup(book.lookupText());
    QString text = QStringLiteral("Imported %1 from %2.")
                       .arg(contactCountText(result.imported), QDir::toNativeSeparators(path));
    QStringList details;
    for (const VCardError& error : result.errors)
        details.append(error.message);
    if (!details.isEmpty())
        text +=
            details.size() == 1
                ? QStringLiteral("\n1 card could not be read and was skipped (see the details).")
                : QStringLiteral("\n%1 cards could not be read and were skipped (see the "
                                 "details).")
                      .arg(details.size());
    inform(parent, text, details.join(u'\n'));
}

void exportVCardsInteractively(QWidget* parent, ContactBook& book, TransferChooser& chooser,
                               QString& lastFolder)
{
    if (!book.isOpen())
        return;
    const std::optional<ExportTarget> target =
        chooser.exportTarget(parent, dialogFolder(lastFolder, book));
    if (!target)
        return;
    lastFolder = QFileInfo(target->path).absolutePath();
    try {
        const QList<qint64> ids =
            target->currentOnly
                ? (book.currentId() > 0 ? QList<qint64>{book.currentId()} : QList<qint64>{})
                : book.store().contactIds();
        Progress progress(
            parent,
            QStringLiteral("Exporting to %1...").arg(QDir::toNativeSeparators(target->path)));
        if (!exportVCardFile(book.store(), ids, target->path, target->version,
                             progress.callback())) {
            inform(parent, QStringLiteral("The export was cancelled; no file was written."));
            return;
        }
        inform(parent,
               QStringLiteral("Exported %1 to %2.")
                   .arg(contactCountText(ids.size()), QDir::toNativeSeparators(target->path)));
    } catch (const BookError& error) {
        showProblem(parent, error.message());
    }
}
