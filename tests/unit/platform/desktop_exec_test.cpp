// Exec values of desktop entries as the entry format writes them, and as contactbook's
// registration writes a program path with blanks and special characters.
#include "platform/desktop_exec.h"

#include <gtest/gtest.h>

namespace {

struct ExecCase {
    const char* exec;
    QStringList words;
};

TEST(DesktopExec, SplitsAsTheEntryFormatQuotesAndEscapes)
{
    const ExecCase cases[] = {
        {"/usr/bin/contactbook %f", {"/usr/bin/contactbook"}},
        {"contactbook --open %U", {"contactbook", "--open"}},
        {R"("/opt/contact book/contactbook" %f)", {"/opt/contact book/contactbook"}},
        // The value's escapes come first: an unquoted blank separates, however written.
        {R"(/opt/contact\sbook/contactbook)", {"/opt/contact", "book/contactbook"}},
        {R"("/a b/c\\\\d\\"e\\$f%%g\\`h" %f)", {"/a b/c\\d\"e$f%g`h"}},
        {"run 100%% done", {"run", "100%", "done"}},
        {"  spaced   words  ", {"spaced", "words"}},
        {R"(x "" y)", {"x", "", "y"}},
        {"", {}},
    };
    for (const ExecCase& c : cases)
        EXPECT_EQ(desktopExecArguments(QString::fromUtf8(c.exec)), c.words) << c.exec;
}

} // namespace
