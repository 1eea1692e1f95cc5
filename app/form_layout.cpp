#include "app/form_layout.h"

FormLayout formLayout(int serviceType, int lastSlotInUse)
{
    const bool other = serviceType == 2;
    const int base = other ? 6050 : 6650;
    const int hidden = 9 - lastSlotInUse;
    FormLayout layout;
    layout.frameTop = other ? 840 : 1500;
    layout.layoutHeight = base - 360 * hidden;
    layout.frameHeight = 3510 - 360 * hidden;
    layout.closeTop = base - 1150 - 360 * hidden;
    layout.buttonsTop = base - 1500 - 360 * hidden;
    return layout;
}
