// The download server setting: host forms that are accepted, and every other address refused.
#include "download/internet_error.h"
#include "download/server_address.h"

#include <gtest/gtest.h>

namespace {

// Turns the server setting into an address or an error code with serverAddress, and a file name
// into a request address with fileAddress. An accepted setting gives error 0 and a URL ending in a
// slash; a refused one gives a code and an empty URL.
TEST(ServerAddress, HostFormsBecomeTheLoginDirectoryAddress)
{
    // Blanks around the setting are dropped, a bare host gets the ftp scheme, and a port that is
    // given stays, even 21.
    const std::pair<const char*, const char*> cases[] = {
        {"ftp.example.org", "ftp://ftp.example.org/"},
        {" ftp.example.org:2121 ", "ftp://ftp.example.org:2121/"},
        {"127.0.0.1:21", "ftp://127.0.0.1:21/"},
        {"[::1]:2121", "ftp://[::1]:2121/"},
        {"ftp://ftp.example.org", "ftp://ftp.example.org/"},
        {"FTP://ftp.example.org/", "ftp://ftp.example.org/"},
        {"ftps://secure.example.org:990", "ftps://secure.example.org:990/"},
    };
    for (const auto& [setting, expected] : cases) {
        const ServerAddress address = serverAddress(QString::fromUtf8(setting));
        EXPECT_EQ(address.error, 0) << setting;
        EXPECT_EQ(address.url.toString(QUrl::FullyEncoded), QString::fromUtf8(expected)) << setting;
    }
}

TEST(ServerAddress, OtherSchemesUsersPathsAndBrokenAddressesAreRefused)
{
    // A foreign scheme is reported as such even when a path follows it, as in the file address.
    // Empty settings, users, directories, queries and bad ports count as an invalid URL.
    const std::pair<const char*, int> cases[] = {
        {"http://example.org/", InternetError::UnrecognizedScheme},
        {"file:///etc/passwd", InternetError::UnrecognizedScheme},
        {"sftp://example.org", InternetError::UnrecognizedScheme},
        {"", InternetError::InvalidUrl},
        {"ftp://user:pw@example.org/", InternetError::InvalidUrl},
        {"ftp://example.org/other/dir", InternetError::InvalidUrl},
        {"example.org/?x", InternetError::InvalidUrl},
        {"example.org:notaport", InternetError::InvalidUrl},
    };
    for (const auto& [setting, error] : cases) {
        const ServerAddress address = serverAddress(QString::fromUtf8(setting));
        EXPECT_EQ(address.error, error) << setting;
        EXPECT_TRUE(address.url.isEmpty()) << setting;
    }
}

// A tilde passes as it is. A bare "#" or "?" would end the path and begin a fragment or query, so
// both are encoded.
TEST(ServerAddress, FileNamesArriveAsGiven)
{
    const QUrl server(QStringLiteral("ftp://h/"));
    EXPECT_EQ(fileAddress(server, QStringLiteral("Phone~book.isf")),
              QStringLiteral("ftp://h/Phone~book.isf"));
    // The client decodes the address once: an encoded slash must stay a literal "%2F".
    EXPECT_EQ(fileAddress(server, QStringLiteral("a%2Fb #?.isf")),
              QStringLiteral("ftp://h/a%252Fb%20%23%3F.isf"));
}

} // namespace
