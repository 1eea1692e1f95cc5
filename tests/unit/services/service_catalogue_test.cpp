// The catalogue: which files of the presets folder are services, and filling a list
// with them and preselecting one without the preselection passing for a choice.
#include "services/desktop/service_list.h"
#include "services/service_catalogue.h"
#include "state/program_state.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <sys/stat.h>

namespace {

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

TEST(ServiceCatalogue, ExtensionRunsFromTheFirstDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Alpha.isf", ".isf"}, {"old.copy.isf", ".copy.isf"}, {"readme", ""}, {"Gamma.ISF", ".ISF"},
        {"trailing.", "."},    {".hidden", ".hidden"},
    };
    for (const auto& [name, extension] : cases)
        EXPECT_EQ(Get_Extension(QString::fromLatin1(name)), QString::fromLatin1(extension)) << name;
    EXPECT_EQ(Get_Service_Name(QStringLiteral("/home/u/Presets/Beta~x.isf")),
              QStringLiteral("Beta~x"));
    EXPECT_EQ(Get_Service_Name(QStringLiteral("C:\\Presets\\Maps.isf")), QStringLiteral("Maps"));
}

TEST(ServiceCatalogue, ListsOnlyOrdinaryFilesWithExactlyTheServiceExtension)
{
    TempFolder folder;
    for (const char* name : {"Alpha.isf", "Beta~x.isf", "Gamma.ISF", "readme", "old.copy.isf",
                             ".Hidden.isf", "Sub.isf/Inner.isf", "Café Zürich.isf", "C:\\Maps.isf"})
        folder.write(QString::fromUtf8(name), "[Settings]\r\n");
    QDir().mkpath(folder.file(QStringLiteral("Empty.isf")));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("Sub.isf")),
                            folder.file(QStringLiteral("ToFolder.isf"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("Alpha.isf")),
                            folder.file(QStringLiteral("ToFile.isf"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("gone")),
                            folder.file(QStringLiteral("Broken.isf"))));
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.file(QStringLiteral("Pipe.isf"))).constData(), 0600), 0);

    // A link to a file is a file like any other; links to folders, broken links and
    // pipes are not.
    EXPECT_EQ(sorted(Get_Service_Files(folder.path())),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta~x"),
                           QStringLiteral("Café Zürich"), QStringLiteral("Maps"),
                           QStringLiteral("ToFile")}));
}

TEST(ServiceCatalogue, MissingOrEmptyFolderListsNothing)
{
    TempFolder folder;
    EXPECT_TRUE(Get_Service_Files(folder.path()).isEmpty());
    EXPECT_TRUE(Get_Service_Files(folder.file(QStringLiteral("absent"))).isEmpty());
    EXPECT_TRUE(Get_Service_Files(QString()).isEmpty());
    // A file given as the folder is no folder of services.
    EXPECT_TRUE(Get_Service_Files(folder.write(QStringLiteral("Alpha.isf"), "")).isEmpty());
}

class FillServiceList : public ::testing::Test {
protected:
    void SetUp() override
    {
        sPresetsDir = folder.path();
        for (const char* name : {"Alpha.isf", "Beta~x.isf", "Yellow~Pages~ca.isf", "notes.txt"})
            folder.write(QString::fromLatin1(name), "[Settings]\r\n");
        // Plays the main window's list reaction: records the flag and clears it.
        QObject::connect(&list, &QListWidget::currentRowChanged, [this](int row) {
            events.append({row, bFillingList});
            bFillingList = false;
        });
    }
    QStringList texts() const
    {
        QStringList result;
        for (int row = 0; row < list.count(); ++row)
            result.append(list.item(row)->text());
        return result;
    }
    QString current() const { return list.currentItem() ? list.currentItem()->text() : QString(); }

    TempFolder folder;
    QListWidget list;
    QList<std::pair<int, bool>> events; // row, bFillingList at the event
};

TEST_F(FillServiceList, ShowsDisplayFormsAndPreselectsIgnoringCase)
{
    Fill_Service_List(list, QStringLiteral("yellow~pages~CA"), true);
    EXPECT_EQ(sorted(texts()), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta.x"),
                                            QStringLiteral("Yellow.Pages.ca")}));
    EXPECT_EQ(current(), QStringLiteral("Yellow.Pages.ca"));
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].second) << "the preselection must announce itself";
    EXPECT_FALSE(bFillingList);
}

TEST_F(FillServiceList, EditorListTakesThePreselectionAsAChoice)
{
    Fill_Service_List(list, QStringLiteral("Beta~x"), false);
    EXPECT_EQ(current(), QStringLiteral("Beta.x"));
    ASSERT_EQ(events.size(), 1);
    EXPECT_FALSE(events[0].second);
}

TEST_F(FillServiceList, UnknownOrEmptyNameSelectsNothingAndLeavesNoFlag)
{
    for (const QString& name : {QStringLiteral("Nothing~here"), QString()}) {
        list.clear();
        events.clear();
        Fill_Service_List(list, name, true);
        EXPECT_EQ(list.count(), 3);
        EXPECT_EQ(list.currentRow(), -1) << name.toStdString();
        EXPECT_TRUE(events.isEmpty());
        EXPECT_FALSE(bFillingList);
    }
}

TEST_F(FillServiceList, NoFlagWhenTheEntryIsAlreadyCurrent)
{
    Fill_Service_List(list, QStringLiteral("Alpha"), true);
    events.clear();
    // Filled again without clearing: the first match is already current, so no event
    // would come to clear the flag.
    Fill_Service_List(list, QStringLiteral("Alpha"), true);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(bFillingList);
    EXPECT_EQ(current(), QStringLiteral("Alpha"));
}

} // namespace
