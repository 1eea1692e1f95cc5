// The phone format file in contactbook's data folder (../share/contactbook from its
// executable): code, tab, mask lines ending CR LF, one line per dialling code, the
// common countries present.
#include <gtest/gtest.h>
#include <QFile>
#include <QSet>

namespace {

TEST(PhoneFormatFile, LiesInTheDataFolderWithOneMaskPerCountryCode)
{
    QFile file(QStringLiteral(CONTACTBOOK_PHONE_FMT));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << CONTACTBOOK_PHONE_FMT;
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QSet<QByteArray> codes;
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    for (const QByteArray& raw : lines) {
        ASSERT_TRUE(raw.endsWith('\r')) << raw.constData();
        const QList<QByteArray> parts = raw.chopped(1).split('\t');
        ASSERT_GE(parts.size(), 2) << raw.constData();
        bool numeric = false;
        parts[0].toInt(&numeric);
        EXPECT_TRUE(numeric) << raw.constData();
        EXPECT_TRUE(parts[1].contains('#')) << raw.constData();
        EXPECT_FALSE(codes.contains(parts[0])) << "twice: " << parts[0].constData();
        codes.insert(parts[0]);
    }
    for (const char* code : {"1", "33", "44", "49", "61", "39", "34", "31"})
        EXPECT_TRUE(codes.contains(code)) << code;
    EXPECT_GE(codes.size(), 12);
}

} // namespace
