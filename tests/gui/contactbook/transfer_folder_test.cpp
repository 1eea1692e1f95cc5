// Where File > Import... and File > Export... open their file dialogs: in the folder of
// the database first, then in the folder of the file chosen last; never in the folder
// the program was started from.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/windows/main_window.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

const bool configIsolated = [] {
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    return true;
}();

class TransferFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configIsolated);
        QDir().mkpath(folder.file(QStringLiteral("books")));
        makeDemoDatabase(databasePath, 5);
        book.open(databasePath);
        window = std::make_unique<MainWindow>(book, QList<AuxCommand>{});
        window->show();
    }

    // Runs `command`; the file dialog it opens is read and answered with `choice` (a
    // file to choose; empty cancels). Returns the folder the dialog opened in.
    QString dialogFolder(void (MainWindow::*command)(), const QString& choice)
    {
        QString opened;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            if (!QTest::qWaitFor(
                    [&] {
                        return (dialog =
                                    qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
                    },
                    10000))
                return;
            opened = dialog->directory().absolutePath();
            if (choice.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(choice);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        (window.get()->*command)();
        EXPECT_FALSE(opened.isEmpty()) << "no file dialog was shown";
        // The message that says how the transfer went.
        for (auto* box : window->findChildren<QMessageBox*>())
            box->close();
        return opened;
    }

    TempFolder folder;
    QString databasePath = folder.file(QStringLiteral("books/demo.dbf"));
    ContactBook book;
    std::unique_ptr<MainWindow> window;
};

TEST_F(TransferFolderTest, TheDatabasesFolderFirstThenTheFolderUsedLast)
{
    ASSERT_NE(QDir::currentPath(), folder.file(QStringLiteral("books")));
    const QString cards =
        folder.write(QStringLiteral("cards/in.vcf"),
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Guest\r\nN:;Guest;;;\r\nEND:VCARD\r\n");

    EXPECT_EQ(dialogFolder(&MainWindow::exportVCards, QString()),
              folder.file(QStringLiteral("books")));
    // A cancelled dialog chose no folder.
    EXPECT_EQ(dialogFolder(&MainWindow::importVCards, cards), folder.file(QStringLiteral("books")));
    ASSERT_EQ(book.rowCount(), 6);
    EXPECT_EQ(dialogFolder(&MainWindow::exportVCards, folder.file(QStringLiteral("out.vcf"))),
              folder.file(QStringLiteral("cards")));
    ASSERT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("out.vcf"))));
    EXPECT_EQ(dialogFolder(&MainWindow::importVCards, QString()), folder.path());
}

} // namespace
