// What the sync takes from a server before it goes into a request: hrefs inside the linked
// address book only, ETags only as a header carries them.
#include "contactbook/carddav/dav_checks.h"

#include <gtest/gtest.h>

namespace {

// Runs pathInside and isEntityTag over accepted and refused server texts; an accepted href comes
// back as a path with its percent-encoding kept, a refused one as nullopt.
TEST(DavChecks, AnHrefCountsOnlyBelowTheAddressBookOnItsServer)
{
    // The closing slash matters: with it c1.vcf resolves to /u/anna/book/c1.vcf, without it to
    // /u/anna/c1.vcf.
    const QUrl book(QStringLiteral("https://dav.example.org/u/anna/book/"));
    const struct {
        const char* href;
        const char* path; // nullptr: refused
    } cases[] = {
        {"c1.vcf", "/u/anna/book/c1.vcf"},
        {"/u/anna/book/c%201.vcf", "/u/anna/book/c%201.vcf"},
        {"https://dav.example.org:443/u/anna/book/c2.vcf", "/u/anna/book/c2.vcf"},
        {"https://DAV.example.org/u/anna/book/c3.vcf", "/u/anna/book/c3.vcf"},
        {"/u/anna/book/", nullptr},
        {"/u/anna/book", nullptr},
        {"/u/anna/bookish/c.vcf", nullptr},
        {"/u/anna/book/../other.vcf", nullptr},
        {"/outside/ab/../../u/anna/book/x/../../c.vcf", nullptr},
        {"/u/anna/book/%2e%2e/c.vcf", nullptr},
        {"/u/anna/book/..%2Fc.vcf", nullptr},
        {"/u/anna/book/a%2Fb.vcf", nullptr},
        {"http://dav.example.org/u/anna/book/c.vcf", nullptr},
        {"https://dav.example.org:8443/u/anna/book/c.vcf", nullptr},
        {"https://evil.example/u/anna/book/c.vcf", nullptr},
        {"https://anna@dav.example.org/u/anna/book/c.vcf", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href);
        // Port 443 and the host's letter case make no difference, but another scheme, port, host
        // or a user name does. An encoded slash is refused even in a%2Fb.vcf, which would still
        // lie below the book when decoded.
        const std::optional<QString> path = pathInside(book, QString::fromUtf8(c.href));
        if (c.path)
            EXPECT_EQ(path, QString::fromUtf8(c.path));
        else
            EXPECT_EQ(path, std::nullopt) << qPrintable(path.value_or(QString()));
    }
}

TEST(DavChecks, AnEtagIsAQuotedStringOfVisibleCharacters)
{
    // Empty quotes are a valid tag, and so are characters beyond ASCII.
    for (const char* good : {"\"a\"", "W/\"a\"", "\"\"", "\"1-2:x/y\"", "\"\xc3\xa9\""})
        EXPECT_TRUE(isEntityTag(QString::fromUtf8(good))) << good;
    // A line break inside a tag would end the header and begin another one; the weak prefix counts
    // only as a capital W.
    for (const char* bad : {"a", "\"a", "a\"", "\"a\r\nX-Injected: yes\"", "\"a b\"", "\"a\"b\"",
                            "\"a\tb\"", "w/\"a\"", "W/a", ""})
        EXPECT_FALSE(isEntityTag(QString::fromUtf8(bad))) << bad;
}

} // namespace
