#include "download/desktop/progress_dialog.h"

#include "platform/app_info.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
// Quick calls finish without a window flashing up.
constexpr int ShowAfterMs = 400;
constexpr int Steps = 1000;
} // namespace

ProgressDialog::ProgressDialog(QWidget* parent) : m_parent(parent) {}

ProgressDialog::~ProgressDialog()
{
    end();
}

void ProgressDialog::begin(const QString& label)
{
    if (m_window) {
        m_window->setLabelText(label);
        return;
    }
    m_window = new QProgressDialog(label, QStringLiteral("Cancel"), 0, 0, m_parent);
    m_window->setWindowTitle(applicationTitle());
    // The dialog behind stays painted but takes no clicks while a call runs.
    m_window->setWindowModality(Qt::WindowModal);
    m_window->setAutoClose(false);
    m_window->setAutoReset(false);
    m_window->setMinimumDuration(ShowAfterMs);
    m_window->setValue(0);
}

bool ProgressDialog::update(qint64 done, qint64 total)
{
    if (!m_window)
        return true;
    if (total > 0) {
        m_window->setRange(0, Steps);
        m_window->setValue(int(std::min<qint64>(done, total) * Steps / total));
    } else {
        m_window->setRange(0, 0);
    }
    QCoreApplication::processEvents();
    return m_window && !m_window->wasCanceled();
}

void ProgressDialog::end()
{
    // Deleted at once: a window only hidden would still be shown by its own delay timer,
    // and a deferred deletion waits for the outer event loop, not a message box's.
    delete m_window.data();
}
