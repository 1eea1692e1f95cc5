// ServiceForm: the controls at their places (twips) and the wiring of their reactions.
#include "services/desktop/service_form.h"

#include "platform/desktop/data_icons.h"
#include "platform/desktop/dialog_font.h"
#include "platform/desktop/drop_down_entry.h"
#include "platform/desktop/screen_twips.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/desktop/window_fit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Rect = ServiceFormLayout::Rect;

void place(QWidget* widget, const Rect& r)
{
    setTwipsGeometry(widget, r.left, r.top, r.width, r.height);
}

const int rowTops[SlotCount] = {690, 1095, 1485, 1890, 2295, 2685, 3090, 3495, 3885, 4290};
const char* const rowCaptions[FirstCustomSlot] = {
    "Contact:", "Company:", "Address:", "City:", "State:", "Zip:", "Country:"};
const char* const customCaptions[3] = {"Custom1", "Custom2", "Custom3"};
const char* const typeCaptions[3] = {"Address-based", "Phone-based", "Other"};
const Rect typePlaces[3] = {{210, 300, 1470, 255}, {1680, 300, 1335, 255}, {3060, 285, 735, 255}};
const char* const customLetters[6] = {"C", "U", "S", "T", "O", "M"};

constexpr int BoxHeight = 315;
constexpr int FieldLeft = 1560;
// The Variable Name boxes and the custom captions wide enough for the names the shipped
// services use ("countrycodes", "Website Address"); the pointers move right with them.
constexpr int VariableWidth = 1005;
constexpr int CustomCaptionWidth = 1215;
constexpr int WideField = 2760;

} // namespace

ServiceForm::ServiceForm(ActFields& fields, const ProgramPaths& paths, const QString& windowName,
                         const ServiceFormLayout& layout, QWidget* parent)
    : QDialog(parent), m_paths(paths), m_fields(fields)
{
    setObjectName(windowName);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(layout.clientWidth), twipsToPixels(layout.clientHeight));
    setFont(dialogFont());
    createControls(layout);
    connectReactions();
}

void ServiceForm::setVisible(bool visible)
{
    if (visible && !m_fitted) {
        m_fitted = true;
        scrollWhenLargerThanScreen(*this);
    }
    QDialog::setVisible(visible);
}

void ServiceForm::createControls(const ServiceFormLayout& layout)
{
    lblName = new QLabel(QStringLiteral("Service Name:"), this);
    place(lblName, layout.nameLabel);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    place(txtName, layout.name);
    lblURL = new QLabel(QStringLiteral("Service URL + Fixed variables:"), this);
    place(lblURL, layout.urlLabel);
    txtURL = new QLineEdit(this);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    place(txtURL, layout.url);
    lblName->setBuddy(txtName);
    lblURL->setBuddy(txtURL);

    fraType = new QGroupBox(QStringLiteral("Type of Service:"), this);
    place(fraType, layout.typeFrame);
    m_types = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optType[i] = new QRadioButton(QString::fromLatin1(typeCaptions[i]), fraType);
        optType[i]->setObjectName(QStringLiteral("optType%1").arg(i));
        place(optType[i], typePlaces[i]);
        m_types->addButton(optType[i], i);
    }
    optType[0]->setChecked(true);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    setTwipsGeometry(cmdOK, layout.ok.left, layout.ok.top, 1000, 325);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setAutoDefault(false);
    setTwipsGeometry(cmdCancel, layout.cancel.left, layout.cancel.top, 1000, 325);
    cmdCountry = new QPushButton(QStringLiteral("Countries"), this);
    cmdCountry->setAutoDefault(false);
    setTwipsGeometry(cmdCountry, layout.country.left, layout.country.top, 1000, 325);

    fraFields = new QGroupBox(QStringLiteral("Field Settings:"), this);
    place(fraFields, layout.fieldFrame);
    lblDatabaseField = new QLabel(QStringLiteral("Database Field"), fraFields);
    setTwipsGeometry(lblDatabaseField, 1575, 375, 1500, 255);
    lblPhoneFormat = new QLabel(QStringLiteral("Phone Format"), fraFields);
    setTwipsGeometry(lblPhoneFormat, 3270, 375, 1100, 255);
    lblPhoneFormat->hide();
    lblVariableName = new QLabel(QStringLiteral("Variable Name"), fraFields);
    setTwipsGeometry(lblVariableName, 4410, 375, 1200, 255);
    createRows();
    for (QWidget* caption :
         {static_cast<QWidget*>(lblName), static_cast<QWidget*>(lblURL),
          static_cast<QWidget*>(lblDatabaseField), static_cast<QWidget*>(lblPhoneFormat),
          static_cast<QWidget*>(lblVariableName)})
        widenToText(caption);
    for (QRadioButton* option : optType)
        widenToText(option);
    for (int i = FirstCustomSlot; i < SlotCount; ++i)
        cboField[i]->resize(twipsToPixels(layout.customFieldWidth), cboField[i]->height());
}

