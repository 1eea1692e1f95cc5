#pragma once
// Where File > Import... reads and File > Export... writes: what the file dialogs choose,
// behind an interface so that tests answer them.

#include "contactbook/vcard/vcard_card.h"

#include <memory>
#include <optional>
#include <QString>

class QWidget;

struct ExportTarget {
    QString path;
    VCardVersion version = VCardVersion::V30;
    bool currentOnly = false; // the current contact instead of all
};

class TransferChooser {
public:
    virtual ~TransferChooser() = default;
    // The vCard file to import, looked for first in `folder`; empty when the user cancelled.
    virtual QString importFile(QWidget* parent, const QString& folder) = 0;
    // The file, version and contacts to export, the file first offered in `folder`;
    // nullopt when the user cancelled.
    virtual std::optional<ExportTarget> exportTarget(QWidget* parent, const QString& folder) = 0;
};

// The desktop's file dialogs; the save dialog's file types choose version and contacts.
std::unique_ptr<TransferChooser> makeFileDialogChooser();
