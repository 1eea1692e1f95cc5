#pragma once
// Runs a window's refresh after the event that asked for it and at most once per display
// frame: a request after a quiet frame runs at the next turn of the event loop (so the
// client's answer leaves first); requests within a frame of the last run merge into one
// at that frame's end.

#include <functional>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class FramePacer final : public QObject {
    Q_OBJECT
public:
    FramePacer(std::function<void()> work, QObject* parent = nullptr);

    void setFrameMs(int ms) { m_frameMs = ms; }
    void request();

private:
    void run();

    std::function<void()> m_work;
    QTimer m_timer;
    QElapsedTimer m_sinceRun;
    int m_frameMs = 16;
};
