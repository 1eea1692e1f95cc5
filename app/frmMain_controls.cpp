// frmMain: the controls at their places, the menus, and the layout procedures.
#include "app/frmMain.h"

#include "app/form_layout.h"
#include "config/IniLib.h"
#include "config/settings.h"
#include "platform/conversions.h"
#include "platform/desktop/caption_fit.h"
#include "platform/desktop/data_icons.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/desktop/window_fit.h"
#include "platform/desktop/window_frame.h"
#include "platform/error_trap.h"
#include "platform/program_folder.h"
#include "services/desktop/field_combo.h"
#include "services/field_list.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

namespace {

// Builds the main window's controls at fixed places in twips and arranges them for the selected
// service. createControls makes each widget once; after that Press_Button picks the service file,
// Refresh_Labels takes captions and the remembered option from it, and Resize_Form shows the parts
// the service uses. That order matters, because the later steps read the sServiceFile and
// iPressedButton set by the first. Resize_Form ends in PlaceWindow, which turns the layout height
// into a client size and shows the window. framePosition and moveFrameTo convert between the
// client area and the window's outer position.
struct Point {
    int left, top;
};
struct Rect {
    int left, top, width, height;
};

// One field slot's row inside the contact frame (twips).
struct SlotRow {
    // Shown until Refresh_Labels replaces it, which it does for the custom slots only.
    const char* caption;
    Point point;
    Rect label;
    Rect text;
    Point clear;
    Point grab;
};

// The row's index is the slot's number everywhere: in the control arrays, the slot texts and the
// service file's keys. Reordering rows would put captions beside the wrong values. State and Zip
// share one line, so ten slots take nine lines.
const SlotRow slotRows[SlotCount] = {
    {"Contact:", {75, 275}, {330, 300, 600, 195}, {1185, 250, 2865, 315}, {4080, 240}, {4245, 240}},
    {"Company:", {75, 625}, {330, 650, 705, 195}, {1185, 600, 2865, 315}, {4080, 600}, {4245, 600}},
    {"Address:",
     {75, 975},
     {330, 1000, 615, 195},
     {1185, 950, 2865, 315},
     {4080, 950},
     {4245, 950}},
    {"City:",
     {75, 1325},
     {330, 1350, 300, 195},
     {1185, 1300, 2865, 315},
     {4080, 1300},
     {4245, 1300}},
    {"State:",
     {75, 1675},
     {330, 1700, 420, 195},
     {1185, 1650, 555, 315},
     {1770, 1650},
     {1920, 1650}},
    {"Zip:",
     {2400, 1675},
     {2640, 1695, 270, 195},
     {2940, 1635, 1110, 315},
     {4080, 1635},
     {4245, 1650}},
    {"Country:",
     {75, 2025},
     {330, 2050, 585, 195},
     {1185, 2000, 2865, 315},
     {4080, 2000},
     {4245, 2000}},
    {"Custom1:",
     {75, 2375},
     {330, 2400, 660, 195},
     {1185, 2350, 2865, 315},
     {4080, 2350},
     {4245, 2350}},
    {"Custom2:",
     {75, 2725},
     {330, 2750, 660, 195},
     {1185, 2700, 2865, 315},
     {4080, 2700},
     {4245, 2700}},
    {"Custom3:",
     {75, 3075},
     {330, 3100, 660, 195},
     {1185, 3050, 2865, 315},
     {4080, 3050},
     {4245, 3050}},
};

// Wide enough for the whole caption in this platform's dialog font.
constexpr int ChkCloseWidth = 5130;

// The buttons form a grid of two by two. Each is 2100 wide, so the first ends at 200 + 2100 =
// 2300, just before its arrow at 2314.
const Point presetPlaces[4] = {{200, 105}, {2584, 105}, {200, 435}, {2584, 435}};
const Point arrowPlaces[4] = {{2314, 105}, {4704, 105}, {2314, 435}, {4704, 435}};
// A list opens at its button's lower edge or just below it: 105 + 345 = 450 in the upper row, and
// 435 + 345 = 780 against 795 in the lower.
const Point listPlaces[4] = {{200, 450}, {2584, 450}, {200, 795}, {2584, 795}};

// Holds a widget's redrawing off for a scope, released on every way out.
class RedrawLock {
public:
    // The widget must outlive the lock. Locks on one widget must not be nested: the inner one's
    // end turns redrawing on again while the outer one still holds.
    explicit RedrawLock(QWidget* widget) : m_widget(widget) { m_widget->setUpdatesEnabled(false); }
    ~RedrawLock() { m_widget->setUpdatesEnabled(true); }
    // A copy would turn redrawing on again at its own end, before the first lock is done.
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

private:
    QWidget* m_widget;
};

} // namespace

