#pragma once
// Finding the contact manager's program folder through the desktop's association of
// its database files (*.dbf), and its data folder, where its phone format file lies.

#include <QString>

// The folder of the program that opens "test.dbf", or empty text. The probe file goes
// to a private temporary folder and is always removed.
QString FindACTPath();

// The contact manager's read-only data folder: ../share/contactbook from its program
// folder, laid out so both where it is installed and in the build tree.
QString contactManagerDataFolder(const QString& actPath);
