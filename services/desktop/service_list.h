#pragma once
// The installed services as a list to choose from.

#include <QString>

class QListWidget;

// Fills `list` with the display form of every installed service of sPresetsDir and
// selects the first entry equal to `serviceName`'s display form (case-insensitive).
// With `markFilling` the selection sets bFillingList first (the main window's lists).
void Fill_Service_List(QListWidget& list, const QString& serviceName, bool markFilling);
