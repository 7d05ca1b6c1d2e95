// The programs that really load the cursor files --export writes, each checked against the shape
// on CellGrid and its hot spot (HotSpotSet, HotSpotCol, HotSpotRow), at every size, pixel by
// pixel. On an X server of the test's own: libXcursor loads the Xcursor file and defines it on a
// window, xsetroot -cursor takes the X bitmap pair for the root window, and a program built with
// gcc against the SDL header sets it in an SDL window; each time XFixes reads the pointer image
// and hot spot back. icotool lists and extracts every image of the Windows cursor, and libpng
// reads the PNG. Failures are reported with GoogleTest's EXPECT and ASSERT.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "x_session.h"

// A pointer as XFixes shows it: its size, hot spot and 0xAARRGGBB pixels row by row.
struct PointerImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> argb;
};

// The README's arrow on CellGrid with its hot spot at cell (1, 2), saved as dir/ARROW.C for the
// command line to read.
void SaveArrowWithHotSpot(const std::string& dir);
// The shape on CellGrid at size pixels with its hot spot, as a pointer without inverting pixels
// shows it.
PointerImage ShapeAsShown(int size);
// The first pixel that differs, or the size or hot spot, as a failure message; empty when equal.
std::string Difference(const PointerImage& got, const PointerImage& want);
// Empty when the programs that load an installed theme are there (GTK 3 through Python, the
// themes the tests inherit), else the first one missing.
std::string MissingThemeConsumer();
// The root window's pointer after `xsetroot -cursor_name name` with the variables (NAME=VALUE)
// in its environment: once XFixes shows want, or, without want, once it shows another pointer
// than before; the last one read at the limit.
PointerImage PointerAfterXsetroot(const XServer& server, const std::vector<std::string>& variables,
                                  const std::string& name, const std::optional<PointerImage>& want);
// The pointer over a Chromium window of the page at url, shown at two device pixels to the CSS
// pixel, once XFixes shows want; the last one read at the limit.
PointerImage PointerOverChromium(const XServer& server, const std::string& url,
                                 const PointerImage& want, const std::string& dir);
// The pointer over a GTK 3 window whose cursor is Gdk.Cursor.new_from_name(name), run with the
// variables in dir, once XFixes shows want; the last one read at the limit.
PointerImage PointerFromGtk(const XServer& server, const std::vector<std::string>& variables,
                            const std::string& name, const PointerImage& want,
                            const std::string& dir);

// Empty when every consumer is installed, else the first one missing.
std::string MissingConsumer();

// file holds the shape at each of sizes.
void ExpectXcursorShowsTheShape(const XServer& server, const std::string& file,
                                const std::vector<int>& sizes);
void ExpectXsetrootShowsTheShape(const XServer& server, const std::string& bitmap,
                                 const std::string& mask);
// header declares NAME_data, NAME_mask, NAME_hot_x and NAME_hot_y; the program is built in dir.
void ExpectSdlShowsTheShape(const XServer& server, const std::string& header,
                            const std::string& name, const std::string& dir);
// The images are extracted into dir.
void ExpectIcotoolShowsTheShape(const std::string& file, const std::vector<int>& sizes,
                                const std::string& dir);
// The PNG's pixels only: its hot spot is in the CSS line.
void ExpectLibpngShowsTheShape(const std::string& file, int size);
