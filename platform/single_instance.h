#pragma once
// Refuses a second running copy in the same desktop session: a lock file in the user's
// runtime folder, named after the session's Wayland socket or X display. The lock of a
// copy that died (or whose process id now belongs to another program) is taken over.

#include <memory>
#include <QLockFile>
#include <QString>

class SingleInstance {
public:
    // `name` names the lock, e.g. "tressaline"; `folder` defaults to the runtime folder.
    // The desktop session is the one of the environment at construction.
    explicit SingleInstance(const QString& name, const QString& folder = QString());
    // True when this process now holds the lock (it keeps it until destroyed).
    bool tryAcquire();
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