// Runs once, from the constructor, before connectReactions. Controls in a group box are placed
// relative to that box, the others relative to the client widget.
void frmMain::createControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    const QIcon dropdown = dataIcon(QStringLiteral("dropdown.png"));
    for (int i = 0; i < 4; ++i) {
        chkServices[i] = new QPushButton(QStringLiteral("Presets"), client);
        chkServices[i]->setCheckable(true);
        chkServices[i]->setObjectName(QStringLiteral("chkServices%1").arg(i));
        setTwipsGeometry(chkServices[i], presetPlaces[i].left, presetPlaces[i].top, 2100, 345);
        // Keeps buttonCaption() in step with the text shown until Refresh_Labels puts in the
        // services' names.
        m_captions[i] = QStringLiteral("Presets");

        chkdropdown[i] = new QPushButton(client);
        chkdropdown[i]->setCheckable(true);
        chkdropdown[i]->setIcon(dropdown);
        chkdropdown[i]->setObjectName(QStringLiteral("chkdropdown%1").arg(i));
        setTwipsGeometry(chkdropdown[i], arrowPlaces[i].left, arrowPlaces[i].top, 270, 345);
    }

    fraOptions = new QGroupBox(QStringLiteral("Options"), client);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    setTwipsGeometry(fraOptions, 200, 800, 4785, 645);
    const char* optionCaptions[3] = {"Business", "Home", "Custom"};
    // The third button reaches from 2700 to 2700 + 1620 = 4320 and so runs under cboPhone, which
    // starts at 2940. The combo box is created later and therefore lies on top when it is shown.
    const Rect optionPlaces[3] = {
        {345, 270, 1230, 270}, {1575, 255, 1260, 285}, {2700, 255, 1620, 285}};
    m_options = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optOption[i] = new QRadioButton(QString::fromLatin1(optionCaptions[i]), fraOptions);
        optOption[i]->setObjectName(QStringLiteral("optOption%1").arg(i));
        setTwipsGeometry(optOption[i], optionPlaces[i].left, optionPlaces[i].top,
                         optionPlaces[i].width, optionPlaces[i].height);
        // The id equals the option's number, so checkedId() and idToggled give the value that is
        // stored for a preset.
        m_options->addButton(optOption[i], i);
    }
    // No handler is connected yet, so this check stores no option and reads no contact.
    optOption[0]->setChecked(true);
    cboPhone = new QComboBox(fraOptions);
    cboPhone->setObjectName(QStringLiteral("cboPhone"));
    cboPhone->setEditable(false);
    setTwipsGeometry(cboPhone, 2940, 225, 1785, 315);

    fraContactInformation = new QGroupBox(QStringLiteral("Contact Information:"), client);
    fraContactInformation->setObjectName(QStringLiteral("fraContactInformation"));
    setTwipsGeometry(fraContactInformation, 200, 1500, 4785, 3510);
    fraContactInformation->installEventFilter(this);
    const QPixmap pointer = dataPixmap(QStringLiteral("pointer.png"));
    const QIcon grab = dataIcon(QStringLiteral("grab.png"));
    for (int i = 0; i < SlotCount; ++i) {
        const SlotRow& row = slotRows[i];
        imgPoint[i] = new QLabel(fraContactInformation);
        imgPoint[i]->setObjectName(QStringLiteral("imgPoint%1").arg(i));
        imgPoint[i]->setPixmap(pointer);
        setTwipsGeometry(imgPoint[i], row.point.left, row.point.top, 240, 240);
        lblField[i] = new QLabel(fraContactInformation);
        lblField[i]->setObjectName(QStringLiteral("lblField%1").arg(i));
        (txtField[i] = new QLineEdit(fraContactInformation))->setMaxLength(INT_MAX); // grabs uncut
        txtField[i]->setObjectName(QStringLiteral("txtField%1").arg(i));
        setTwipsGeometry(txtField[i], row.text.left, row.text.top, row.text.width, row.text.height);
        cmdClear[i] = new QPushButton(fraContactInformation);
        cmdClear[i]->setObjectName(QStringLiteral("cmdClear%1").arg(i));
        cmdClear[i]->setToolTip(QStringLiteral("Clear"));
        // A click on Clear leaves the focus where it was, and Tab passes the button by.
        cmdClear[i]->setFocusPolicy(Qt::NoFocus);
        setTwipsGeometry(cmdClear[i], row.clear.left, row.clear.top, 100, 285);
        cmdGrab[i] = new QPushButton(fraContactInformation);
        cmdGrab[i]->setObjectName(QStringLiteral("cmdGrab%1").arg(i));
        cmdGrab[i]->setIcon(grab);
        cmdGrab[i]->setToolTip(QStringLiteral("Grab the selection from the browser"));
        setTwipsGeometry(cmdGrab[i], row.grab.left, row.grab.top, 300, 285);
        // Once the row is built: the caption names its box and buttons.
        setSlotCaption(i, QString::fromLatin1(row.caption));
    }

    chkClose = new QCheckBox(QStringLiteral("Do not close this window after the request is sent."),
                             client);
    chkClose->setObjectName(QStringLiteral("chkClose"));
    setTwipsGeometry(chkClose, 90, 5500, ChkCloseWidth, 360);
    cmdGO = new QPushButton(QStringLiteral("&GO"), client);
    cmdGO->setObjectName(QStringLiteral("cmdGO"));
    cmdGO->setDefault(true);
    // The tops of the close box and of these three buttons hold only until setLayoutGeometry moves
    // them for the service.
    setTwipsGeometry(cmdGO, 615, 5150, 1275, 325);
    cmdUpdateACT = new QPushButton(QStringLiteral("Update Contact"), client);
    cmdUpdateACT->setObjectName(QStringLiteral("cmdUpdateACT"));
    setTwipsGeometry(cmdUpdateACT, 1950, 5150, 1275, 325);
    cmdNewContact = new QPushButton(QStringLiteral("New Contact"), client);
    cmdNewContact->setObjectName(QStringLiteral("cmdNewContact"));
    setTwipsGeometry(cmdNewContact, 3285, 5150, 1275, 325);

    // The lists drop over the controls below them.
    for (int i = 0; i < 4; ++i) {
        // A sibling created later lies above the earlier ones, so the lists need this loop of
        // their own after the other controls.
        lstServices[i] = new QListWidget(client);
        lstServices[i]->setObjectName(QStringLiteral("lstServices%1").arg(i));
        setTwipsGeometry(lstServices[i], listPlaces[i].left, listPlaces[i].top, 2385, 1200);
        lstServices[i]->hide();
        lstServices[i]->installEventFilter(this);
        chkServices[i]->installEventFilter(this);
        chkdropdown[i]->installEventFilter(this);
    }
    nameControls();
}

