#include "contactbook/windows/qt_book_prompter.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

namespace {

const QString programTitle = QStringLiteral("contactbook");

// Qt's own dialog is made at its preferred size; on a screen smaller than that it takes
// the screen's free area, less room for the window manager's frame.
void fitScreen(QFileDialog& dialog)
{
    if (const QScreen* screen = dialog.screen())
        dialog.resize(dialog.size().boundedTo(screen->availableGeometry().size() - QSize(16, 48)));
}

} // namespace

void QtBookPrompter::tell(QWidget* parent, const Notice& notice)
{
    auto* box = new QMessageBox(notice.icon == NoticeIcon::Information ? QMessageBox::Information
                                                                       : QMessageBox::Warning,
                                programTitle, notice.text, QMessageBox::Ok, parent);
    if (!notice.objectName.isEmpty())
        box->setObjectName(notice.objectName);
    if (!notice.details.isEmpty())
        box->setDetailedText(notice.details);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool QtBookPrompter::confirm(QWidget* parent, const Question& question)
{
    QMessageBox box(QMessageBox::Question, programTitle, question.text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    if (!question.objectName.isEmpty())
        box.setObjectName(question.objectName);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<FileChoice> QtBookPrompter::chooseFile(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent, request.title, request.start, request.filters);
    if (request.action == FileAction::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    fitScreen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

std::optional<int> QtBookPrompter::askNumber(QWidget* parent, const NumberRequest& request)
{
    bool ok = false;
    const int number = QInputDialog::getInt(parent, request.title, request.label, request.value,
                                            request.minimum, request.maximum, 1, &ok);
    return ok ? std::optional(number) : std::nullopt;
}
