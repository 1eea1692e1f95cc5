#pragma once
// The desktop's opener: hands one document or address to its default program
// (xdg-open behind QDesktopServices). Never a command line built from text.

#include <QUrl>

class Opener {
public:
    virtual ~Opener() = default;
    // True when the desktop accepted the request.
    virtual bool open(const QUrl& url) = 0;
};

// The opener in use: the desktop one unless a test installed another.
Opener& opener();
// Installs `replacement` (not owned); nullptr restores the desktop opener.
void setOpener(Opener* replacement);
