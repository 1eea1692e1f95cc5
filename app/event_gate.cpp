#include "app/event_gate.h"

void EventGate::deliver(int kind, std::function<void()> reaction)
{
    if (m_depth == 0 && !m_turnAwaited && m_held.isEmpty()) {
        {
            Scope running(*this);
            reaction();
        }
        awaitTurn();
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
    bool ran = false;
    while (!m_held.isEmpty()) {
        const Held next = m_held.takeFirst();
        next.reaction();
        ran = true;
    }
    m_depth = 0;
    if (ran)
        awaitTurn();
}

void EventGate::awaitTurn()
{
    if (m_turnAwaited)
        return;
    m_turnAwaited = true;
    // Queued behind the events that arrived meanwhile, so that it sees them all.
    QMetaObject::invokeMethod(
        &m_turns, [this] { turn(); }, Qt::QueuedConnection);
}

void EventGate::turn()
{
    m_turnAwaited = false;
    // A handler still running (its box's loop came round) runs them when it returns.
    if (m_depth > 0 || m_held.isEmpty())
        return;
    ++m_depth;
    leave();
}
