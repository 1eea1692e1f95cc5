#pragma once
// The installed services as a list to choose from.

#include <QString>

class QListWidget;

// Fills `list` with the display form of every installed service of `presetsDir` and
// selects the first entry equal to `serviceName`'s display form (case-insensitive).
void Fill_Service_List(QListWidget& list, const QString& presetsDir, const QString& serviceName);
