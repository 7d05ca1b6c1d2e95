// The mouse driver's numbering of the buttons, 1 left, 2 right, 3 middle, from the hosts' own.
// Desktops and browsers both count left, middle, right; each host hands over its button's place
// in that count, from 0.
#pragma once

// The driver's number of the button at place 0 (left), 1 (middle) or 2 (right); 0 for any
// other button, which the driver does not know.
int DriverButtonOf(int placeLeftMiddleRight);
