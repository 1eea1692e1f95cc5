#pragma once
// The form that the New Service and the Edit a service dialogs share: the name, address
// and type of a service, its ten field rows, the country values and their reactions.

#include "config/country_origin.h"
#include "config/program_paths.h"
#include "services/field_list.h"
#include "services/service_file.h"
#include "services/service_form_saving.h"

#include <array>
#include <QDialog>

class ActFields;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The places that differ between the two dialogs (twips).
struct ServiceFormLayout {
    struct Rect {
        int left, top, width, height;
    };
    struct Point {
        int left, top;
    };
    int clientWidth, clientHeight;
    Rect nameLabel, name, urlLabel, url, typeFrame;
    Point ok, cancel, country;
    Rect fieldFrame;
    int customFieldWidth; // cboField(7..9) before the first field choice
};

// The allowed characters of a phone format box.
inline const QString PhoneFormatCharacters = QStringLiteral("01234567890,");

class ServiceForm : public QDialog, public CountryOrigin {
    Q_OBJECT
public:
    // The service files are saved in `paths.presetsDir`.
    ServiceForm(ActFields& fields, const ProgramPaths& paths, const QString& windowName,
                const ServiceFormLayout& layout, QWidget* parent);

    // Refills the ten field lists for the current type.
    virtual void Refresh_Fields() = 0;
    virtual void cmdOK_Click() = 0;

    // The index of the set type option (0 when none is set).
    int currentType() const;
    void optType_Click(int Index);
    void cboField_Click(int Index);
    void txtVar_Change(int Index);
    // The key that reaches the box: `KeyAscii`, or 0 after a beep.
    int txtPhoneFormat_KeyPress(int Index, int KeyAscii);
    void cmdCountry_Click();
    void cmdCancel_Click();

    // The country dialog's origin.
    QString originWindowName() const override { return objectName(); }
    QString originFileName() const override { return QString(); }
    void setCountryValues(const QString& countryFile, const QString& defaultCountry) override;

    QString sCountryFile;
    QString sDefaultCountry;
    const QString sExclude = EditorFieldFilter;

    // Controls; rows are indexed by slot, the unused entries stay null (txtCustom and
    // txtPhoneFormat only 7..9, whose lblField are the unseen labels of their drop-downs).
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblURL = nullptr;
    QLineEdit* txtURL = nullptr;
    QGroupBox* fraType = nullptr;
    std::array<QRadioButton*, 3> optType{};
    QGroupBox* fraFields = nullptr;
    QLabel* lblDatabaseField = nullptr;
    QLabel* lblPhoneFormat = nullptr;
    QLabel* lblVariableName = nullptr;
    std::array<QLabel*, SlotCount> lblField{};
    std::array<QLineEdit*, SlotCount> txtCustom{};
    std::array<QComboBox*, SlotCount> cboField{};
    std::array<QLineEdit*, SlotCount> txtPhoneFormat{};
    std::array<QLineEdit*, SlotCount> txtVar{};
    std::array<QLabel*, SlotCount> imgPoint{};
    std::array<QLabel*, 6> lbl1{};
    std::array<QFrame*, 3> lin2{};
    QPushButton* cmdCountry = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // A window too large for the screen scrolls (scrollWhenLargerThanScreen).
    void setVisible(bool visible) override;

protected:
    // Fills row `row`'s list for the current type and selects `code` (text, may be empty).
    void fillFieldList(int row, const QString& code);
    // Sets type option `type` (raises 9 outside 0..2); a change runs optType_Click.
    void setType(int type);
    // The keys of the rows in the order they are written.
    ServiceKeyValues rowKeys() const;
    // Saves `keys` into `target` (from `source`, empty for a new file), telling the user
    // when it fails; true when the file is complete in its place.
    bool saveService(const QString& source, const QString& target, const ServiceKeyValues& keys);
    // The target path for the name typed, or empty after telling the user it cannot be one.
    QString targetPathForName();
    bool eventFilter(QObject* watched, QEvent* event) override;

    const ProgramPaths m_paths;
    ActFields& m_fields;

private:
    void createControls(const ServiceFormLayout& layout);
    void createRows();
    void nameRow(int n);
    void connectReactions();
    QButtonGroup* m_types = nullptr;
    bool m_fitted = false; // fitted to the screen at its first showing
};
