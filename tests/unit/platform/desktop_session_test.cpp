// Which Qt platform the program asks for on each kind of session.
#include "platform/desktop_session.h"

#include <gtest/gtest.h>

namespace {

struct PlatformCase {
    const char* name;
    SessionEnvironment session;
    QByteArray expected;
};

const PlatformCase platformCases[] = {
    // X11 sessions are left alone.
    {"X11", {"", "x11", "GNOME", "", ":0"}, ""},
    {"X11WithoutSessionType", {"", "", "", "", ":0"}, ""},
    // GNOME and KDE honour an X11 window's position and its place above the others.
    {"GNOME", {"wayland-0", "wayland", "GNOME", "", ":0"}, "xcb"},
    {"UbuntuGNOME", {"wayland-0", "wayland", "ubuntu:GNOME", "", ":0"}, "xcb"},
    {"KDE", {"wayland-0", "wayland", "KDE", "", ":1"}, "xcb"},
    {"SessionTypeOnly", {"", "wayland", "KDE", "", ":1"}, "xcb"},
    // sway centres floating X11 windows and keeps none above: the native window is
    // as well placed, and reads the selection on the first click.
    {"Sway", {"wayland-1", "wayland", "sway", "", ":2"}, ""},
    {"SwayInAList", {"wayland-1", "", "wlroots:SWAY", "", ":2"}, ""},
    // Without XWayland there is no X11 road at all.
    {"NoXWayland", {"wayland-0", "wayland", "GNOME", "", ""}, ""},
    // The user's own choice stands.
    {"UserChoseWayland", {"wayland-0", "wayland", "GNOME", "wayland", ":0"}, ""},
};

class ChosenPlatform : public testing::TestWithParam<PlatformCase> {};

TEST_P(ChosenPlatform, FollowsTheSession)
{
    EXPECT_EQ(chosenQtPlatform(GetParam().session), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ChosenPlatform, testing::ValuesIn(platformCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WaylandSession, ADisplayOrTheSessionTypeSaysSo)
{
    EXPECT_TRUE(isWaylandSession({"wayland-0", "", "", "", ""}));
    EXPECT_TRUE(isWaylandSession({"", "Wayland", "", "", ":0"}));
    EXPECT_FALSE(isWaylandSession({"", "x11", "GNOME", "", ":0"}));
    EXPECT_FALSE(isWaylandSession({"", "tty", "", "", ""}));
}

} // namespace
