#pragma once
// The platform's beep, behind one small interface so that tests can count it.

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// The beeper in use: the desktop one (QApplication::beep) unless a test installed another.
Beeper& beeper();
// Installs `replacement` (not owned); nullptr restores the desktop beeper.
void setBeeper(Beeper* replacement);
