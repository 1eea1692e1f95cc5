#pragma once
// Native messaging frames: a 32-bit length in the machine's byte order, then that many
// bytes of UTF-8 JSON. The reader takes the stream in whatever pieces it arrives.

#include <cstdint>
#include <QByteArray>
#include <QList>

// The largest message either side sends or takes (the capture's bound).
inline constexpr std::uint32_t MaxMessageBytes = 1024 * 1024;

QByteArray nativeFrame(const QByteArray& json);

struct NativeMessage {
    QByteArray json;
    // Longer than MaxMessageBytes: told as its length arrives, its body skipped; `json` is
    // empty.
    bool oversized = false;
};

class NativeFrameReader {
public:
    // Takes the next bytes of the stream and returns the messages they complete.
    QList<NativeMessage> feed(const QByteArray& bytes);
    // A message has begun and not yet ended.
    bool midMessage() const { return !m_buffer.isEmpty() || m_skipping > 0; }

private:
    QByteArray m_buffer;
    // Bytes of an oversized body still to pass over.
    std::uint64_t m_skipping = 0;
};
