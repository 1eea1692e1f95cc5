#pragma once
// Finding the contact manager's program folder through the desktop's association of
// its database files (*.dbf); its phone format file lies there.

#include <QString>

// The folder of the program that opens "test.dbf", or empty text. The probe file goes
// to a private temporary folder and is always removed.
QString FindACTPath();
