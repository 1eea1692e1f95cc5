#pragma once
// Test double of the browser extension's page bridge: owns org.tressaline.PageBridge.b<pid>
// on the session bus and answers Selection() and Page() in the bridge's shapes: its JSON, one
// of its D-Bus errors, or silence. It serves from a thread of its own, so that a caller that
// blocks on the bus is still answered.

#include <cstdint>
#include <memory>
#include <QString>

// How the double answers one method.
struct BridgeReply {
    enum class Kind { Json, Error, Silence };
    Kind kind = Kind::Json;
    QString text;      // the JSON, or the error's message
    QString errorName; // with Kind::Error: "org.tressaline.PageBridge1.Error.NoAnswer" ...

    static BridgeReply json(const QString& text) { return {Kind::Json, text, {}}; }
    static BridgeReply error(const QString& name, const QString& text = QStringLiteral("no"))
    {
        return {Kind::Error, text, QStringLiteral("org.tressaline.PageBridge1.Error.") + name};
    }
    static BridgeReply silence() { return {Kind::Silence, {}, {}}; }
};

class FakePageBridge {
public:
    // Serves as the bridge of the browser with process id `browserPid`; the name is owned
    // when the constructor returns (registered() says whether it could be).
    explicit FakePageBridge(std::uint32_t browserPid,
                            const QString& browser = QStringLiteral("chromium"));
    ~FakePageBridge();
    FakePageBridge(const FakePageBridge&) = delete;
    FakePageBridge& operator=(const FakePageBridge&) = delete;

    bool registered() const;
    void answerSelection(const BridgeReply& reply);
    void answerPage(const BridgeReply& reply);
    // How often each method was asked.
    int selectionCalls() const;
    int pageCalls() const;

    // A Selection() answer in the extension's shape.
    static QString selectionJson(const QString& selection, bool windowFocused = false);

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};