void ServiceForm::createRows()
{
    const QPixmap pointer = dataPixmap(QStringLiteral("pointer.png"));
    for (int n = 0; n < SlotCount; ++n) {
        const int top = rowTops[n];
        if (n < FirstCustomSlot) {
            lblField[n] = new QLabel(QString::fromLatin1(rowCaptions[n]), fraFields);
            // Rows 2 to 5 start indented: the dialog opens on an address-based service.
            setTwipsGeometry(lblField[n], n >= 2 && n <= 5 ? 435 : 255, top + 30, 1110, 255);
            widenToText(lblField[n]);
        } else {
            txtCustom[n] =
                new QLineEdit(QString::fromLatin1(customCaptions[n - FirstCustomSlot]), fraFields);
            txtCustom[n]->setObjectName(QStringLiteral("txtCustom%1").arg(n));
            setTwipsGeometry(txtCustom[n], 255, top, CustomCaptionWidth, BoxHeight);
            txtPhoneFormat[n] = new QLineEdit(fraFields);
            txtPhoneFormat[n]->setObjectName(QStringLiteral("txtPhoneFormat%1").arg(n));
            setTwipsGeometry(txtPhoneFormat[n], 3600, top, 705, BoxHeight);
            txtPhoneFormat[n]->hide();
            txtPhoneFormat[n]->installEventFilter(this);
        }
        cboField[n] = new QComboBox(fraFields);
        cboField[n]->setObjectName(QStringLiteral("cboField%1").arg(n));
        setTwipsGeometry(cboField[n], FieldLeft, top, WideField, BoxHeight);
        txtVar[n] = new QLineEdit(fraFields);
        txtVar[n]->setObjectName(QStringLiteral("txtVar%1").arg(n));
        setTwipsGeometry(txtVar[n], 4455, top, VariableWidth, BoxHeight);
        imgPoint[n] = new QLabel(fraFields);
        imgPoint[n]->setPixmap(pointer);
        imgPoint[n]->setScaledContents(true);
        setTwipsGeometry(imgPoint[n], 4455 + VariableWidth + 60, top + 38, 240, 240);
        imgPoint[n]->hide();
        nameRow(n);
    }
    for (int i = 0; i < 6; ++i) {
        lbl1[i] = new QLabel(QString::fromLatin1(customLetters[i]), fraFields);
        setTwipsGeometry(lbl1[i], 75, 1575 + i * 225, 180, 225);
    }
    // A bracket beside the letters: its back, its top and its bottom.
    const Rect bracket[3] = {{300, 1560, 15, 1380}, {300, 1560, 105, 15}, {300, 2925, 105, 15}};
    for (int i = 0; i < 3; ++i) {
        lin2[i] = new QFrame(fraFields);
        lin2[i]->setFrameShape(i == 0 ? QFrame::VLine : QFrame::HLine);
        lin2[i]->setFrameShadow(QFrame::Plain);
        place(lin2[i], bracket[i]);
    }
}

void ServiceForm::nameRow(int n)
{
    // The column captions stand above the rows: a screen reader hears row and column.
    const QString row = n < FirstCustomSlot
                            ? QString::fromLatin1(rowCaptions[n]).remove(u':')
                            : QStringLiteral("custom field %1").arg(n - FirstCustomSlot + 1);
    // A drop-down is spoken by its label and its entry, so the row's caption labels it. A
    // custom row's caption is a box the user types into: an unseen label tells that row's
    // drop-down apart. The description names the column.
    if (n >= FirstCustomSlot) {
        lblField[n] = new QLabel(QStringLiteral("Database field for ") + row + u':', fraFields);
        lblField[n]->hide();
    }
    lblField[n]->setBuddy(cboField[n]);
    cboField[n]->setAccessibleDescription(QStringLiteral("Database field for ") + row);
    selectChosenEntryInList(cboField[n]);
    txtVar[n]->setAccessibleName(QStringLiteral("Variable name for ") + row);
    if (n >= FirstCustomSlot) {
        // The phone format box stands right of the field list: Tab takes it after the list.
        setTabOrder(cboField[n], txtPhoneFormat[n]);
        txtCustom[n]->setAccessibleName(QStringLiteral("Caption of ") + row);
        txtPhoneFormat[n]->setAccessibleName(QStringLiteral("Phone format for ") + row);
    }
}

void ServiceForm::connectReactions()
{
    connect(m_types, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            optType_Click(id);
    });
    for (int n = 0; n < SlotCount; ++n) {
        connect(cboField[n], &QComboBox::currentIndexChanged, this,
                [this, n] { cboField_Click(n); });
        connect(txtVar[n], &QLineEdit::textChanged, this, [this, n] { txtVar_Change(n); });
    }
    connect(cmdCountry, &QPushButton::clicked, this, [this] { cmdCountry_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}