void frmMain::Refresh_Colors()
{
    trapErrors(subIn(u"frmMain", "Refresh_Colors"), [&] {
        // Exactly 1 gives a white background; any other value gives green text on black. Each
        // box's own palette is changed, so its remaining colours stay.
        const bool standard = settingNumber(SettingKey::ColorStandard) == 1.0;
        for (QLineEdit* box : txtField) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, standard ? QColor(255, 255, 255) : QColor(0, 0, 0));
            palette.setColor(QPalette::Text,
                             standard ? QApplication::palette().color(QPalette::ButtonText)
                                      : QColor(0, 255, 0));
            box->setPalette(palette);
        }
    });
}

// Buttons 0 to 3 are the keys "1" to "4". A missing entry gives an empty name, from which the
// callers form a path whose file name is just ".isf".
QString frmMain::buttonService(int i) const
{
    return GetKeyValue(QStringLiteral("Buttons"), QString::number(i + 1), QString(), sSettingsFile);
}

void frmMain::Press_Button()
{
    trapErrors(subIn(u"frmMain", "Press_Button"), [&] {
        const qint16 i = settingInt16(SettingKey::Pressed);
        // A stored number outside 0 to 3 throws before anything has changed, so iPressedButton and
        // sServiceFile keep their values.
        if (i < 0 || i > 3)
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        if (!buttonCaption(i).isEmpty()) {
            showPresetPressed(i, true);
            cmdGO->setEnabled(true);
        } else {
            cmdGO->setEnabled(false);
        }
        // The pressed button's service becomes the current one here; the later reads of captions,
        // fields and variables all go to this file.
        sServiceFile = joinPath(sPresetsDir, buttonService(i) + QStringLiteral(".isf"));
        iPressedButton = i;
    });
}

