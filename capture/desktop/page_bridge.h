#pragma once
// The page bridges: one per browser that runs our extension, each on the session bus as
// org.tressaline.PageBridge.b<browser's pid>. Asks them for the front tab's selection or the
// page's contact data, with a short bound; a bridge that is absent, fails or keeps silent
// gives no answer, and the caller takes its road without it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <QJsonObject>
#include <QList>
#include <QString>

// The bridge gives up on its extension after 1.5 s; a little more lets its own error
// arrive first, and a grab never waits longer for a bridge than this.
inline constexpr std::chrono::milliseconds pageBridgeBound{2000};
// The most a bridge's answer may hold, as the extension and the bridge bound it.
inline constexpr qsizetype pageBridgeAnswerLimit = 1 << 20;

enum class PageQuestion { Selection, Page };

// One bridge's answer.
struct BridgeAnswer {
    std::uint32_t browserPid = 0;
    QJsonObject answer;
};

// The answer of the front browser's bridge among `answers`. With `frontPid` (the process of
// the browser window in front, 0 when unknown) only that browser's bridge counts; without
// it, the bridge whose window has the focus, or else the one bridge on the bus when
// `bridgeCount` says there is only one.
std::optional<QJsonObject> frontAnswer(const QList<BridgeAnswer>& answers, std::uint32_t frontPid,
                                       qsizetype bridgeCount);

// Asks every bridge on the session bus at once and returns the front browser's answer (see
// frontAnswer); none when no bus, no bridge, or no fitting answer within pageBridgeBound.
std::optional<QJsonObject> askPageBridges(PageQuestion question, std::uint32_t frontPid);
