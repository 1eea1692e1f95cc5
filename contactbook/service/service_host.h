#pragma once
// What the automation service needs from the program around it: freezing its window's
// redrawing and quitting. Windows fill it in; a headless run leaves the freeze empty.

#include <functional>

struct ServiceHost {
    std::function<void(bool frozen)> freezeWindow;
    std::function<void()> quit;
};
