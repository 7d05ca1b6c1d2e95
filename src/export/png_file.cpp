// The PNG: 8-bit RGBA, not interlaced, one IDAT chunk. Its rows go through zlib twice, once all
// unfiltered and once each behind the filter that suits it best, and the smaller stream is kept:
// a scaled cursor's flat runs often compress best unfiltered, its edges better filtered.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

#include "cursor_pixels.h"
#include "export/cursor_files.h"
#include "zlib_stream.h"

namespace {

constexpr size_t BytesPerPixel = 4;
// PNG's filter types (of filter method 0) that a row is tried with besides None. Average (3) is
// left out: where the pixels to the left and above differ it guesses halfway between a cursor's
// bytes, 0 and 255, and elsewhere it guesses as Sub does, so it never costs less than Sub.
enum FilterType : uint8_t { NoFilter = 0, SubFilter = 1, UpFilter = 2, PaethFilter = 4 };
constexpr FilterType TriedFilters[] = {SubFilter, UpFilter, PaethFilter};

void PutChunk(std::string& png, std::string_view type, std::string_view data) {
    PutBig32(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    png += typed;
    PutBig32(png, Crc32(typed));
}

int PaethPredictor(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    return toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
}

// The row behind its filter type byte; above is the unfiltered row before it, zeros for the first.
std::string FilteredRow(std::string_view row, std::string_view above, FilterType filter) {
    std::string filtered(1, static_cast<char>(filter));
    for (size_t i = 0; i < row.size(); ++i) {
        const bool first = i < BytesPerPixel;
        const int left = first ? 0 : static_cast<uint8_t>(row[i - BytesPerPixel]);
        const int up = static_cast<uint8_t>(above[i]);
        const int upLeft = first ? 0 : static_cast<uint8_t>(above[i - BytesPerPixel]);
        const int predicted = filter == SubFilter     ? left
                              : filter == UpFilter    ? up
                              : filter == PaethFilter ? PaethPredictor(left, up, upLeft)
                                                      : 0;
        filtered += static_cast<char>(static_cast<uint8_t>(row[i]) - predicted);
    }
    return filtered;
}

// libpng's measure of how well a filtered row will compress: its bytes read as signed numbers,
// their magnitudes summed; the smaller the better.
int FilterCost(std::string_view filtered) {
    int cost = 0;
    for (const char ch : filtered.substr(1)) {
        cost += std::abs(static_cast<int>(static_cast<int8_t>(ch)));
    }
    return cost;
}

// Each row behind the filter type of least cost: None, or one of those tried.
std::string FilteredRows(std::string_view pixels, size_t rowBytes,
                         std::span<const FilterType> tried) {
    const std::string zeros(rowBytes, '\0');
    std::string rows;
    for (size_t start = 0; start < pixels.size(); start += rowBytes) {
        const std::string_view row = pixels.substr(start, rowBytes);
        const std::string_view above =
            start == 0 ? std::string_view(zeros) : pixels.substr(start - rowBytes, rowBytes);
        std::string best = FilteredRow(row, above, NoFilter);
        for (const FilterType filter : tried) {
            std::string candidate = FilteredRow(row, above, filter);
            if (FilterCost(candidate) < FilterCost(best)) {
                best = std::move(candidate);
            }
        }
        rows += best;
    }
    return rows;
}

// The IDAT chunk's data for the RGBA pixels of a size x size image.
std::string SmallestImageData(std::string_view pixels, int size) {
    const size_t rowBytes = static_cast<size_t>(size) * BytesPerPixel;
    std::string unfiltered = ZlibStream(FilteredRows(pixels, rowBytes, {}));
    std::string adaptive = ZlibStream(FilteredRows(pixels, rowBytes, TriedFilters));
    return std::move(adaptive.size() < unfiltered.size() ? adaptive : unfiltered);
}

} // namespace

std::string PngFileBytes(const Shape& shape, int size) {
    std::string header;
    PutBig32(header, static_cast<uint32_t>(size));
    PutBig32(header, static_cast<uint32_t>(size));
    // 8 bits, RGBA, deflate, filter method 0, no interlace.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint32_t argb = OpaqueArgb(CellAtPixel(shape, size, x, y));
            PutBig32(pixels, (argb << 8) | (argb >> 24));
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", SmallestImageData(pixels, size));
    PutChunk(png, "IEND", "");
    return png;
}
