#pragma once
// The desktop's opener: hands one document or address to its default program
// (platform/desktop/desktop_opener.h). Never a command line built from text.

#include <QUrl>

class Opener {
public:
    virtual ~Opener() = default;
    // True when the desktop accepted the request.
    virtual bool open(const QUrl& url) = 0;
};

// The opener in use: the one a test installed, else the desktop's (once
// installDesktopAdapters() ran), else one that opens nothing.
Opener& opener();
// Installs `replacement` (not owned); nullptr restores the desktop opener.
void setOpener(Opener* replacement);
// The desktop part's own opener (not owned), which setOpener(nullptr) restores.
void setDesktopOpener(Opener* desktop);
