// Writing single values: replaced in place, appended to their section or in a new
// section, every other line kept byte for byte, the file's encoding and line endings
// kept, and entries that could not be read back as written refused.
#include "config/IniLib.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// Drives WriteKey against real files in a TempFolder and compares the raw bytes left on disk, so a
// changed line break or encoding shows up as well as a wrong value. Tables hold the starting
// bytes, the arguments and the expected bytes; a loop puts the file in place, makes one call and
// reads the file again. Where the text counts too, GetKeyValue reads the entry back. A change in
// where WriteKey puts a line, or in which break it picks, has to be made in the tables as well.
struct WriteCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

TEST(IniWrite, EditsOnlyTheLineOfTheKey)
{
    // An added line takes the break of the file's first line, or CR LF when there is none to copy.
    // After "[S]\ra=1\n" that would be a lone CR, but the next byte is the LF of a blank line and
    // the two would merge into one break, so CR LF is written instead. A value put in place covers
    // everything after the equals sign and its blanks, old quotes and trailing blanks included.
    const WriteCase cases[] = {
        {"replace in place", "[S]\r\na=1\r\nk=old\r\nb=2\r\n", "S", "k", "new",
         "[S]\r\na=1\r\nk=new\r\nb=2\r\n"},
        {"name, equals sign and blanks after it stay", "[S]\n  Key = old value \n", "S", "key",
         "new", "[S]\n  Key = new\n"},
        {"empty value", "[S]\nk=\n", "S", "k", "new", "[S]\nk=new\n"},
        {"blank value", "[S]\nk=   \n", "S", "k", "new", "[S]\nk=new\n"},
        {"quoted value", "[S]\nk=\"old\"\n", "S", "k", "new", "[S]\nk=new\n"},
        {"names in another case", "[SETTINGS]\nURL=a\n", "Settings", "url", "b",
         "[SETTINGS]\nURL=b\n"},
        {"first of duplicate keys", "[S]\nk=1\nk=2\n", "S", "k", "new", "[S]\nk=new\nk=2\n"},
        {"last line without a break", "[S]\nk=old", "S", "k", "new", "[S]\nk=new"},
        {"new key after the last key, before what closes the section",
         "[A]\r\na=1\r\n\r\n; about B\r\n[B]\r\nb=2\r\n", "A", "k", "v",
         "[A]\r\na=1\r\nk=v\r\n\r\n; about B\r\n[B]\r\nb=2\r\n"},
        {"new key in a section without keys", "[A]\n; c\n[B]\n", "A", "k", "v",
         "[A]\nk=v\n; c\n[B]\n"},
        {"new key at the end of a file without final break", "[S]\na=1", "S", "k", "v",
         "[S]\na=1\nk=v"},
        {"new key after a lone section line", "[S]", "S", "k", "v", "[S]\r\nk=v"},
        {"new key into the first of duplicate sections", "[S]\na=1\n[T]\n[S]\nk=old\n", "S", "k",
         "new", "[S]\na=1\nk=new\n[T]\n[S]\nk=old\n"},
        {"a key before the first section does not count", "k=1\n[S]\n", "S", "k", "v",
         "k=1\n[S]\nk=v\n"},
        {"new section right after the last line", "[App1]\r\nkey3=string3\r\n", "App2", "k", "v",
         "[App1]\r\nkey3=string3\r\n[App2]\r\nk=v\r\n"},
        {"new section after a last line without break", "[A]\na=1", "B", "k", "v",
         "[A]\na=1\n[B]\nk=v\n"},
        {"new section after a closing blank line", "[A]\na=1\n\n", "B", "k", "v",
         "[A]\na=1\n\n[B]\nk=v\n"},
        {"empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"carriage returns only", "[S]\ra=1\r", "S", "k", "v", "[S]\ra=1\rk=v\r"},
        {"an added CR never joins the LF of the next line", "[S]\ra=1\n\n[T]\n", "S", "k", "v",
         "[S]\ra=1\nk=v\r\n\n[T]\n"},
        {"a new section after a lone CR", "[S]\nk=v\r", "T", "k", "v", "[S]\nk=v\r[T]\nk=v\n"},
        {"added lines end like the first line", "[S]\r\na=1\nb=2\n", "S", "k", "v",
         "[S]\r\na=1\nb=2\nk=v\r\n"},
        {"names written without their blanks", "", " S ", " k ", " v ", "[S]\r\nk= v \r\n"},
        {"foreign lines kept byte for byte",
         "junk \x01\x7F line\r\n; comment\r\n k0 = x \r\n[S]\r\nodd line\r\nk=1\r\n"
         "[Other]\r\nz = \"1\" \t\r\n",
         "S", "k", "2",
         "junk \x01\x7F line\r\n; comment\r\n k0 = x \r\n[S]\r\nodd line\r\nk=2\r\n"
         "[Other]\r\nz = \"1\" \t\r\n"},
    };
    TempFolder folder;
    for (const WriteCase& c : cases) {
        // Each row writes case.ini afresh, so no row starts from the result of the one before.
        const QString file = folder.write(QStringLiteral("case.ini"), c.before);
        EXPECT_TRUE(WriteKey(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                             QString::fromUtf8(c.value), file))
            << c.name;
        EXPECT_EQ(folder.read(QStringLiteral("case.ini")), c.after) << c.name;
    }
}

TEST(IniWrite, CreatesAMissingFile)
{
    TempFolder folder;
    const QString file = folder.file(QStringLiteral("new.ini"));
    // The first call makes both file and section; the second must find that section and add Base
    // below Name without a second header line, hence the asserts.
    ASSERT_TRUE(
        WriteKey(QStringLiteral("Settings"), QStringLiteral("Name"), QStringLiteral("Maps"), file));
    ASSERT_TRUE(
        WriteKey(QStringLiteral("Settings"), QStringLiteral("Base"), QStringLiteral("0"), file));
    EXPECT_EQ(folder.read(QStringLiteral("new.ini")), "[Settings]\r\nName=Maps\r\nBase=0\r\n");
}

// The value is Unicode text while before and after are raw bytes, so each row spells out which
// encoding the value ends up in.
struct EncodingCase {
    const char* name;
    QByteArray before; // null: no file yet
    QString value;
    QByteArray after;
};

TEST(IniWrite, KeepsTheFileEncoding)
{
    // A 7-bit file reads the same in both encodings, so the new value decides: é fits Windows-1252
    // and becomes the one byte E9, Ж does not and becomes D0 96. Once a file holds other bytes,
    // they decide. In the last row the whole file is converted, so the old E9 turns into C3 A9.
    const EncodingCase cases[] = {
        {"new file in Windows-1252", QByteArray(), u"café €"_qs, "[S]\r\nk=caf\xE9 \x80\r\n"},
        {"new file in UTF-8 when Windows-1252 lacks a character", QByteArray(), u"Жук"_qs,
         "[S]\r\nk=\xD0\x96\xD1\x83\xD0\xBA\r\n"},
        {"7-bit file becomes Windows-1252", "[S]\n", u"é"_qs, "[S]\nk=\xE9\n"},
        {"7-bit file becomes UTF-8 when needed", "[S]\n", u"Ж"_qs, "[S]\nk=\xD0\x96\n"},
        {"Windows-1252 stays", "[S]\nn=\xE9\x81\n", u"ü"_qs, "[S]\nn=\xE9\x81\nk=\xFC\n"},
        {"UTF-8 stays", "[S]\nn=\xC3\xA9\n", u"ü"_qs, "[S]\nn=\xC3\xA9\nk=\xC3\xBC\n"},
        {"byte-order mark stays", "\xEF\xBB\xBF[S]\n", u"ü"_qs, "\xEF\xBB\xBF[S]\nk=\xC3\xBC\n"},
        {"byte-order mark before Windows-1252 bytes stays", "\xEF\xBB\xBF[S]\nn=\xE9\n", u"a"_qs,
         "\xEF\xBB\xBF[S]\nn=\xE9\nk=a\n"},
        // Keeping Windows-1252 would lose the value; the text of every line is kept.
        {"Windows-1252 becomes UTF-8 for a character it lacks", "[S]\nn=\xE9\n", u"Ж"_qs,
         "[S]\nn=\xC3\xA9\nk=\xD0\x96\n"},
    };
    for (const EncodingCase& c : cases) {
        // A folder for each row, since a file left by an earlier row would spoil the rows that
        // start without one.
        TempFolder folder;
        // Null and empty differ here: an empty array would still create a file of no bytes.
        if (!c.before.isNull())
            folder.write(QStringLiteral("enc.ini"), c.before);
        const QString file = folder.file(QStringLiteral("enc.ini"));
        EXPECT_TRUE(WriteKey(QStringLiteral("S"), QStringLiteral("k"), c.value, file)) << c.name;
        EXPECT_EQ(folder.read(QStringLiteral("enc.ini")), c.after) << c.name;
        EXPECT_EQ(GetKeyValue(QStringLiteral("S"), QStringLiteral("k"), QString(), file), c.value)
            << c.name;
    }
}

TEST(IniWrite, WrittenValuesReadBack)
{
    // Most of these hold characters with a meaning of their own in the format, such as a
    // semicolon, an equals sign, brackets or quotes. They go into the same key one after another,
    // so the file also has to move to UTF-8 on the way, for 日本.
    const QString values[] = {u"plain"_qs,  u"a ;b"_qs, u"a=b"_qs,          u"[not a section]"_qs,
                              u"Straße"_qs, u"日本"_qs, QString(254, u'z'), u"\"quoted\" in"_qs};
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("rt.ini"), "[Other]\nk=x\n");
    for (const QString& value : values) {
        ASSERT_TRUE(WriteKey(QStringLiteral("S"), QStringLiteral("k"), value, file))
            << qPrintable(value);
        EXPECT_EQ(GetKeyValue(QStringLiteral("S"), QStringLiteral("k"), QString(), file), value);
        // The same key name in another section shows a write that strayed there, or a line damaged
        // when the encoding changed.
        EXPECT_EQ(GetKeyValue(QStringLiteral("Other"), QStringLiteral("k"), QString(), file),
                  QStringLiteral("x"));
    }
    // Section names read up to their last bracket, so brackets inside them survive.
    ASSERT_TRUE(WriteKey(QStringLiteral("a]b"), QStringLiteral("k"), QStringLiteral("v"), file));
    EXPECT_EQ(GetKeyValue(QStringLiteral("a]b"), QStringLiteral("k"), QString(), file),
              QStringLiteral("v"));
}

