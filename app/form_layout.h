#pragma once
// The main window's heights for a service type and the number of custom slots in use.

struct FormLayout {
    int layoutHeight = 0; // outer height of the window, twips
    int frameTop = 0;     // fraContactInformation
    int frameHeight = 0;
    int closeTop = 0;   // chkClose
    int buttonsTop = 0; // cmdGO, cmdUpdateACT, cmdNewContact
};

// `serviceType` 2 ("Other") moves the contact frame up; `lastSlotInUse` is 6 to 9.
FormLayout formLayout(int serviceType, int lastSlotInUse);

// The main window is always this wide (twips).
inline constexpr int FormWidth = 5310;
