// The hosts' button counts to the driver's numbers.
#include "hosts/mouse_buttons.h"

int DriverButtonOf(int placeLeftMiddleRight) {
    switch (placeLeftMiddleRight) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 0;
    }
}
