/*
 * Turns JSON into length-prefixed frames, and an arriving byte stream back into messages. feed()
 * keeps unfinished bytes in m_buffer and the count of an oversized body's remaining bytes in
 * m_skipping, so one reader must be given the whole stream in order, without gaps.
 */
#include "bridge/native_framing.h"

#include <algorithm>
#include <cstring>

QByteArray nativeFrame(const QByteArray& json)
{
    const std::uint32_t length = std::uint32_t(json.size());
    QByteArray frame(sizeof length, Qt::Uninitialized);
    std::memcpy(frame.data(), &length, sizeof length);
    return frame + json;
}

QList<NativeMessage> NativeFrameReader::feed(const QByteArray& bytes)
{
    QList<NativeMessage> messages;
    m_buffer.append(bytes);
    for (;;) {
        if (m_skipping > 0) {
            const auto dropped =
                std::min<std::uint64_t>(m_skipping, std::uint64_t(m_buffer.size()));
            m_buffer.remove(0, qsizetype(dropped));
            m_skipping -= dropped;
            if (m_skipping > 0)
                break;
        }
        std::uint32_t length = 0;
        if (m_buffer.size() < qsizetype(sizeof length))
            break;
        std::memcpy(&length, m_buffer.constData(), sizeof length);
        if (length > MaxMessageBytes) {
            // Told at once; the body is passed over unread, so that the next frame is found.
            messages.append({QByteArray(), true});
            m_buffer.remove(0, sizeof length);
            // The next pass drops what has arrived of the body: of 2,000,000 bytes with 65,532 at
            // hand, 1,934,468 remain to be skipped in later calls.
            m_skipping = length;
            continue;
        }
        if (m_buffer.size() < qsizetype(sizeof length + length))
            break;
        messages.append({m_buffer.mid(sizeof length, length), false});
        m_buffer.remove(0, qsizetype(sizeof length + length));
    }
    return messages;
}
