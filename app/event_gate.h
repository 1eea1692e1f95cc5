#pragma once
// Holds the contact manager's events back while a handler runs. A handler that shows a
// message box keeps using the contact objects and the slots after the box; an event
// that the box's own event loop delivers would re-read the contact under it. Such an
// event is handled once the outermost handler has returned, each kind of event once.

#include <functional>
#include <QList>

class EventGate {
public:
    // Marks a handler's length; the events held back run when the last scope ends.
    class Scope {
    public:
        explicit Scope(EventGate& gate) : m_gate(gate) { ++m_gate.m_depth; }
        ~Scope() { m_gate.leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EventGate& m_gate;
    };

    // Runs `reaction` now when no handler runs; otherwise once the handlers returned.
    // A kind already waiting is not queued twice: one read covers them all.
    void deliver(int kind, std::function<void()> reaction);

private:
    void leave();

    int m_depth = 0;
    struct Held {
        int kind;
        std::function<void()> reaction;
    };
    QList<Held> m_held;
};
