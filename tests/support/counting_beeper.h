#pragma once
// Test double of the beeper: counts the beeps.

#include "platform/beep.h"

class CountingBeeper final : public Beeper {
public:
    CountingBeeper() { setBeeper(this); }
    ~CountingBeeper() override { setBeeper(nullptr); }
    CountingBeeper(const CountingBeeper&) = delete;
    CountingBeeper& operator=(const CountingBeeper&) = delete;

    void beep() override { ++count; }

    int count = 0;
};
