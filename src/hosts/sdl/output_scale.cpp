#include "hosts/output_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The largest denominator tried; Wayland's fractional scales are 120ths.
constexpr int64_t LargestDenominator = 120;

// Whether device / (p / q) is a logical size the compositor may have made of device pixels at
// scale p / q: cut down (as wlroots does) or rounded, so from logical - 1/2 to below logical + 1.
bool Fits(int64_t device, int64_t logical, int64_t p, int64_t q) {
    // device * q / p in [logical - 1/2, logical + 1), in whole numbers.
    const int64_t twice = 2 * device * q;
    return twice >= (2 * logical - 1) * p && twice < (2 * logical + 2) * p;
}

} // namespace

double OutputScaleOf(int deviceW, int deviceH, int logicalW, int logicalH, int wholeScale) {
    const double whole = wholeScale > 0 ? wholeScale : 1;
    if (deviceW <= 0 || deviceH <= 0 || logicalW <= 0 || logicalH <= 0) {
        return whole;
    }
    for (int64_t q = 1; q <= LargestDenominator; ++q) {
        // The numerators near device / logical, for this denominator.
        const auto centre = static_cast<int64_t>(std::llround(double(deviceW) * q / logicalW));
        for (int64_t p = std::max<int64_t>(centre - 2, 1); p <= centre + 2; ++p) {
            if (Fits(deviceW, logicalW, p, q) && Fits(deviceH, logicalH, p, q)) {
                return double(p) / double(q);
            }
        }
    }
    return whole;
}

int DevicePixelsOf(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}
