// The shape as the pointer files of today's toolkits: a Windows cursor, an Xcursor file, an X
// bitmap and its mask, a PNG for a web page's CSS cursor, and a C header for SDL_CreateCursor.
// Each is made from CellGrid and the hot spot (HotSpotSet, HotSpotCol, HotSpotRow; (0, 0) when
// none is set), and the larger sizes scale the 16 x 16 shape by a whole factor, the hot spot
// with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/xbm_mask_path.h"

enum class CursorFormat : uint8_t { Cur, Xcursor, Xbm, Png, Sdl };

struct CursorFormatInfo {
    CursorFormat format;
    std::string_view name;      // as --export takes it
    std::string_view extension; // the file's usual one, with its dot
    std::vector<int> sizes;     // the sizes it may be written at, in pixels
    std::vector<int> defaults;  // those written when none is asked for
    bool manySizes;             // one file holds several sizes
    bool keepsInvert;           // it has a pixel that inverts the screen
};

// The five formats in the order above.
const std::vector<CursorFormatInfo>& CursorFormats();
// The format of that name, or nullptr.
const CursorFormatInfo* CursorFormatNamed(std::string_view name);

// Whether any cell is Invert: a format without an inverting pixel writes those opaque black.
bool ShapeHasInvert();
// The hot spot at a size: the cell's top-left pixel, scaled.
int ScaledHotX(int size);
int ScaledHotY(int size);

// A C name from a file's base name: lower case, every character other than a letter, a digit or
// '_' turned into '_', and a '_' before a leading digit.
std::string IdentifierOf(std::string_view baseName);

// The files' bytes. sizes are among the format's own.
std::string CurFileBytes(const std::vector<int>& sizes);
std::string XcursorFileBytes(const std::vector<int>& sizes);
std::string PngFileBytes(int size);
// The bitmap (1 where the pointer is black: Black and Invert) and the mask (1 where it shows: all
// but Transp) that xsetroot -cursor and XCreatePixmapCursor take, and SDL's header.
std::string XbmFileText(std::string_view name, bool mask);
std::string SdlHeaderText(std::string_view name);

// The CSS declaration that makes the PNG at path, written at size, a web page's pointer with its
// hot spot: cursor: url("arrow.png") 14 14, auto; (the file's name without its folder).
std::string CssCursorLine(const std::string& path, int size);
// What the format loses of this shape: a sentence that the Invert cells are black when the format
// has no inverting pixel and the shape has any; empty when nothing is lost.
std::string LostInvertNote(const CursorFormatInfo& format);

// Writes the format's file or files at path with Save's safe writing; false once one fails, its
// line on standard error.
bool WriteCursorFiles(const CursorFormatInfo& format, const std::vector<int>& sizes,
                      const std::string& path);
