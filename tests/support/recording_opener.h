#pragma once
// Test double of the opener: records what would have been opened.

#include "platform/opener.h"

#include <QList>
#include <QUrl>

class RecordingOpener final : public Opener {
public:
    RecordingOpener() { setOpener(this); }
    ~RecordingOpener() override { setOpener(nullptr); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    bool open(const QUrl& url) override
    {
        opened.append(url);
        return result;
    }

    QList<QUrl> opened;
    bool result = true;
};
