// Opening any file the editor takes, recognised by its content rather than its name: a Windows
// cursor or icon (.cur, .ico), a Windows animated cursor (.ani), an Xcursor file, a PNG, an X
// bitmap with its mask, the SDL header the export writes, or else a saved source file, read by
// the source reader as before. A cursor file's image becomes the 16 x 16 grid (the 16-pixel
// image, a whole multiple reduced, else the nearest sampled), its hot spot the cell under the
// file's; its content has cursorFile set and no language of its own. What a cursor file could not
// give exactly is said in content.note; a file that is broken, or larger than the readers take, is
// refused with one line naming it and the reason, as a source text is. Works on bytes only, so it
// can be fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/source_reader.h"

enum class ShapeFileKind : uint8_t { Source, WindowsIcons, AnimatedCursor, Xcursor, Png, Xbm, Sdl };

// Animated Xcursor files run to megabytes; anything beyond this is refused unread.
constexpr size_t MaxShapeFileBytes = 16 * 1024 * 1024;

ShapeFileKind KindOfContent(std::string_view bytes);

// bytes are the file's, fileName its name (for the base name, the source reader's language and
// the messages), maskText an X bitmap's mask file, empty when there is none. True with content
// filled; false with the message.
bool ReadShapeBytes(std::string_view bytes, std::string_view fileName, std::string_view maskText,
                    SourceContent& content, std::string& message);
