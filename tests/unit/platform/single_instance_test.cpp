// Single instance: a live holder refuses others in its desktop session only; a dead
// holder's or a garbage lock is taken over.
#include "platform/single_instance.h"
#include "tests/support/scoped_environment.h"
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

// One instance per desktop session: a display or a Wayland socket of its own is another
// session, a screen of the same display is not. Without XDG_RUNTIME_DIR every login of
// the user shares one runtime folder in the temporary directory.
TEST(SingleInstance, OnePerDesktopSessionAlsoWithoutARuntimeFolder)
{
    TempFolder tmp;
    ScopedEnvironment environment;
    environment.unset("XDG_RUNTIME_DIR");
    environment.set("TMPDIR", tmp.path().toUtf8());
    struct Session {
        QByteArray display;
        QByteArray wayland;
    };
    struct Case {
        const char* name;
        Session first;
        Session second;
        bool bothRun;
    };
    const Case cases[] = {
        {"the same display", {":0", ""}, {":0", ""}, false},
        {"another screen of the display", {":0", ""}, {":0.1", ""}, false},
        {"another display", {":0", ""}, {":1", ""}, true},
        {"another host's display", {"localhost:10.0", ""}, {"otherhost:10.0", ""}, true},
        {"the same Wayland socket", {":0", "wayland-0"}, {":1", "wayland-0"}, false},
        {"another Wayland socket", {":0", "wayland-0"}, {":0", "wayland-1"}, true},
        {"a Wayland socket by its path", {"", "wayland-0"}, {"", "/tmp/other/wayland-0"}, true},
        {"no display at all", {"", ""}, {"", ""}, false},
    };
    const auto enter = [&](const Session& session) {
        for (const auto& [name, value] : {std::pair{"DISPLAY", session.display},
                                          std::pair{"WAYLAND_DISPLAY", session.wayland}}) {
            if (value.isEmpty())
                environment.unset(name);
            else
                environment.set(name, value);
        }
    };
    for (const Case& c : cases) {
        enter(c.first);
        SingleInstance first(QStringLiteral("tressaline"));
        ASSERT_TRUE(first.tryAcquire()) << c.name;
        EXPECT_TRUE(first.lockPath().startsWith(tmp.path())) << c.name;
        enter(c.second);
        SingleInstance second(QStringLiteral("tressaline"));
        EXPECT_EQ(second.tryAcquire(), c.bothRun) << c.name;
    }
}

} // namespace
