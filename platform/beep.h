#pragma once
// The platform's beep, behind one small interface so that tests can count it.

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// The beeper in use: the one a test installed, else the desktop's (QApplication::beep, once
// installDesktopAdapters() ran), else a silent one.
Beeper& beeper();
// Installs `replacement` (not owned); nullptr restores the desktop beeper.
void setBeeper(Beeper* replacement);
// The desktop part's own beeper (not owned), which setBeeper(nullptr) restores.
void setDesktopBeeper(Beeper* desktop);
