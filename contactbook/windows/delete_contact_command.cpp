#include "contactbook/windows/delete_contact_command.h"

#include "contactbook/carddav/carddav_link.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/book_error.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/windows/book_prompter.h"
#include "contactbook/windows/problem_message.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QString question(ContactBook& book)
{
    const QStringList names =
        book.store().values(book.currentId(), QList<int>{FieldId::Contact, FieldId::Company});
    for (const QString& name : names)
        if (!name.trimmed().isEmpty())
            return QStringLiteral("Delete %1?").arg(name.trimmed());
    return QStringLiteral("Delete this contact?");
}

QString consequence(ContactBook& book)
{
    const QString gone = QStringLiteral("It is removed from this database for good.");
    try {
        if (readCardDavLink(book.store()))
            return gone + QStringLiteral(" The next sync deletes it from the address book too.");
    } catch (const BookError&) {
        // Whether a sync follows only adds to the question; it is asked all the same.
    }
    return gone;
}

void askAndDelete(QWidget* parent, ContactBook& book)
{
    try {
        if (const QString refusal = book.removalRefusal(); !refusal.isEmpty()) {
            showProblem(parent, refusal);
            return;
        }
        const QString path = book.path();
        const qint64 asked = book.currentId();
        // One text: a box sizes itself by its main text alone, which would wrap the
        // consequence into a narrow column under a short question.
        if (!bookPrompter().confirm(parent,
                                    {question(book) + QStringLiteral("\n\n") + consequence(book),
                                     QStringLiteral("deleteContact")}))
            return;
        // A client of the bus or a timed sync may have moved the window meanwhile: only the
        // contact the user was asked about is deleted.
        if (book.path() != path || book.currentId() != asked) {
            showProblem(parent, QStringLiteral("Another contact became current while the "
                                               "question was open; nothing was deleted."));
            return;
        }
        book.removeCurrentContact();
    } catch (const std::exception& error) {
        showProblem(parent, QString::fromUtf8(error.what()));
    }
}

} // namespace

void deleteContactInteractively(QWidget* parent, ContactBook& book)
{
    if (!book.isOpen() || book.currentRow() == 0)
        return;
    // The field being edited is written first, so that the question names the contact as
    // the user sees it; the same box of the contact now shown has the focus afterwards.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused)
        focused->clearFocus();
    askAndDelete(parent, book);
    if (focused)
        focused->setFocus();
}
