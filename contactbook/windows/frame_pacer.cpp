#include "contactbook/windows/frame_pacer.h"

FramePacer::FramePacer(std::function<void()> work, QObject* parent)
    : QObject(parent), m_work(std::move(work))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FramePacer::run);
}

void FramePacer::request()
{
    if (m_timer.isActive())
        return;
    const qint64 since = m_sinceRun.isValid() ? m_sinceRun.elapsed() : m_frameMs;
    m_timer.start(int(qMax<qint64>(0, m_frameMs - since)));
}

void FramePacer::run()
{
    m_sinceRun.start();
    m_work();
}
