// Native messaging frames: lengths in the machine's order, messages split or joined in any
// way the pipe delivers them, and oversized messages passed over without losing the next.
#include "bridge/native_framing.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

QByteArray lengthOnly(std::uint32_t length)
{
    QByteArray bytes(4, Qt::Uninitialized);
    std::memcpy(bytes.data(), &length, 4);
    return bytes;
}

QList<QByteArray> jsonOf(const QList<NativeMessage>& messages)
{
    QList<QByteArray> json;
    for (const NativeMessage& m : messages)
        json.append(m.oversized ? QByteArray("<oversized>") : m.json);
    return json;
}

TEST(NativeFrame, StartsWithTheLengthInTheMachinesOrder)
{
    const QByteArray frame = nativeFrame(R"({"id":1})");
    EXPECT_EQ(frame, lengthOnly(8) + R"({"id":1})");
}

TEST(NativeFrameReader, TakesMessagesInAnyPieces)
{
    const QByteArray stream = nativeFrame(R"({"a":1})") + nativeFrame("") +
                              nativeFrame(QByteArray(70000, 'x')) +
                              nativeFrame(R"({"b":"\u00e9"})");
    const QList<QByteArray> expected = {R"({"a":1})", "", QByteArray(70000, 'x'),
                                        R"({"b":"\u00e9"})"};
    for (qsizetype piece :
         {qsizetype(1), qsizetype(3), qsizetype(5), qsizetype(4096), stream.size()}) {
        NativeFrameReader reader;
        QList<NativeMessage> messages;
        for (qsizetype at = 0; at < stream.size(); at += piece)
            messages += reader.feed(stream.mid(at, piece));
        EXPECT_EQ(jsonOf(messages), expected) << "pieces of " << piece;
        EXPECT_FALSE(reader.midMessage());
    }
}

TEST(NativeFrameReader, HoldsAnUnfinishedMessage)
{
    NativeFrameReader reader;
    const QByteArray frame = nativeFrame(R"({"id":2})");
    EXPECT_TRUE(reader.feed(frame.left(6)).isEmpty());
    EXPECT_TRUE(reader.midMessage());
    EXPECT_EQ(jsonOf(reader.feed(frame.mid(6))), QList<QByteArray>{R"({"id":2})"});
}

TEST(NativeFrameReader, TellsAnOversizedMessageAtOnceAndFindsTheNextFrame)
{
    NativeFrameReader reader;
    // One byte over the bound: told as soon as its length is read.
    EXPECT_EQ(jsonOf(reader.feed(lengthOnly(MaxMessageBytes + 1))),
              QList<QByteArray>{"<oversized>"});
    EXPECT_TRUE(reader.feed(QByteArray(MaxMessageBytes, 'y')).isEmpty());
    EXPECT_EQ(jsonOf(reader.feed(QByteArray(1, 'y') + nativeFrame(R"({"id":3})"))),
              QList<QByteArray>{R"({"id":3})"});

    // Exactly the bound is a message.
    const QByteArray largest(MaxMessageBytes, 'z');
    EXPECT_EQ(reader.feed(nativeFrame(largest)).value(0).json.size(), qsizetype(MaxMessageBytes));

    // A length near 4 GiB passes over what follows it, and no memory is taken for it.
    NativeFrameReader huge;
    EXPECT_EQ(jsonOf(huge.feed(lengthOnly(0xffffffffu) + QByteArray(1 << 20, 'q'))),
              QList<QByteArray>{"<oversized>"});
    EXPECT_TRUE(huge.midMessage());
}

} // namespace
