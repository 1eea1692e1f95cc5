#pragma once
// The names a screen reader speaks for the main window's controls, from the captions
// the window shows.

#include <QString>

// A caption as a person says it: on one line, without the closing colon ("Zip:" is "Zip").
QString spokenCaption(const QString& caption);

// A slot's text box, clear and grab buttons, and its pointer: "Zip", "Clear Zip",
// "Grab into Zip", "Zip is sent to the service".
QString slotBoxName(const QString& caption);
QString slotClearName(const QString& caption);
QString slotGrabName(const QString& caption);
QString slotPointerName(const QString& caption);

// A preset button (index 0 to 3) by its caption, "Preset 2" while it has none; its
// drop-down arrow, "Services for OpenStreetMap", and the list it opens, "Service list
// for OpenStreetMap".
QString presetName(int index, const QString& caption);
QString presetServicesName(int index, const QString& caption);
QString presetListName(int index, const QString& caption);
