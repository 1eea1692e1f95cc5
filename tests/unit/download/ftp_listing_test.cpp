// Reading LIST replies: the entry types, names with blanks and arrows, the forms of
// other servers, and a reply cut off in the middle of a line.
#include "download/ftp_listing.h"
#include "download/service_names.h"

#include <gtest/gtest.h>

namespace {

// Feeds LIST text to the parser at several levels: single lines to parseListLine, whole replies to
// parseListing, and replies that may make no sense at all to isUnreadableListing. One test passes
// the parsed entries on to availableServices, because a name that cannot be decoded is still an
// entry and is dropped only there.
struct LineCase {
    const char* line;
    // When false, name and type are mere fillers: the loop looks at them only for a line that gave
    // an entry.
    bool parsed;
    const char* name;
    FtpEntryType type;
};

TEST(FtpListing, LinesGiveNameAndType)
{
    // The first letter decides the type, so only an "l" line has its name cut at the arrow:
    // "link.isf -> A~B.isf" gives "link.isf". The name runs to the end of the line, blanks
    // included. The group column may be missing, the date may end in a time or a year, and a "+"
    // may follow the permissions.
    const LineCase cases[] = {
        {"-rw-r--r--   1 root     root           20 Dec 18 13:15 A~B.isf", true, "A~B.isf",
         FtpEntryType::File},
        {"drwxr-xr-x   2 root     root         4096 Dec 18 13:15 Dir.isf", true, "Dir.isf",
         FtpEntryType::Directory},
        {"lrwxrwxrwx   1 root     root            7 Dec 18 13:15 link.isf -> A~B.isf", true,
         "link.isf", FtpEntryType::SymbolicLink},
        {"-rw-r--r--   1 root     root            0 Dec 18 13:15 sp ace.isf", true, "sp ace.isf",
         FtpEntryType::File},
        // Two blanks after the date: the second belongs to the name.
        {"-rw-r--r--   1 u g 5 Jan  2  2024  lead.isf", true, " lead.isf", FtpEntryType::File},
        {"-rw-r--r--   1 ftp 5 Jan 02 2024 nogroup.isf", true, "nogroup.isf", FtpEntryType::File},
        {"-rw-r--r--+  1 u g 5 Jan 02 10:00 acl.isf", true, "acl.isf", FtpEntryType::File},
        {"prw-r--r--   1 u g 0 Jan 02 10:00 fifo.isf", true, "fifo.isf", FtpEntryType::Other},
        // A file whose name holds an arrow is no link.
        {"-rw-r--r--   1 u g 5 Jan 02 10:00 a -> b.isf", true, "a -> b.isf", FtpEntryType::File},
        {"12-18-26  01:15PM       <DIR>          Folder.isf", true, "Folder.isf",
         FtpEntryType::Directory},
        {"12-18-26  01:15PM                 1234 Dos~file.isf", true, "Dos~file.isf",
         FtpEntryType::File},
        {"total 12", false, "", FtpEntryType::Other},
        {"", false, "", FtpEntryType::Other},
        {"just.isf", false, "", FtpEntryType::Other},
        {"type=file;size=3; mlsd.isf", false, "", FtpEntryType::Other},
    };
    for (const LineCase& c : cases) {
        const auto entry = parseListLine(QString::fromUtf8(c.line));
        ASSERT_EQ(entry.has_value(), c.parsed) << c.line;
        if (entry) {
            EXPECT_EQ(entry->name, QString::fromUtf8(c.name)) << c.line;
            EXPECT_EQ(entry->type, c.type) << c.line;
        }
    }
}

TEST(FtpListing, ReplyKeepsOrderReadsUtf8AndDropsAnUnfinishedLine)
{
    // Lines may end in CRLF or in a line feed alone. The last one has no end, so "cut.is" may be
    // only part of a name and must not become an entry; "total 3" is not an entry either.
    const QByteArray reply = "total 3\r\n"
                             "-rw-r--r-- 1 u g 5 Jan 02 10:00 B.isf\r\n"
                             "-rw-r--r-- 1 u g 5 Jan 02 10:00 Caf\xc3\xa9.isf\n"
                             "-rw-r--r-- 1 u g 5 Jan 02 10:00 A.isf\r\n"
                             "-rw-r--r-- 1 u g 5 Jan 02 10:00 cut.is";
    const QList<FtpEntry> entries = parseListing(reply);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, QStringLiteral("B.isf"));
    EXPECT_EQ(entries[1].name, QStringLiteral("Caf\u00e9.isf"));
    EXPECT_EQ(entries[2].name, QStringLiteral("A.isf"));
}

TEST(FtpListing, ANameOfNoUtf8IsNeverOfferedUnderAnotherName)
{
    // The byte 0xE9 followed by a dot is not valid UTF-8. The decoded text cannot give the
    // server's bytes back, so a request made from it would ask for a different name.
    const QByteArray reply = "-rw-r--r-- 1 u g 5 Jan 02 10:00 Caf\xe9.isf\r\n"
                             "-rw-r--r-- 1 u g 5 Jan 02 10:00 Good.isf\r\n";
    const QList<FtpEntry> entries = parseListing(reply);
    // Both lines count as entries at this level; the check after this one shows the undecodable
    // name left out of the offer.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(availableServices(entries),
              (QList<AvailableService>{{QStringLiteral("Good"), QStringLiteral("Good.isf")}}));
}

TEST(FtpListing, AReplyOfNoKnownFormIsUnreadableNotEmpty)
{
    QByteArray garbage;
    // Gives the same bytes on every run, from 1 to 251 and so never zero; the first is 14. The
    // largest product is about 1.62 billion and fits an int, but a much larger size would overflow
    // it.
    for (int i = 0; i < 200 * 1024; ++i)
        garbage += char((i * 7919 + 13) % 251 + 1);
    struct Case {
        const char* what;
        QByteArray reply;
        bool unreadable;
    };
    // A reply with no text, or with only a total line, is a readable empty directory. Text without
    // one complete line of a known form is unreadable, and that includes a single entry cut off
    // before its line end.
    const Case cases[] = {
        {"nothing", "", false},
        {"blank lines", "\r\n \r\n", false},
        {"an empty unix directory", "total 0\r\n", false},
        {"entries", "-rw-r--r-- 1 u g 5 Jan 02 10:00 A.isf\r\n", false},
        {"200 KB of garbage", garbage, true},
        {"one line of no known form", "550 nothing here\r\n", true},
        {"an unfinished line only", "-rw-r--r-- 1 u g 5 Jan 02 10:00 A.is", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUnreadableListing(c.reply), c.unreadable) << c.what;
}

} // namespace
