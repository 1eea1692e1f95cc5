#pragma once
// Answers the next window of a kind from inside its own event loop, as a user would once it
// is on the screen: `answer` runs when the window of type T shows, whenever that is, so a
// test neither polls for it nor races a timer against the code that opens it.

#include <functional>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace detail {

// Watches every widget's show until one is accepted; then removes itself.
class ShowWatcher final : public QObject {
public:
    static constexpr const char* name = "whenShownWatcher";

    explicit ShowWatcher(std::function<bool(QWidget*)> accept)
        : QObject(qApp), m_accept(std::move(accept))
    {
        setObjectName(QLatin1String(name));
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && m_accept(widget)) {
                qApp->removeEventFilter(this);
                deleteLater();
            }
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> m_accept;
};

} // namespace detail

// Drops the watchers whose window never showed, so that none answers a later test's window.
inline void forgetWindowsNotShown()
{
    qDeleteAll(qApp->findChildren<QObject*>(QLatin1String(detail::ShowWatcher::name),
                                            Qt::FindDirectChildrenOnly));
}

template <typename T> void whenShown(std::function<void(T*)> answer)
{
    new detail::ShowWatcher([answer = std::move(answer)](QWidget* widget) {
        T* window = qobject_cast<T*>(widget);
        if (!window)
            return false;
        // Queued, so that it runs inside the window's own loop once the show is complete.
        QMetaObject::invokeMethod(
            window,
            [answer, shown = QPointer<T>(window)] {
                if (shown)
                    answer(shown.data());
            },
            Qt::QueuedConnection);
        return true;
    });
}
