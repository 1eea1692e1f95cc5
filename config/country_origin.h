#pragma once
// The service dialog that opened the country dialog: the country dialog reads the
// edited service's file from it and hands the chosen values back to it.

#include <QString>

class CountryOrigin {
public:
    virtual ~CountryOrigin() = default;
    // The dialog's window name: "frmEdit" or "frmNew".
    virtual QString originWindowName() const = 0;
    // sFileName of the edit dialog, the service file being edited, or the settings file
    // while none is chosen; the New Service dialog has none and gives an empty path.
    virtual QString originFileName() const = 0;
    // Sets the dialog's sCountryFile and sDefaultCountry.
    virtual void setCountryValues(const QString& countryFile, const QString& defaultCountry) = 0;
};

inline const QString EditDialogWindowName = QStringLiteral("frmEdit");
inline const QString NewDialogWindowName = QStringLiteral("frmNew");