TEST(IniWrite, RefusesEntriesThatWouldNotReadBack)
{
    struct Refused {
        const char* section;
        const char* key;
        const char* value;
    };
    // Each entry would come back as something else: key a=b with value v gives the line a=b=v,
    // which reads as key a with value b=v. A line break would start a second line, [k] looks like
    // a section, ;k like a comment, and a section of blanks is empty once trimmed.
    const Refused refused[] = {
        {"S", "k", "two\nlines"}, {"S", "k", "a\rb"}, {"S", "k\nx", "v"}, {"S\r\n[T]", "k", "v"},
        {"S", "a=b", "v"},        {"S", "[k]", "v"},  {"S", ";k", "v"},   {"S", "", "v"},
        {"", "k", "v"},           {"S", " \t ", "v"},
    };
    TempFolder folder;
    const QByteArray before = "[S]\nk=old\n";
    const QString file = folder.write(QStringLiteral("r.ini"), before);
    for (const Refused& r : refused) {
        EXPECT_FALSE(WriteKey(QString::fromUtf8(r.section), QString::fromUtf8(r.key),
                              QString::fromUtf8(r.value), file))
            << r.section << "/" << r.key << "/" << r.value;
        // The file is written only once, before the loop, so damage done by one entry also fails
        // the entries after it.
        EXPECT_EQ(folder.read(QStringLiteral("r.ini")), before);
    }
}

TEST(IniWrite, AnEmptyFileArgumentWritesNoFile)
{
    TempFolder folder;
    const QString before = QDir::currentPath();
    // A file created under a relative name would land in the current folder, so that is made an
    // empty one which can be checked afterwards.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const bool written =
        WriteKey(QStringLiteral("Buttons"), QStringLiteral("1"), QStringLiteral("Maps"), QString());
    // The current folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder goes away.
    QDir::setCurrent(before);
    EXPECT_FALSE(written);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
