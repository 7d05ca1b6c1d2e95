// A Wayland output's scale as the compositor applies it, from what it tells every client: the
// output's mode in device pixels, its size in logical pixels (xdg-output) and its scale rounded
// up to a whole number (wl_output). A fractional scale is told only through the logical size,
// which the compositor cuts or rounds to whole pixels, so more than one scale fits it: the one
// taken is the simplest fraction that does, as the scales people set are (1.25 = 5/4, 1.5 = 3/2).
#pragma once

// The scale for an output of deviceW by deviceH pixels (as laid out, after any rotation) shown
// as logicalW by logicalH; wholeScale where no logical size is known (0) or none fits.
double OutputScaleOf(int deviceW, int deviceH, int logicalW, int logicalH, int wholeScale);
// The device pixels a length of logical pixels covers at that scale, as compositors round it.
int DevicePixelsOf(int logical, double scale);
