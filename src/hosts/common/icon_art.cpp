// Parsing and scaling of the icons' character art.
#include "hosts/icon_art.h"

#include "machine/palette.h"

namespace {

// Turns lines of characters into a square grid of palette indices, then into larger grids or ARGB
// pixels. ParseIconArt looks up each character with ArtCharColor, and its grid can go to
// IconArtToArgb directly or through ScaleIconArt first. The functions keep no state between calls.
constexpr int UnknownChar = -2;

} // namespace

int ArtCharColor(char ch) {
    switch (ch) {
    case '.':
        return NoColor;
    case 'K':
        return 0;
    case 'c':
        return 3;
    case 'g':
        return 7;
    case 'd':
        return 8;
    case 'r':
        return 12;
    case 'W':
        return 15;
    default:
        return UnknownChar;
    }
}

bool ParseIconArt(std::string_view text, IconArt& art, std::string& error) {
    std::vector<std::string_view> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // The carriage return goes before the empty test, so a blank CR LF line is still skipped.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && line.front() != '#') {
            rows.push_back(line);
        }
        // Without a final newline, end is text.size(), so start passes it and the loop ends.
        start = end + 1;
    }
    if (rows.empty()) {
        error = "no rows";
        return false;
    }
    const size_t size = rows.size();
    IconArt result;
    result.size = static_cast<int>(size);
    result.pixels.reserve(size * size);
    for (size_t y = 0; y < size; ++y) {
        // The row count sets the width. Row numbers in errors count only kept rows, not skipped
        // lines.
        if (rows[y].size() != size) {
            error = "row " + std::to_string(y + 1) + " has " + std::to_string(rows[y].size()) +
                    " pixels, not " + std::to_string(size);
            return false;
        }
        for (size_t x = 0; x < size; ++x) {
            const int color = ArtCharColor(rows[y][x]);
            if (color == UnknownChar) {
                error = "row " + std::to_string(y + 1) + " column " + std::to_string(x + 1) +
                        ": unknown character '" + std::string(1, rows[y][x]) + "'";
                return false;
            }
            result.pixels.push_back(color);
        }
    }
    // Assigned only here, so a failed parse leaves the caller's art untouched.
    art = std::move(result);
    return true;
}

IconArt ScaleIconArt(const IconArt& art, int factor) {
    IconArt scaled;
    scaled.size = art.size * factor;
    scaled.pixels.resize(static_cast<size_t>(scaled.size) * scaled.size);
    for (int y = 0; y < scaled.size; ++y) {
        for (int x = 0; x < scaled.size; ++x) {
            // Integer division repeats pixels: with factor 2, x = 4 and 5 both read source column
            // 2.
            scaled.pixels[y * scaled.size + x] = art.pixels[(y / factor) * art.size + x / factor];
        }
    }
    return scaled;
}

std::vector<uint32_t> IconArtToArgb(const IconArt& art) {
    std::vector<uint32_t> argb;
    argb.reserve(art.pixels.size());
    for (const int color : art.pixels) {
        // NoColor is tested first because -1 must not index the palette.
        argb.push_back(color == NoColor ? 0u : 0xFF000000u | EgaPalette[color]);
    }
    return argb;
}
