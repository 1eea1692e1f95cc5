#pragma once
// The progress window of the FTP calls: a window-modal progress dialog with Cancel,
// shown when a call lasts, that keeps the event loop turning while the call runs.

#include "download/transfer_progress.h"

#include <QPointer>
#include <QProgressDialog>

class QWidget;

class ProgressDialog final : public TransferProgress {
public:
    explicit ProgressDialog(QWidget* parent);
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    void begin(const QString& label) override;
    bool update(qint64 done, qint64 total) override;
    void end() override;

    // The window while a step runs, else null.
    QProgressDialog* window() const { return m_window; }

private:
    QWidget* m_parent;
    QPointer<QProgressDialog> m_window;
};
