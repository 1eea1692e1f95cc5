#include "bridge/caller_check.h"

#include "bridge/page_bridge_bus.h"

std::optional<QString> callingBrowser(const QStringList& arguments)
{
    // Chromium may add options of its own after the origin (--parent-window on some systems).
    if (!arguments.isEmpty() && arguments.first() == QLatin1String(PageBridgeChromiumOrigin))
        return QStringLiteral("chromium");
    if (arguments.size() >= 2 && arguments.at(1) == QLatin1String(PageBridgeFirefoxId))
        return QStringLiteral("firefox");
    return std::nullopt;
}
