// Where File > Import... and File > Export... open their file dialogs: in the folder of
// the database first, then in the folder of the file chosen last; never in the folder
// the program was started from.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/windows/main_window.h"
#include "tests/support/recording_book_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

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
        prompter.fileRequests.clear();
        if (!choice.isEmpty())
            prompter.files.append(FileChoice{choice, QString()});
        (window.get()->*command)();
        if (prompter.fileRequests.size() != 1) {
            ADD_FAILURE() << "no file dialog was shown";
            return {};
        }
        const FileRequest& request = prompter.fileRequests.constFirst();
        // The save dialog proposes a file in its folder.
        return request.action == FileAction::Save ? QFileInfo(request.start).absolutePath()
                                                  : request.start;
    }

    RecordingBookPrompter prompter;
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
