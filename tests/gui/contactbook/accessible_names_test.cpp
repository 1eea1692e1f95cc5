// What a screen reader finds in contactbook's window and dialogs: every control shown
// named, no two alike, every caption spoken for its box.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/windows/contact_form.h"
#include "contactbook/windows/main_window.h"
#include "tests/support/accessible_names.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

const bool configIsolated = [] {
    // Static, so the folder lasts until the process ends; a plain local would be removed as soon
    // as the lambda returned. The lambda itself runs while the program's globals are initialised,
    // before a test can build a window that looks for its settings.
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    return true;
}();

class ContactBookNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configIsolated);
        // The order matters: the database has to exist before the book opens it, and the window is
        // built on the open book.
        makeDemoDatabase(path, 5);
        book.open(path);
        window = std::make_unique<MainWindow>(book, QList<AuxCommand>{});
        window->show();
    }

    // Asks the accessibility interface rather than the accessibleName property, so a name that Qt
    // takes from a box's buddy label counts too. The widget must not be null.
    static QString nameOf(QWidget* widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
    // Joins the three kinds of fault into one list. Comparing it with an empty list then prints
    // all of them in a single failure.
    static QStringList faults(QWidget& shown)
    {
        return accessible_names::nameless(shown) + accessible_names::shared(shown) +
               accessible_names::untiedLabels(shown);
    }
    // Looks one level deep, at the direct entries of the menus in the bar. The text has to match
    // in full, with its ampersand and dots.
    QAction* menuCommand(const QString& text)
    {
        for (QAction* menu : window->menuBar()->actions())
            for (QAction* action : menu->menu()->actions())
                if (action->text() == text)
                    return action;
        return nullptr;
    }
    // The faults of the dialog that `command` opens, read while it is open.
    QStringList dialogFaults(const QString& command)
    {
        QAction* action = menuCommand(command);
        // A missing command comes back as a fault, so the test fails with its name instead of
        // dereferencing null.
        if (!action)
            return {QStringLiteral("no command ") + command};
        // Stays in place unless the timer finds a modal dialog, so a command that opens nothing
        // cannot pass as faultless.
        QStringList found{QStringLiteral("no dialog opened")};
        // Queued before the command is triggered, because trigger() does not return while the
        // modal dialog is open. The timer fires from within the dialog's own event loop.
        QTimer::singleShot(0, window.get(), [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                found = faults(*dialog);
                // Ends that loop; otherwise trigger() would wait for a user.
                dialog->reject();
            }
        });
        action->trigger();
        return found;
    }

    TempFolder folder;
    // Members are initialised in the order declared, so the folder must stay above the path. The
    // window comes last and is destroyed first, before the book it was built on.
    QString path = folder.file(QStringLiteral("demo.dbf"));
    ContactBook book;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ContactBookNames, EveryPhoneBoxIsNamedByItsRowAndTheLookupByItsLabel)
{
    ContactForm* form = window->contactForm();
    EXPECT_EQ(nameOf(form->editor(FieldId::Phone)), QStringLiteral("Phone:"));
    EXPECT_EQ(nameOf(form->codeEditor(FieldId::Phone)), QStringLiteral("Phone country code"));
    EXPECT_EQ(nameOf(form->editor(39)), QStringLiteral("Fax:")); // 39: Fax
    EXPECT_EQ(nameOf(form->codeEditor(39)), QStringLiteral("Fax country code"));
    EXPECT_EQ(nameOf(window->lookupEdit()), QStringLiteral("Lookup:"));
    // Tab takes a phone's boxes as they stand: the code, then the number.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Country is the starting point, so the first Tab must land on the phone's code box.
    form->editor(FieldId::Country)->setFocus();
    for (QWidget* next : {static_cast<QWidget*>(form->codeEditor(FieldId::Phone)),
                          static_cast<QWidget*>(form->editor(FieldId::Phone))}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST_F(ContactBookNames, TheWindowInEitherViewHasNoNamelessSharedOrUntiedControl)
{
    // The faults are read from what is shown, so both views have to be brought up in turn.
    for (int view : {1, 2}) {
        book.setActiveView(view);
        EXPECT_EQ(faults(*window), QStringList()) << "view " << view;
    }
}

TEST_F(ContactBookNames, TheDialogsHaveNoNamelessSharedOrUntiedControl)
{
    for (const QString& command :
         {QStringLiteral("&Go To..."), QStringLiteral("&Link to Address Book...")})
        EXPECT_EQ(dialogFaults(command), QStringList()) << command.toStdString();
}

} // namespace
