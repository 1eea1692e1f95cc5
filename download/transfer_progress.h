#pragma once
// What a long FTP call reports while it runs, and how the user cancels it.

#include <QString>

class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    // A new step starts; `label` says what is being done.
    virtual void begin(const QString& label) = 0;
    // Called often while the step runs (total 0 when unknown); false asks to cancel.
    virtual bool update(qint64 done, qint64 total) = 0;
    // The step ended.
    virtual void end() = 0;
};
