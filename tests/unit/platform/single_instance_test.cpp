// Single instance: a live holder refuses others; a dead holder's or a garbage lock is taken over.
#include "platform/single_instance.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QSysInfo>

namespace {

TEST(SingleInstance, SecondCopyIsRefusedWhileTheFirstLives)
{
    TempFolder dir;
    auto first = std::make_unique<SingleInstance>(QStringLiteral("tressaline"), dir.path());
    ASSERT_TRUE(first->tryAcquire());
    SingleInstance second(QStringLiteral("tressaline"), dir.path());
    EXPECT_FALSE(second.tryAcquire());
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstance, LockOfADeadOwnerOrGarbageIsTakenOver)
{
    TempFolder dir;
    QProcess child;
    child.start(QStringLiteral("true"), {});
    ASSERT_TRUE(child.waitForFinished(5000));
    const qint64 deadPid = child.processId() ? child.processId() : 0;
    // processId() is 0 once finished; use a pid from /proc that cannot be alive.
    const QByteArray pid = QByteArray::number(deadPid > 0 ? deadPid : 4194303);
    dir.write(QStringLiteral("a.lock"),
              pid + "\ntressaline\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    SingleInstance dead(QStringLiteral("a"), dir.path());
    EXPECT_TRUE(dead.tryAcquire());

    dir.write(QStringLiteral("b.lock"), QByteArray("\x01\x02garbage\0\xff", 11));
    SingleInstance garbage(QStringLiteral("b"), dir.path());
    EXPECT_TRUE(garbage.tryAcquire());
}

} // namespace
