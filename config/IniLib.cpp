// placeholder until the INI reader lands
#include "IniLib.h"
QString GetKeyValue(const QString&, const QString&, const QString& d, QString&) { return d; }
QString GetKeyValue(const QString&, const QString&, const QString& d, const QString&) { return d; }
bool WriteKey(const QString&, const QString&, const QString&, QString&) { return false; }
bool WriteKey(const QString&, const QString&, const QString&, const QString&) { return false; }
