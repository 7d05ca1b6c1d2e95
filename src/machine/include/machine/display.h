// The service layer's display half, for the kit's video calls: what the host's display can do,
// and switching the monitor between the text screen and the EGA's graphics page, which opens and
// closes the host's display and, as on the real machine, unloads the mouse driver.
#pragma once

bool DisplayCanShowGraphics();
bool DisplayHasPointingDevice();
// Shows the graphics page or the text screen; the page is cleared either way. False, with
// nothing changed, when the host's display cannot open after all.
bool SwitchDisplay(bool graphics);
