// The shape as the pointer files of today's toolkits: a Windows cursor, an Xcursor file, an X
// bitmap and its mask, a PNG for a web page's CSS cursor, a C header for SDL_CreateCursor, and a
// cursor theme in a tar archive (cursor_theme.h).
// Each is made from the shape it is handed, its cells and its hot spot ((0, 0) when none is set),
// and the larger sizes scale the 16 x 16 shape by a whole factor, the hot spot with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/save_outcome.h"
#include "model/shape.h"
#include "model/xbm_mask_path.h"

enum class CursorFormat : uint8_t { Cur, Xcursor, Xbm, Png, Sdl, Theme };

struct CursorFormatInfo {
    CursorFormat format;
    std::string_view name;      // as --export takes it
    std::string_view extension; // the file's usual one, with its dot
    std::vector<int> sizes;     // the sizes it may be written at, in pixels
    std::vector<int> defaults;  // those written when none is asked for
    bool manySizes;             // one file holds several sizes
    bool doubled;               // a size may come with its double, written as a second file
    bool keepsInvert;           // it has a pixel that inverts the screen
};

// The six formats in the order above.
const std::vector<CursorFormatInfo>& CursorFormats();
// The format of that name, or nullptr.
const CursorFormatInfo* CursorFormatNamed(std::string_view name);

// Whether any cell is Invert: a format without an inverting pixel writes those opaque black.
bool ShapeHasInvert(const Shape& shape);
// The hot spot at a size: the cell's top-left pixel, scaled.
int ScaledHotX(const Shape& shape, int size);
int ScaledHotY(const Shape& shape, int size);

// A C name from a file's base name that is none C keeps for itself: its ASCII letters in lower
// case and its digits, each run of other bytes between them one '_' ("Hand Pointer" gives
// hand_pointer, "x--1" x_1), runs at either end dropped; "cursor_" before a name that began with
// anything but a letter ("9lives" gives cursor_9lives, "ärger" cursor_rger), and "cursor" for one
// with no letter or digit at all.
std::string IdentifierOf(std::string_view baseName);

// The files' bytes. sizes are among the format's own.
std::string CurFileBytes(const Shape& shape, const std::vector<int>& sizes);
// sizes are the Xcursor entries' nominal sizes, in any order.
std::string XcursorFileBytes(const Shape& shape, std::vector<int> sizes);
// The pixels of the Xcursor image at a nominal size: the smallest whole scaling of the 16 x 16
// grid not smaller than it (a nominal 24 carries the 32-pixel image), so every cell stays square.
int XcursorImagePixels(int nominal);
std::string PngFileBytes(const Shape& shape, int size);
// The bitmap (1 where the pointer is black: Black and Invert) and the mask (1 where it shows: all
// but Transp) that xsetroot -cursor and XCreatePixmapCursor take, and SDL's header.
std::string XbmFileText(const Shape& shape, std::string_view name, bool mask);
std::string SdlHeaderText(const Shape& shape, std::string_view name);

// The CSS that makes the PNG at path, written at sizes (one, or one and its double beside it as
// DoubledPngPath), a web page's pointer with its hot spot, on one line: with one size
// cursor: url("arrow.png") 14 14, auto; and with two that declaration, for browsers without
// image-set(), then cursor: image-set(url("arrow.png") 1x, url("arrow@2x.png") 2x) 14 14, auto;
// The file's name is without its folder, percent-encoded where CSS or a URL would misread it.
std::string CssCursorLine(const Shape& shape, const std::string& path,
                          const std::vector<int>& sizes);
// A file's name as a relative URL: space, #, ?, %, \, quotes, control characters and every byte
// outside ASCII percent-encoded as UTF-8 bytes, the rest kept.
std::string UrlOfFileName(std::string_view name);
// What the format loses of this shape: a sentence that the Invert cells are black when the format
// has no inverting pixel and the shape has any; empty when nothing is lost.
std::string LostInvertNote(const Shape& shape, const CursorFormatInfo& format);

// The name of a PNG's double-size file beside it: "arrow.png" gives "arrow@2x.png".
std::string DoubledPngPath(const std::string& path);
// The files WriteCursorFiles writes for the format at path and sizes, path first: an XBM's mask
// and a PNG's double beside it.
std::vector<std::string> CursorFilePaths(const std::string& path, const CursorFormatInfo& format,
                                         const std::vector<int>& sizes);
// Writes the shape as the format's file or files at path with Save's safe writing; an XBM's
// bitmap and mask, and a PNG and its double, are both replaced or, when either cannot be,
// neither. The failing file's line also goes to standard error.
SaveOutcome WriteCursorFiles(const Shape& shape, const std::string& path,
                             const CursorFormatInfo& format, const std::vector<int>& sizes);
