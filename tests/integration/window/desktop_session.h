#pragma once
// What the placement tests share: the probe's figures, waiting for a line of a program's
// output, the window managers they run under, and rectangles shown readably.

#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/e2e/e2e_peers.h"

#include <gtest/gtest.h>
#include <ostream>
#include <QRect>
#include <QString>
#include <string>

// The line of `program`'s output that starts with `word`, without the word; empty when
// none came within `timeoutMs`.
QString waitForOutputLine(DesktopProgram& program, const QString& word, int timeoutMs);

// The logical DPI that Qt uses on the desktop; 0 when the probe gives none.
double desktopDpi(const PrivateDesktop& desktop);

QString placeProbeExecutable();

// The window managers that the placement tests run under, as a test parameter.
inline const XvfbPeer::WindowManager placementWindowManagers[] = {
    XvfbPeer::WindowManager::Openbox, XvfbPeer::WindowManager::KWin,
    XvfbPeer::WindowManager::KWinWayland};
inline std::string
windowManagerName(const ::testing::TestParamInfo<XvfbPeer::WindowManager>& parameter)
{
    switch (parameter.param) {
    case XvfbPeer::WindowManager::KWin:
        return "KWin";
    case XvfbPeer::WindowManager::KWinWayland:
        return "KWinWayland";
    default:
        return "Openbox";
    }
}

// Readable rectangles and points in failure messages.
inline std::ostream& operator<<(std::ostream& out, const QPoint& point)
{
    return out << '(' << point.x() << ", " << point.y() << ')';
}
inline std::ostream& operator<<(std::ostream& out, const QRect& rect)
{
    return out << rect.topLeft() << ' ' << rect.width() << 'x' << rect.height();
}
