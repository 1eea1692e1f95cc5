#pragma once
// Holds the contact manager's events back while a handler runs, and merges those that
// pile up. A handler that shows a message box keeps using the contact objects and the
// slots after the box; an event that the box's own event loop delivers would re-read the
// contact under it. Such an event is handled once the outermost handler has returned.
// Events that queued up while a reaction ran (a user holding a key down in the contact
// manager) are handled together on the event loop's next turn, each kind once: one read
// for the latest contact instead of one per event.

#include <functional>
#include <QList>
#include <QObject>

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

    // Runs `reaction` now when no handler runs and none ran since the event loop last
    // came round; otherwise holds it until the handlers returned or the loop comes round.
    // A kind already waiting is not held twice: one read covers them all.
    void deliver(int kind, std::function<void()> reaction);

private:
    void leave();
    // After a reaction: events delivered before the loop comes round had queued up
    // meanwhile, and wait for that turn.
    void awaitTurn();
    void turn();

    int m_depth = 0;
    bool m_turnAwaited = false;
    struct Held {
        int kind;
        std::function<void()> reaction;
    };
    QList<Held> m_held;
    // The posted turn's receiver: a turn still queued goes with the gate.
    QObject m_turns;
};
