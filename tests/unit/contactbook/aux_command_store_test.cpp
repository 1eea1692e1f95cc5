// The registered commands and their places on the views' toolbars and Tools menus.
#include "contactbook/store/aux_command_store.h"
#include "contactbook/store/book_error.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// This helper returns a complete command that the store accepts, and the tests change single
// fields of it to get the variants they need. The first test writes through one store object and
// checks through a second one on the same file, so what it sees must have come from disk. The
// second test feeds in bad commands and view numbers and expects BookError. A command has to be
// added before it can be placed.
AuxCommand command(const QString& name)
{
    return {name,
            QStringLiteral("/opt/lookup/bin/lookup"),
            QStringLiteral("/opt/lookup"),
            name,
            QStringLiteral("click to launch ") + name,
            QStringLiteral("/opt/lookup/lookup.ico"),
            QStringLiteral("/opt/lookup/lookup32.ico"),
            1,
            {},
            {}};
}

TEST(AuxCommandStore, RegistersPlacesAndRemovesPerViewAndKeepsItAcrossRuns)
{
    TempFolder folder;
    // The folder cfg does not exist yet, so opening the store has to create it.
    const QString path = folder.file(QStringLiteral("cfg/auxcommands.sqlite"));
    {
        AuxCommandStore store(path);
        EXPECT_FALSE(store.exists(QStringLiteral("Lookup")));
        // Placing an unknown name is reported as a result, not thrown, and must not register it.
        EXPECT_EQ(store.place(QStringLiteral("Lookup"), 1, AuxPlace::Toolbar, true),
                  AuxResult::NotRegistered);
        store.add(command(QStringLiteral("Lookup")));
        EXPECT_TRUE(store.exists(QStringLiteral("lookup"))); // names ignore case
        EXPECT_EQ(store.place(QStringLiteral("Lookup"), 1, AuxPlace::Toolbar, true),
                  AuxResult::Done);
        // Placing twice is no error and leaves one entry: the list checked at the end is {1}, not
        // {1, 1}.
        EXPECT_EQ(store.place(QStringLiteral("Lookup"), 1, AuxPlace::Toolbar, true),
                  AuxResult::Done);
        EXPECT_EQ(store.place(QStringLiteral("Lookup"), 6, AuxPlace::ToolsMenu, true),
                  AuxResult::Done);
        // Taking away a place that was never given also counts as done, and view 2 must not appear
        // in the lists later.
        EXPECT_EQ(store.place(QStringLiteral("Lookup"), 2, AuxPlace::ToolsMenu, false),
                  AuxResult::Done);
        // Registering again replaces the program but keeps the places.
        AuxCommand moved = command(QStringLiteral("Lookup"));
        moved.program = QStringLiteral("/usr/bin/lookup");
        // The command passed here has empty view lists. They must not overwrite the places already
        // stored.
        store.add(moved);
    }
    // The first store is closed by the end of its block, so this one starts from the file alone.
    AuxCommandStore store(path);
    EXPECT_TRUE(store.isPlaced(QStringLiteral("Lookup"), 1, AuxPlace::Toolbar));
    // Toolbar and Tools menu are kept apart, even for the same view.
    EXPECT_FALSE(store.isPlaced(QStringLiteral("Lookup"), 1, AuxPlace::ToolsMenu));
    EXPECT_TRUE(store.isPlaced(QStringLiteral("Lookup"), 6, AuxPlace::ToolsMenu));
    const QList<AuxCommand> all = store.all();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].program, QStringLiteral("/usr/bin/lookup"));
    EXPECT_EQ(all[0].toolbarViews, QList<int>{1});
    EXPECT_EQ(all[0].toolsMenuViews, QList<int>{6});
    EXPECT_EQ(store.place(QStringLiteral("Lookup"), 1, AuxPlace::Toolbar, false), AuxResult::Done);
    EXPECT_FALSE(store.isPlaced(QStringLiteral("Lookup"), 1, AuxPlace::Toolbar));
}

TEST(AuxCommandStore, RefusesWhatCannotBeLaunchedSafely)
{
    TempFolder folder;
    AuxCommandStore store(folder.file(QStringLiteral("aux.sqlite")));
    AuxCommand relative = command(QStringLiteral("Rel"));
    relative.program = QStringLiteral("lookup");
    AuxCommand unnamed = command(QString());
    AuxCommand control = command(QStringLiteral("Bad\nName"));
    // Each of the three differs from a valid command in one field: a program without an absolute
    // path, an empty name, or a line break in the name.
    for (const AuxCommand& bad : {relative, unnamed, control})
        EXPECT_THROW(store.add(bad), BookError);
    // A refused command leaves nothing behind, not even a partial entry.
    EXPECT_TRUE(store.all().isEmpty());
    store.add(command(QStringLiteral("Good")));
    // The command is registered, so only the view number can be the cause; 0 and 7 lie just
    // outside 1 to 6.
    for (int view : {0, 7, -1})
        EXPECT_THROW(store.place(QStringLiteral("Good"), view, AuxPlace::Toolbar, true), BookError);
}

} // namespace
