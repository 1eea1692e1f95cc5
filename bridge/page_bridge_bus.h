#pragma once
// The names the page bridge host and Tressaline meet under on the session bus, and the
// native messaging names the browsers know it by.

// The host owns PageBridgeServicePrefix + "b" + the browser's process id.
inline constexpr char PageBridgeServicePrefix[] = "org.tressaline.PageBridge.";
inline constexpr char PageBridgePath[] = "/org/tressaline/PageBridge";
inline constexpr char PageBridgeInterface[] = "org.tressaline.PageBridge1";
inline constexpr char PageBridgeErrorNoAnswer[] = "org.tressaline.PageBridge1.Error.NoAnswer";
inline constexpr char PageBridgeErrorRefused[] = "org.tressaline.PageBridge1.Error.Refused";
inline constexpr char PageBridgeErrorFailed[] = "org.tressaline.PageBridge1.Error.Failed";

// The host's native messaging name, and the extension it answers in each browser.
inline constexpr char PageBridgeHostName[] = "org.tressaline.page_bridge";
inline constexpr char PageBridgeChromiumOrigin[] =
    "chrome-extension://eohpglanghildficpinbdebjbjijbccg/";
inline constexpr char PageBridgeFirefoxId[] = "page-bridge@tressaline.org";
