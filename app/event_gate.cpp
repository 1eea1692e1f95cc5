#include "event_gate.h"

void EventGate::deliver(int kind, std::function<void()> reaction)
{
    if (m_depth == 0) {
        Scope running(*this);
        reaction();
        return;
    }
    for (const Held& held : m_held)
        if (held.kind == kind)
            return;
    m_held.append({kind, std::move(reaction)});
}

void EventGate::leave()
{
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    // Still counted as running: what the held reactions start is held in turn.
    while (!m_held.isEmpty()) {
        const Held next = m_held.takeFirst();
        next.reaction();
    }
    m_depth = 0;
}
