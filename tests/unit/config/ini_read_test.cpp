// Reading values the way the private-profile functions do: blanks and one pair of quotes
// stripped, 254 characters at most, comments and odd lines, duplicates, line endings,
// encodings, the settings file as default file, and input that is no INI text at all.
#include "config/IniLib.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QRandomGenerator>

#include <sys/stat.h>

namespace {

// Writes small INI files into a temporary folder and reads them back through GetKeyValue,
// comparing the answer with the expected value or with this default. No file holds the text
// "<default>" as a value, so getting it back shows that the lookup found nothing. The first test
// runs a table of rules, and the later ones take up length, unreadable paths, an empty file name
// and hostile sizes or bytes. Where a ScriptedPrompter is present, its empty prompt list shows
// that reading asked the user nothing.
const QString dflt = QStringLiteral("<default>");

// One row of the table. The file content is a QByteArray, so a row can hold bytes that are not
// valid UTF-8 and even NUL, while the names asked for are decoded as UTF-8.
struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;
};

// Takes the length explicitly because building a QByteArray from a plain literal stops at the
// first NUL. Both rows that use it pass 10, which counts the NUL and the last line break but not
// the literal's own terminator.
QByteArray bytes(const char* text, qsizetype size)
{
    return QByteArray(text, size);
}

