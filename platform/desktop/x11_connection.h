#pragma once
// The private Xlib connection behind X11WindowSystem: the display, a hidden window of its
// own, atoms, X errors turned into results, and event waits with a deadline. Declared
// without Xlib's headers so that their macros stay inside the X11 .cpp files.

#include <functional>
#include <memory>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QMetaObject>

class QSocketNotifier;

struct _XDisplay;
union _XEvent;

class X11Connection {
public:
    using Id = unsigned long; // an X window, atom or timestamp

    // Raises AppError when the display cannot be opened or lacks XFixes or XTest.
    explicit X11Connection(const QByteArray& displayName);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    _XDisplay* display() const { return m_display; }
    Id root() const { return m_root; }
    // The hidden window that requests and receives clipboard data.
    Id window() const { return m_window; }
    Id atom(const char* name);

    // Runs `step` with X errors caught (a window may vanish at any time); true when
    // the server reported none.
    bool withoutErrors(const std::function<void()>& step);

    // A property as raw bytes (format 32 items are longs, as Xlib hands them out).
    struct Property {
        Id type = 0;
        int format = 0;
        QByteArray data;
        bool overLimit = false; // longer than the limit asked for: `data` holds a part
    };
    // Reads at most about `limitBytes` of the value (no limit when negative).
    Property property(Id window, Id name, bool remove = false, qsizetype limitBytes = -1);
    // The items of a format-32 property of `type`; empty when absent.
    QList<Id> idList(Id window, Id name, Id type);

    // Handles the incoming events until `accept` takes one or the deadline expires.
    bool waitForEvent(const std::function<bool(_XEvent&)>& accept, QDeadlineTimer deadline);
    // Handles the events already received without waiting.
    void drainEvents();
    // A current server timestamp (from a property change on the hidden window).
    Id serverTime();

    // Makes the hidden window own CLIPBOARD with empty text. Owning it, rather than
    // leaving it without owner, keeps a clipboard manager from putting old text back.
    void ownClipboardEmpty();
    // Whether another program took CLIPBOARD since the last ownClipboardEmpty().
    bool clipboardOwnerChanged() const { return m_clipboardOwnerChanged; }

private:
    void note(const _XEvent& event);
    void answerEmpty(const _XEvent& request);
    void handleQueued();

    _XDisplay* m_display = nullptr;
    Id m_root = 0;
    Id m_window = 0;
    int m_fixesEventBase = 0;
    bool m_clipboardOwnerChanged = false;
    Id m_ownedSince = 0; // when the hidden window took CLIPBOARD; 0 while it does not own it
    // Answers requests for our empty clipboard while the program idles in its event loop.
    std::unique_ptr<QSocketNotifier> m_idleAnswers;
    QMetaObject::Connection m_beforeSleep;
};