void frmMain::Refresh_Labels()
{
    trapErrors(subIn(u"frmMain", "Refresh_Labels"), [&] {
        for (int i = 0; i < 4; ++i) {
            // Each button reads its name from its own service's file, while the custom captions
            // below come from the current service's file alone.
            const QString path = joinPath(sPresetsDir, buttonService(i) + QStringLiteral(".isf"));
            const QString name =
                GetKeyValue(ServiceKey::Section, ServiceKey::Name, QString(), path);
            // The name is cut to 22 characters after the conversion, and this cut form is also the
            // key under which the preset's option is remembered.
            setButtonCaption(i, toDisplayForm(name).left(22));
        }
        // Slots without a label of their own get a numbered one: slot 7 becomes "Custom1" and slot
        // 9 "Custom3".
        for (int i = FirstCustomSlot; i < SlotCount; ++i)
            setSlotCaption(i, GetKeyValue(ServiceKey::Section, ServiceKey::label(i),
                                          QStringLiteral("Custom%1").arg(i - 6), sServiceFile));
        // Looked up only now, because the key is the caption set in the loop above.
        const qint16 option = presetOption(buttonCaption(iPressedButton));
        if (option < 0 || option > 2)
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        // If this changes the checked button, optOption_Click runs and reads the contact, unless
        // bLoading or m_applyingPresetOption holds it back. If the button was already checked,
        // nothing fires.
        optOption[option]->setChecked(true);
    });
}

// Base 0 shows the options for an address, 1 those for a phone number with its list, and 2 hides
// them. Any other value leaves the options as they are, but the slots and the window's size are
// still brought up to date.
void frmMain::Resize_Form(qint16 base)
{
    trapErrors(subIn(u"frmMain", "Resize_Form"), [&] {
        // Held until PlaceWindow below has returned, so the controls shown, hidden and moved on
        // the way are not drawn one by one.
        RedrawLock lock(this);
        switch (base) {
        case 0:
            fraOptions->setVisible(true);
            fraOptions->setTitle(QStringLiteral("Address:"));
            cboPhone->setVisible(false);
            break;
        case 1:
            fraOptions->setVisible(true);
            fraOptions->setTitle(QStringLiteral("Phone number:"));
            cboPhone->setVisible(true);
            // Filled only while empty, so the phone the user selected survives a change of
            // service.
            if (cboPhone->count() == 0)
                Populate_cboFields(*m_act.oActFields, *cboPhone, PhoneFieldFilter, 0,
                                   QString::number(comboPhoneForList()), 0);
            break;
        case 2:
            fraOptions->setVisible(false);
            cboPhone->setVisible(false);
            break;
        default:
            break;
        }
        // Slot 6, Country, is the last fixed one. The result is the highest custom slot with a
        // nonzero field, not a count: if only slot 8 has one, slot 7 is shown as well, because the
        // layout leaves no gaps.
        int lastSlotInUse = 6;
        for (int i = FirstCustomSlot; i < SlotCount; ++i)
            if (toDouble(GetKeyValue(ServiceKey::Section, ServiceKey::field(i), QStringLiteral("0"),
                                     sServiceFile)) != 0.0)
                lastSlotInUse = i;
        // The pointer follows the slot's variable entry and not its field entry, so a slot can be
        // shown without one.
        for (int i = 0; i < SlotCount; ++i)
            imgPoint[i]->setVisible(
                !GetKeyValue(ServiceKey::Section, ServiceKey::variable(i), QString(), sServiceFile)
                     .isEmpty());
        setLayoutGeometry(lastSlotInUse, base);
        for (int i = FirstCustomSlot; i < SlotCount; ++i) {
            const bool shown = i <= lastSlotInUse;
            lblField[i]->setVisible(shown);
            txtField[i]->setVisible(shown);
            cmdClear[i]->setVisible(shown);
            cmdGrab[i]->setVisible(shown);
        }
        // Must come last, as it sizes the window by the m_layoutHeight that setLayoutGeometry has
        // just stored.
        PlaceWindow(true);
    });
}

