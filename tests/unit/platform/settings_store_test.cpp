// The per-user settings store when its file cannot be written: the failure names the
// file and the reason, the old file stays as it was, and a later write saves all.
#include "platform/settings_store.h"
#include "tests/support/temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QFile>
#include <sys/resource.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Writes beyond `limit` bytes fail (EFBIG), as on a full disk, for root users too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

TEST(SettingsStoreSave, AFailedWriteNamesFileAndReasonKeepsTheOldFileAndIsSavedLater)
{
    TempFolder config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString path = config.path() + QStringLiteral("/Tressaline/Tressaline.ini");
    SettingsStore& store = settingsStore();

    store.setValue(QStringLiteral("Left"), QStringLiteral("600"));
    ASSERT_FALSE(store.takeSaveFailure());
    const QByteArray saved = bytesOf(path);
    ASSERT_TRUE(saved.contains("Left=600")) << saved.constData();

    std::optional<SettingsSaveFailure> failure;
    {
        const FileSizeLimit full(rlim_t(saved.size() / 2));
        store.setValue(QStringLiteral("Top"), QStringLiteral("900"));
        failure = store.takeSaveFailure();
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, path);
    EXPECT_EQ(failure->reason, QStringLiteral("File too large"));
    EXPECT_FALSE(store.takeSaveFailure()) << "told once";
    EXPECT_EQ(bytesOf(path), saved);
    EXPECT_EQ(store.value(QStringLiteral("Top"), QString()), QStringLiteral("900"));

    // Room again: the next write saves the value that could not be saved before.
    store.setValue(QStringLiteral("Close"), QStringLiteral("1"));
    const auto later = store.takeSaveFailure();
    EXPECT_FALSE(later) << qPrintable(later->reason);
    const QByteArray after = bytesOf(path);
    EXPECT_TRUE(after.contains("Top=900")) << after.constData();
    EXPECT_TRUE(after.contains("Close=1")) << after.constData();
    EXPECT_TRUE(after.contains("Left=600")) << after.constData();
}

} // namespace
