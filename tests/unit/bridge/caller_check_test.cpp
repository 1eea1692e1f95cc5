// The host answers only when the browser started it for our extension.
#include "bridge/caller_check.h"

#include <gtest/gtest.h>

namespace {

TEST(CallingBrowser, IsNamedOnlyByOurExtension)
{
    const struct {
        QStringList arguments;
        std::optional<QString> browser;
    } cases[] = {
        {{"chrome-extension://eohpglanghildficpinbdebjbjijbccg/"}, "chromium"},
        {{"chrome-extension://eohpglanghildficpinbdebjbjijbccg/", "--parent-window=0"}, "chromium"},
        {{"/usr/lib/mozilla/native-messaging-hosts/org.tressaline.page_bridge.json",
          "page-bridge@tressaline.org"},
         "firefox"},
        // Another extension, a near miss, a user starting it by hand.
        {{"chrome-extension://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/"}, std::nullopt},
        {{"chrome-extension://eohpglanghildficpinbdebjbjijbccg"}, std::nullopt},
        {{"chrome-extension://eohpglanghildficpinbdebjbjijbccg/x"}, std::nullopt},
        {{"/path/manifest.json", "other@example.org"}, std::nullopt},
        {{"page-bridge@tressaline.org"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(callingBrowser(c.arguments), c.browser) << c.arguments.join(' ').toStdString();
}

} // namespace
