// File > Import... and File > Export... in contactbook's window, the file dialogs and the
// messages answered by doubles: contacts added to the lookup, files written, a progress
// dialog that cancels.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/windows/main_window.h"
#include "contactbook/windows/vcard_transfer_commands.h"
#include "tests/support/recording_book_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QProgressDialog>

namespace {

const bool configIsolated = [] {
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    return true;
}();

// Answers the file dialogs as the test says; counts how often it was asked.
class ChooserDouble final : public TransferChooser {
public:
    QString importPath;
    std::optional<ExportTarget> target;
    int asked = 0;

    QString importFile(QWidget*, const QString&) override
    {
        ++asked;
        return importPath;
    }
    std::optional<ExportTarget> exportTarget(QWidget*, const QString&) override
    {
        ++asked;
        return target;
    }
};

QByteArray cards(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Guest " + QByteArray::number(i) +
                 "\r\nN:" + QByteArray::number(i) + ";Guest;;;\r\nTEL;TYPE=work:+44 20 7946 " +
                 QByteArray::number(1000 + i % 9000) +
                 "\r\nEMAIL:guest@example.org\r\nADR;TYPE=work:;;1 High St;London;;N1;UK\r\n"
                 "CATEGORIES:Guests\r\nEND:VCARD\r\n";
    return bytes;
}

// Presses Cancel on a progress dialog the moment it shows.
class CancelOnShow final : public QObject {
public:
    bool cancelled = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* progress = qobject_cast<QProgressDialog*>(watched)) {
                progress->cancel();
                cancelled = true;
            }
        return false;
    }
};

class TransferMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configIsolated);
        makeDemoDatabase(path, 30);
        book.open(path);
        window = std::make_unique<MainWindow>(book, QList<AuxCommand>{});
        auto owned = std::make_unique<ChooserDouble>();
        chooser = owned.get();
        window->setTransferChooser(std::move(owned));
        window->show();
    }

    QAction* fileAction(const QString& text)
    {
        for (QAction* menu : window->menuBar()->actions())
            if (menu->text() == QStringLiteral("&File"))
                for (QAction* action : menu->menu()->actions())
                    if (action->text() == text)
                        return action;
        ADD_FAILURE() << "no File > " << qPrintable(text);
        return nullptr;
    }

    // The message that says how it went; taken once read.
    QString resultText(QString* details = nullptr)
    {
        if (prompter.notices.isEmpty()) {
            ADD_FAILURE() << "no result message";
            return {};
        }
        const Notice notice = prompter.notices.takeFirst();
        EXPECT_EQ(notice.objectName, QStringLiteral("transferResult"));
        EXPECT_EQ(notice.icon, NoticeIcon::Information);
        if (details)
            *details = notice.details;
        return notice.text;
    }

    RecordingBookPrompter prompter;
    TempFolder folder;
    QString path = folder.file(QStringLiteral("demo.dbf"));
    ContactBook book;
    std::unique_ptr<MainWindow> window;
    ChooserDouble* chooser = nullptr;
};

TEST_F(TransferMenuTest, ImportAddsTheCardsToTheLookupAndReportsSkippedOnes)
{
    chooser->importPath =
        folder.write(QStringLiteral("in.vcf"),
                     cards(2) + "BEGIN:VCARD\r\nVERSION:3.0\r\nbroken line\r\nEND:VCARD\r\n");
    fileAction(QStringLiteral("&Import..."))->trigger();
    EXPECT_EQ(book.rowCount(), 32);
    EXPECT_EQ(book.fieldInRow(FieldId::Contact, 31), QStringLiteral("Guest 0"));
    EXPECT_EQ(book.fieldInRow(FieldId::Phone, 32), QStringLiteral("[+44] 20 7946 1001"));
    QString details;
    const QString text = resultText(&details);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Imported 2 contacts from "))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("1 card could not be read and was skipped")))
        << qPrintable(text);
    EXPECT_TRUE(details.startsWith(QStringLiteral("Line 21: "))) << qPrintable(details);

    // Cancelling the file dialog does nothing.
    chooser->importPath.clear();
    fileAction(QStringLiteral("&Import..."))->trigger();
    EXPECT_EQ(book.rowCount(), 32);
    EXPECT_TRUE(prompter.notices.isEmpty());
}

TEST_F(TransferMenuTest, ExportWritesAllContactsOrTheCurrentOne)
{
    const QString all = folder.file(QStringLiteral("all.vcf"));
    chooser->target = ExportTarget{all, VCardVersion::V30, false};
    fileAction(QStringLiteral("&Export..."))->trigger();
    EXPECT_EQ(folder.read(QStringLiteral("all.vcf")).count("BEGIN:VCARD\r\nVERSION:3.0\r\n"), 30);
    EXPECT_TRUE(resultText().startsWith(QStringLiteral("Exported 30 contacts to ")));

    book.goToRow(5);
    chooser->target = ExportTarget{folder.file(QStringLiteral("one.vcf")), VCardVersion::V40, true};
    fileAction(QStringLiteral("&Export..."))->trigger();
    const QByteArray one = folder.read(QStringLiteral("one.vcf"));
    EXPECT_EQ(one.count("BEGIN:VCARD\r\nVERSION:4.0\r\n"), 1);
    EXPECT_TRUE(one.contains("\r\nFN:" + book.field(FieldId::Contact).toUtf8() + "\r\n"));
    EXPECT_TRUE(resultText().startsWith(QStringLiteral("Exported 1 contact to ")));
}

TEST_F(TransferMenuTest, CancellingALargeImportAddsNothing)
{
    chooser->importPath = folder.write(QStringLiteral("big.vcf"), cards(10000));
    // The dialog shows at the import's first progress step; the user cancels as it shows.
    setTransferProgressDelay(0);
    CancelOnShow canceller;
    qApp->installEventFilter(&canceller);
    fileAction(QStringLiteral("&Import..."))->trigger();
    qApp->removeEventFilter(&canceller);
    setTransferProgressDelay(500);
    EXPECT_TRUE(canceller.cancelled) << "no progress dialog was shown";
    EXPECT_EQ(book.rowCount(), 30);
    EXPECT_EQ(book.store().contactCount(), 30);
    EXPECT_EQ(resultText(), QStringLiteral("The import was cancelled; no contact was added."));
}

TEST_F(TransferMenuTest, NeedAnOpenDatabase)
{
    book.close();
    EXPECT_FALSE(fileAction(QStringLiteral("&Import..."))->isEnabled());
    EXPECT_FALSE(fileAction(QStringLiteral("&Export..."))->isEnabled());
    fileAction(QStringLiteral("&Export..."))->trigger();
    EXPECT_EQ(chooser->asked, 0);
}

} // namespace
