#pragma once
// A private temporary folder for one test, removed at its end, with a helper to write files.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class TempFolder {
public:
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // Writes `bytes` to `name` (creating folders) and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString target = file(name);
        QDir().mkpath(QFileInfo(target).path());
        QFile out(target);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return target;
    }

    QByteArray read(const QString& name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};