void frmMain::setSlotCaption(int i, const QString& caption)
{
    // A caption may use its row up to the text box; one that is still too long there (a
    // custom caption is the service's own text) is drawn smaller, on two lines if need be.
    const SlotRow& row = slotRows[i];
    QLabel* label = lblField[i];
    const int left = twipsToPixels(row.label.left);
    // The room runs to one pixel before the text box. For the first row at 15 twips a pixel, that
    // is 1185 / 15 - 1 - 330 / 15 = 79 - 1 - 22 = 56 pixels.
    const int width = twipsToPixels(row.text.left) - 1 - left;
    const CaptionFit fit =
        fitCaption(caption, font(), QSize(width, twipsToPixels(row.text.height)));
    // A caption that fits unchanged keeps the row's own label place; one made smaller, wrapped or
    // cut gets the full height of the text box.
    const bool asDrawn = fit.font == font() && !fit.wrap && !fit.elided;
    label->setFont(fit.font);
    label->setWordWrap(fit.wrap);
    // The label is its box's buddy, so a "&" of the caption is shown doubled.
    label->setText(QString(fit.text).replace(u'&', QStringLiteral("&&")));
    // Only a cut caption needs the tooltip; the empty string removes one left by an earlier,
    // longer caption.
    label->setToolTip(fit.elided ? caption : QString());
    if (asDrawn)
        label->setGeometry(left, twipsToPixels(row.label.top), width,
                           twipsToPixels(row.label.height));
    else
        label->setGeometry(left, twipsToPixels(row.text.top), width,
                           twipsToPixels(row.text.height));
    // Gets the whole caption, so the names given to the slot's controls are not cut with the
    // label.
    nameSlot(i, caption);
}

// Moves only the contact frame and the controls below it; the presets and options stay where
// createControls put them.
void frmMain::setLayoutGeometry(int lastSlotInUse, qint16 base)
{
    const FormLayout layout = formLayout(base, lastSlotInUse);
    m_layoutHeight = layout.layoutHeight;
    setTwipsGeometry(fraContactInformation, 200, layout.frameTop, 4785, layout.frameHeight);
    setTwipsGeometry(chkClose, 90, layout.closeTop, ChkCloseWidth, 360);
    setTwipsGeometry(cmdGO, 615, layout.buttonsTop, 1275, 325);
    setTwipsGeometry(cmdUpdateACT, 1950, layout.buttonsTop, 1275, 325);
    setTwipsGeometry(cmdNewContact, 3285, layout.buttonsTop, 1275, 325);
}