TEST(IniRead, FollowsThePrivateProfileRules)
{
    // Several rows differ in one detail to fix the order of the steps. Outer blanks go before the
    // quotes are looked at, then one matching pair is removed, so blanks inside quotes survive and
    // \"\"v\"\" keeps its inner pair. Only a result that is empty after this gives the default.
    const ReadCase cases[] = {
        {"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"names match in any case", "[Settings]\nURL=x\n", "sETTINGS", "url", "x"},
        {"blanks around the value", "[S]\nk = \t v \x1A\r\n", "S", "k", "v"},
        {"blanks around line and names", "  [ S ]  \n  k  =v\n", "S", "k", "v"},
        {"vertical tab and form feed are blanks", "\v[S]\f\n\vk\v=\f v\v\f", "S", "k", "v"},
        {"blanks inside names count", "[S]\nmy key = v\n", "S", "my key", "v"},
        {"blanks around the asked names", "[S]\nk=v\n", " S\t", " k ", "v"},
        {"double quotes", "[S]\nk=\"v\"\n", "S", "k", "v"},
        {"single quotes", "[S]\nk='v'\n", "S", "k", "v"},
        {"quotes after blanks", "[S]\nk=  \"v\"  \n", "S", "k", "v"},
        {"blanks inside quotes stay", "[S]\nk=\" a \"\n", "S", "k", " a "},
        {"one pair only", "[S]\nk=\"\"v\"\"\n", "S", "k", "\"v\""},
        {"lone quote", "[S]\nk=\"\n", "S", "k", "\""},
        {"opening quote only", "[S]\nk=\"v\n", "S", "k", "\"v"},
        {"unlike quotes", "[S]\nk=\"v'\n", "S", "k", "\"v'"},
        {"empty quotes give the default", "[S]\nk=\"\"\n", "S", "k", dflt},
        {"empty value gives the default", "[S]\nk=\n", "S", "k", dflt},
        {"blank value gives the default", "[S]\nk=  \t\n", "S", "k", dflt},
        {"semicolon inside a value", "[S]\nk=a ;b\n", "S", "k", "a ;b"},
        {"equals sign inside a value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        {"comment line", "[S]\n;k=v\n", "S", "k", dflt},
        {"indented comment line", "[S]\n  ;k=v\n", "S", "k", dflt},
        {"line without equals sign is no key", "[S]\nk\n", "S", "k", dflt},
        {"first of duplicate keys", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        {"first of duplicate sections", "[S]\nk=1\n[s]\nk=2\n", "S", "k", "1"},
        {"second duplicate section is not searched", "[S]\na=1\n[S]\nb=2\n", "S", "b", dflt},
        {"key of another section", "[A]\nk=1\n[B]\nj=2\n", "B", "k", dflt},
        {"key before the first section", "k=v\n[S]\n", "S", "k", dflt},
        {"missing section", "[A]\nk=v\n", "B", "k", dflt},
        {"missing key", "[S]\nj=v\n", "S", "k", dflt},
        {"empty section name asked", "[]\nk=v\n", "", "k", dflt},
        {"empty key name asked", "[S]\n=v\n", "S", "", dflt},
        {"carriage returns only", "[S]\ra=1\rk=v\r", "S", "k", "v"},
        {"mixed line endings", "[S]\r\na=1\nb=2\rk=3", "S", "k", "3"},
        {"no final line break", "[S]\nk=v", "S", "k", "v"},
        {"section name runs to the last bracket", "[a]b] x\nk=v\n", "a]b", "k", "v"},
        {"text after the bracket is ignored", "[S] ; note\nk=v\n", "S", "k", "v"},
        {"section line without bracket", "[S ; note\nk=v\n", "S ; note", "k", "v"},
        {"section line without bracket ends the section", "[A]\n[B\nk=v\n", "A", "k", dflt},
        {"byte-order mark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        {"UTF-8 text", "[S]\nk=caf\xC3\xA9 \xE2\x82\xAC\n", "S", "k", u"café €"_qs},
        {"Windows-1252 text", "[S]\nk=caf\xE9 \x80\n", "S", "k", u"café €"_qs},
        {"Windows-1252 name", "[Caf\xE9]\nk=v\n", "CAF\xC3\x89", "k", "v"},
        {"NUL inside a value", bytes("[S]\nk=a\0b\n", 10), "S", "k",
         QStringView(u"a\0b", 3).toString()},
        {"NUL line", bytes("[S]\n\0\nk=v\n", 10), "S", "k", "v"},
    };
    // Must exist before the first read, so that a message raised by any row is recorded.
    ScriptedPrompter prompter;
    TempFolder folder;
    for (const ReadCase& c : cases) {
        // Every row overwrites the same case.ini, so each read must also notice the new content; a
        // stale cached copy would answer with the row before.
        const QString file = folder.write(QStringLiteral("case.ini"), c.file);
        EXPECT_EQ(GetKeyValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), dflt, file),
                  c.expected)
            << c.name;
    }
    EXPECT_TRUE(prompter.prompts.isEmpty());
}

TEST(IniRead, ValuesAreCutTo254Characters)
{
    TempFolder folder;
    // 300 is well over the limit. The quoted value has 302 characters in the file and still gives
    // 254 x's, so the quotes are removed before the cut; cutting first would lose the closing
    // quote and leave the opening one in the result.
    const QString x300(300, u'x');
    const QString file =
        folder.write(QStringLiteral("long.ini"),
                     "[S]\nlong=" + x300.toLatin1() + "\nquoted=\"" + x300.toLatin1() +
                         "\"\nexact=" + QByteArray(254, 'y') + "\nsmiley=" + QByteArray(253, 'a') +
                         "\xF0\x9F\x98\x80" + "\n");
    EXPECT_EQ(GetKeyValue(QStringLiteral("S"), QStringLiteral("long"), dflt, file), x300.left(254));
    EXPECT_EQ(GetKeyValue(QStringLiteral("S"), QStringLiteral("quoted"), dflt, file),
              x300.left(254));
    EXPECT_EQ(GetKeyValue(QStringLiteral("S"), QStringLiteral("exact"), dflt, file),
              QString(254, u'y'));
    // A character outside the basic plane is never cut in half.
    EXPECT_EQ(GetKeyValue(QStringLiteral("S"), QStringLiteral("smiley"), dflt, file),
              QString(253, u'a'));
}

TEST(IniRead, FilesThatCannotBeReadGiveTheDefaultWithoutAMessage)
{
    ScriptedPrompter prompter;
    TempFolder folder;
    const QString pipe = folder.file(QStringLiteral("pipe.ini"));
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader
    // that does not check the file type would hang. Mode 0600 lets the owner read it, so
    // permissions are not what stops the read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString regular = folder.write(QStringLiteral("a.ini"), "[S]\nk=v\n");
    // Four kinds of failure: no such file, a folder, a pipe, and a path that treats a regular file
    // as a folder.
    const QString paths[] = {folder.file(QStringLiteral("missing.ini")), folder.path(), pipe,
                             regular + QStringLiteral("/below-a-file.ini")};
    for (const QString& path : paths)
        EXPECT_EQ(GetKeyValue(QStringLiteral("S"), QStringLiteral("k"), dflt, path), dflt)
            << qPrintable(path);
    EXPECT_TRUE(prompter.prompts.isEmpty());
}

TEST(IniRead, AnEmptyFileArgumentReadsNoFile)
{
    // Not even a settings file in the working folder: the caller names the file it means.
    TempFolder folder;
    // Holds exactly the section and key asked for below, so falling back to this file would give
    // "Maps" instead of the default.
    folder.write(QStringLiteral("Settings.ini"), "[Buttons]\r\n1=Maps\r\n");
    const QString before = QDir::currentPath();
    // The working folder belongs to the whole process. The old one is saved first and put back
    // before the result is checked, so that later tests do not run in this folder.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString value =
        GetKeyValue(QStringLiteral("Buttons"), QStringLiteral("1"), dflt, QString());
    QDir::setCurrent(before);
    EXPECT_EQ(value, dflt);
}

TEST(IniRead, InputThatIsNoIniTextGivesDefinedResults)
{
    TempFolder folder;
    // The fixed seed gives the same bytes in every run, so a failing round can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 50; ++round) {
        QByteArray garbage(4096, Qt::Uninitialized);
        // bounded(256) gives 0 to 255, so NULs, line breaks, brackets and bytes that are invalid
        // in UTF-8 can all turn up.
        for (char& c : garbage)
            c = static_cast<char>(random.bounded(256));
        // Whatever comes before, a section that starts on its own line is found.
        const QString file =
            folder.write(QStringLiteral("garbage.ini"), garbage + "\n[Found]\nk=v\n");
        EXPECT_EQ(GetKeyValue(QStringLiteral("Found"), QStringLiteral("k"), dflt, file),
                  QStringLiteral("v"))
            << round;
    }

    const QByteArray huge(100000, 'x');
    // The first line opens a bracket and never closes it; it must end at its line break, so that
    // [S] on the next line is still seen as a section.
    const QString file = folder.write(QStringLiteral("huge.ini"),
                                      "[" + QByteArray(100000, 'y') + "\r\n[S]\r\nk=" + huge +
                                          "\r\n" + huge + "=1\n[" + huge + "]\nj=2");
    EXPECT_EQ(GetKeyValue(QStringLiteral("S"), QStringLiteral("k"), dflt, file),
              QString(254, u'x'));
    // The limit of 254 applies to the value handed back: a key of 100000 characters still finds
    // its entry.
    EXPECT_EQ(GetKeyValue(QStringLiteral("S"), QString::fromLatin1(huge), dflt, file),
              QStringLiteral("1"));
    // The same holds for a section name, and j=2 is read although the file ends without a line
    // break.
    EXPECT_EQ(GetKeyValue(QString::fromLatin1(huge), QStringLiteral("j"), dflt, file),
              QStringLiteral("2"));
}

} // namespace
