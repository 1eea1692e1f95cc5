#pragma once
// The ten field slots of the main window: their number, one text per slot, and the
// contact manager's field each slot reads unless a service names another.

#include <array>
#include <QString>

inline constexpr int SlotCount = 10;
// One text per field slot.
using SlotTexts = std::array<QString, SlotCount>;

// The default field code of each slot (26, 25, 27, 30, 31, 32, 33, 0, 0, 0).
int defaultFieldCode(int slot);
