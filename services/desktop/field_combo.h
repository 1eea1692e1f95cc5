#pragma once
// The editor's and the main window's field lists as drop-downs, filled from the entries
// of services/field_list.h.

#include <QString>

class ActFields;
class QComboBox;

// Clears `list`, fills it (item data = field code) and selects the first entry whose
// code equals `codeToSelect` (nothing when empty or absent); selecting runs the
// list's own reaction.
void Populate_cboFields(ActFields& fields, QComboBox& list, const QString& filter, int mode,
                        const QString& codeToSelect, int serviceType);
