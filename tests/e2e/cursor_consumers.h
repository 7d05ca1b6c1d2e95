// The programs that really load the cursor files --export writes, each checked against the shape
// on CellGrid and its hot spot (HotSpotSet, HotSpotCol, HotSpotRow), at every size, pixel by
// pixel. On an X server of the test's own: libXcursor loads the Xcursor file and defines it on a
// window, xsetroot -cursor takes the X bitmap pair for the root window, and a program built with
// gcc against the SDL header sets it in an SDL window; each time XFixes reads the pointer image
// and hot spot back. icotool lists and extracts every image of the Windows cursor, and libpng
// reads the PNG. Failures are reported with GoogleTest's EXPECT and ASSERT.
#pragma once

#include <string>
#include <vector>

#include "x_session.h"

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
