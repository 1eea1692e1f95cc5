#pragma once
// The production opener: xdg-open behind QDesktopServices, a local document going to the
// default application of its file type.

#include "platform/opener.h"

class DesktopOpener final : public Opener {
public:
    bool open(const QUrl& url) override;
};