void frmMain::PlaceWindow(bool topmost)
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    if (flags != windowFlags()) {
        // Told to the window in place: new flags on the widget would make a new native
        // window, which the window manager would place and frame anew.
        overrideWindowFlags(flags);
        // Before the native window exists there is no handle; the window is then created with the
        // flags just stored in the widget.
        if (QWindow* handle = windowHandle())
            handle->setFlags(flags);
    }
    const int width = twipsToPixels(FormWidth);
    const int height = twipsToPixels(m_layoutHeight);
    if (!testAttribute(Qt::WA_WState_Created)) {
        // A window manager gives a window that cannot be resized a frame without a grip:
        // asked for the frame, it must know that already.
        setFixedSize(width, height);
        // Called for its effect: asking for the id creates the native window, now that its size is
        // fixed.
        winId();
    }
    // The layout height is the window's outer height: the window manager's frame takes
    // its title bar and borders out of it.
    const FrameExtents frame = frameExtents(*this);
    // With an outer height of 420, a title bar of 30 and a lower border of 5, the client area gets
    // 385. The lower bound keeps a very low layout from giving a negative height.
    setClientSize(QSize(width, std::max(0, height - frame.top - frame.bottom)));
    show();
    // A window manager that cannot tell the frame in advance (KWin) tells it once it has
    // taken the window.
    if (const FrameExtents shown = frameExtents(*this); shown != frame)
        setClientSize(QSize(width, std::max(0, height - shown.top - shown.bottom)));
    // A placement into a layer puts the window at the top of it.
    raise();
}

// Sets a fixed size in both cases, since the window is sized by its layout and not by the user.
// Once the scroll area is in place, later calls go past the early return, even when the controls
// would fit again.
void frmMain::setClientSize(QSize size)
{
    auto* area = qobject_cast<QScrollArea*>(centralWidget());
    const QSize room = clientRoom(*this);
    if (!area && size.width() <= room.width() && size.height() <= room.height()) {
        setFixedSize(size);
        return;
    }
    // On a screen smaller than the layout the controls scroll under the menu bar; once
    // there they stay, and the window shows as much of them as there is room for.
    if (!area) {
        area = new QScrollArea;
        area->setObjectName(QStringLiteral("windowScrollArea"));
        area->setFrameShape(QFrame::NoFrame);
        // The client widget must be taken out first: setCentralWidget deletes the central widget
        // it replaces, and all the controls with it. The scroll area owns the client from here on.
        area->setWidget(takeCentralWidget());
        setCentralWidget(area);
    }
    // The window's client area includes the menu bar, so the controls get what is left: 398 of 420
    // under a bar 22 high.
    area->widget()->setFixedSize(size.width(), std::max(0, size.height() - menuBar()->height()));
    setFixedSize(
        scrolledSize(size, room, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)));
}

// The counterpart of moveFrameTo: a client area at (105, 130) in a frame with 5 on the left and 30
// on top gives (100, 100).
QPoint frmMain::framePosition()
{
    return outerRect(geometry(), frameExtents(*this)).topLeft();
}

void frmMain::moveFrameTo(QPoint outerTopLeft)
{
    // geometry() is the client area's, whatever the window manager knows of the frame.
    const FrameExtents frame = frameExtents(*this);
    const QPoint inside(frame.left, frame.top);
    // A place kept from a larger screen, or from one that is gone, is brought onto a
    // screen whole.
    const QRect outer = outerRect(QRect(outerTopLeft + inside, size()), frame);
    // No screen is found when the window's centre would lie outside them all; the screen the
    // window is on now is used then.
    const QScreen* onScreen = QGuiApplication::screenAt(outer.center());
    if (!onScreen)
        onScreen = screen();
    // Without any screen the place is taken as it was given.
    const QPoint place = onScreen ? keptWithin(outer, onScreen->availableGeometry()) : outerTopLeft;
    // setGeometry places the client area, so the frame's left and top are added back: an outer
    // (100, 100) becomes (105, 130) with a frame of 5 and 30.
    setGeometry(QRect(place + inside, size()));
}

void frmMain::fraContactInformation_Click()
{
    // The signal's directly connected slots run inside this call, so an error they throw is caught
    // here too.
    trapErrors(subIn(u"frmMain", "fraContactInformation_Click"), [&] {
        if (bSmartParserOn)
            emit smartParserNextLine();
    });
}
