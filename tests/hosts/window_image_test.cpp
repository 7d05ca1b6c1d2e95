// A window kept up to date by redrawing only what changed shows, pixel for pixel, what drawing
// it whole would: random drawing, pointer moves and pointer shapes, presented one by one at
// window sizes whole and odd, letterboxed both ways, and at HiDPI and 4K output sizes. A pointer
// that jumps costs no more output pixels than its old and its new box.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/one_entry_taken_in.h"
#include "hosts/window_image.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/host.h"
#include "machine/presentation.h"

namespace {

// Draws the same frames in two ways and compares the output buffers: one is patched with the
// changes the kit reports, the other is drawn whole. Drawing calls and pointer moves change the
// kit's picture, PresentNow hands it to the stub host's Present, and Present updates the patched
// buffer and the counters. The callbacks share the Window and LastVisible globals with the tests,
// so a test resets Window and fits both outputs before it puts the host in use. A separate test
// leaves the host aside and checks the stretch itself against exact fractions.
struct Output {
    WindowImage image;
    std::vector<uint32_t> pixels;
};

struct IncrementalWindow {
    Output kept;  // redrawn where things changed
    Output whole; // drawn whole at every comparison
    bool drawn = false;
    // When false, Present skips the comparison and the test compares once, after its last step.
    bool compareEveryPresent = true;
    int presents = 0;
    int64_t drawnPixels = 0; // output pixels redrawn by the presents after the first
    int mismatches = 0;
    std::string firstMismatch;
};

// Global because the host's callbacks are plain functions and have no other way to reach it.
IncrementalWindow Window;

// Both outputs start with the same filler, so a pixel that the whole drawing reaches and the
// patched one misses shows up as a mismatch.
void Fit(Output& output, int w, int h) {
    FitWindowImage(output.image, w, h);
    output.pixels.assign(static_cast<size_t>(w) * h, 0x12345678u);
}

// Redraws the whole output from the visible frame and counts the pixels where the kept one
// differs. A wrong pixel that stays wrong is counted again at the next comparison, so the count
// tells zero from not zero rather than how many places are wrong.
void Compare(const Frame& visible) {
    DrawWholeImage(Window.whole.image, visible, Window.whole.pixels.data(),
                   Window.whole.image.outW * 4);
    for (size_t i = 0; i < Window.kept.pixels.size(); ++i) {
        if (Window.kept.pixels[i] != Window.whole.pixels[i]) {
            // The count before the increment is 0 just once, so the text describes the earliest
            // mismatch and later ones leave it alone.
            if (Window.mismatches++ == 0) {
                const int w = Window.kept.image.outW;
                Window.firstMismatch = "present " + std::to_string(Window.presents) +
                                       ", output pixel (" + std::to_string(i % w) + ", " +
                                       std::to_string(i / w) + ")";
            }
        }
    }
}

// A copy of the last frame presented, for the comparison a test makes after its steps, when the
// frame passed to Present is out of reach.
Frame LastVisible;

// The first present has nothing to build on and draws the whole image; later ones redraw the
// changed parts and add up their area. The pitch is in bytes, four to a pixel.
void Present(const Frame& visible, const FrameChanges& changes) {
    ++Window.presents;
    LastVisible = visible;
    const int pitch = Window.kept.image.outW * 4;
    if (!Window.drawn) {
        DrawWholeImage(Window.kept.image, visible, Window.kept.pixels.data(), pitch);
        Window.drawn = true;
    } else {
        // Areas are summed rectangle by rectangle, so pixels in two overlapping rectangles count
        // twice.
        for (const OutputRect& r : DrawChangedImage(Window.kept.image, visible, changes,
                                                    Window.kept.pixels.data(), pitch)) {
            Window.drawnPixels += int64_t{r.w} * r.h;
        }
    }
    if (Window.compareEveryPresent) {
        Compare(visible);
    }
}

bool Yes() {
    return true;
}
void Nothing() {}
void NoWait(int) {}
void NoMove(int16_t, int16_t) {}

// Present is the one callback that does any work. Pointer moves come from the tests through
// HostPointerAt, not from this host.
constexpr Host IncrementalHost = {Yes,     Yes,    Yes,    Nothing, Present,
                                  Nothing, NoWait, NoMove, 0,       nullptr};

// One random drawing operation, pointer move, visibility change or pointer shape.
void RandomStep(std::mt19937& random) {
    // Both ends are included, so pick(0, 9) has ten outcomes.
    auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    // Cases 0 to 7 take one outcome each, and 8 and 9 both go to the default, so a fifth of the
    // steps move the pointer.
    switch (pick(0, 9)) {
    case 0:
        SetColor(static_cast<int16_t>(pick(0, 15)));
        break;
    case 1:
        // Starts may lie up to 20 pixels off the 320 x 200 screen, and the offset can carry the
        // end further out, so lines cut by the screen's edge are drawn too.
        MoveTo(static_cast<int16_t>(pick(-20, 340)), static_cast<int16_t>(pick(-20, 220)));
        DrawRel(static_cast<int16_t>(pick(-80, 80)), static_cast<int16_t>(pick(-80, 80)));
        break;
    case 2: {
        const int x = pick(0, 319);
        const int y = pick(0, 199);
        // The two x values come before the two y values. The far corner can reach (359, 229),
        // beyond the right and bottom edges.
        FillRect(static_cast<int16_t>(x), static_cast<int16_t>(x + pick(0, 40)),
                 static_cast<int16_t>(y), static_cast<int16_t>(y + pick(0, 30)));
        break;
    }
    case 3:
        DrawPoint(static_cast<int16_t>(pick(0, 319)), static_cast<int16_t>(pick(0, 199)));
        break;
    case 4:
        MoveTo(static_cast<int16_t>(pick(0, 319)), static_cast<int16_t>(pick(0, 199)));
        pick(0, 1) == 0 ? DrawCircle(static_cast<int16_t>(pick(0, 30)))
                        : FillCircle(static_cast<int16_t>(pick(0, 30)));
        break;
    case 5:
        MoveTo(static_cast<int16_t>(pick(0, 300)), static_cast<int16_t>(pick(7, 199)));
        DrawText("Rasterkin", static_cast<int16_t>(pick(0, 9)));
        break;
    case 6:
        // Three outcomes of four show the pointer, one hides it.
        MouseVisible(static_cast<int16_t>(pick(0, 3) != 0));
        break;
    case 7: {
        uint16_t masks[32];
        for (uint16_t& word : masks) {
            word = static_cast<uint16_t>(random());
        }
        // The hot spot may fall outside the 16 x 16 shape, which puts the box away from the
        // pointer's position.
        MousePointer(masks, static_cast<int16_t>(pick(-16, 16)),
                     static_cast<int16_t>(pick(-16, 16)));
        break;
    }
    default: {
        // The host's pointer moves, a little or far, at times beyond the screen.
        HostPointerAt(pick(-30, 350), pick(-30, 230));
        TakeInOneEntry();
        break;
    }
    }
}

// The stretch test takes the same cases but uses their sizes alone, not the steps or the flag.
struct SizeCase {
    const char* name;
    int w, h;
    int steps;
    bool compareEveryPresent;
};

// GoogleTest finds this overload by the argument's type; without it a failing case would be shown
// as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class IncrementalRedraw : public testing::TestWithParam<SizeCase> {};

TEST_P(IncrementalRedraw, ShowsWhatAWholeRedrawShows) {
    const SizeCase& c = GetParam();
    ResetKit();
    Window = IncrementalWindow{};
    Window.compareEveryPresent = c.compareEveryPresent;
    Fit(Window.kept, c.w, c.h);
    Fit(Window.whole, c.w, c.h);
    UseHost(IncrementalHost);
    SetVideoMode(EgaVideoMode);
    ASSERT_EQ(MouseInit(), 3);
    MouseVisible(1);
    // The seed depends on the size alone, so a case repeats its steps on each run: 320 x 240 adds
    // 2480 and gives 19932881.
    const unsigned seed = 19930401u + static_cast<unsigned>(c.w * 7 + c.h);
    std::mt19937 random(seed);
    for (int step = 0; step < c.steps; ++step) {
        RandomStep(random);
        PresentNow();
    }
    // For the 3840 x 2160 case this is the sole comparison, and it finds the differences that have
    // built up over the 400 steps.
    Compare(LastVisible);
    // A step such as a colour change alone need not lead to a present. Asking for half as many
    // presents as steps keeps the test from passing with hardly anything drawn.
    EXPECT_GE(Window.presents, c.steps / 2);
    EXPECT_EQ(Window.mismatches, 0) << "seed " << seed << ", first at " << Window.firstMismatch;
}

// The big size compares once because one comparison covers 8,294,400 pixels.
const SizeCase Sizes[] = {
    {"Whole320x240", 320, 240, 300, true},
    {"Window960x720", 960, 720, 120, true},
    {"Odd641x479", 641, 479, 200, true},
    {"BarsLeftAndRight1000x333", 1000, 333, 150, true},
    {"BarsAboveAndBelow333x1000", 333, 1000, 150, true},
    {"HiDpi1920x1440", 1920, 1440, 40, true},
    {"Full3840x2160", 3840, 2160, 400, false},
};

INSTANTIATE_TEST_SUITE_P(Sizes, IncrementalRedraw, testing::ValuesIn(Sizes),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so a case's name must have no spaces or dashes.
                             return info.param.name;
                         });

struct JumpCase {
    const char* name;
    int fromX, fromY, toX, toY;
};

void PrintTo(const JumpCase& c, std::ostream* os) {
    *os << c.name;
}

// The output pixels a 16x16 box of picture pixels at left, top takes part in.
int64_t BoxOutputPixels(const WindowImage& image, int left, int top) {
    // Spans include their last pixel, hence 15 here and the 1 added below. At 3840 x 2160 the
    // picture is 2880 x 2160, so a box at (40, 100) takes 144 columns and rows 1080 to 1252, which
    // are 173: 24912 pixels.
    const OutputSpan xs = OutputSpanOf(image.xTaps, left, left + 15);
    const OutputSpan ys = OutputSpanOf(image.yTaps, top, top + 15);
    return int64_t{xs.last - xs.first + 1} * (ys.last - ys.first + 1);
}

class PointerJump : public testing::TestWithParam<JumpCase> {};

TEST_P(PointerJump, RedrawsNoMoreThanTheOldAndTheNewBox) {
    const JumpCase& c = GetParam();
    ResetKit();
    Window = IncrementalWindow{};
    Fit(Window.kept, 3840, 2160);
    Fit(Window.whole, 3840, 2160);
    UseHost(IncrementalHost);
    SetVideoMode(EgaVideoMode);
    ASSERT_EQ(MouseInit(), 3);
    const uint16_t arrow[32] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F,
                                0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
    // With the hot spot at 0, 0 the shape's box starts at the pointer's position, which is what
    // the box count below takes for granted.
    MousePointer(arrow, 0, 0);
    MouseVisible(1);
    int16_t x, y, buttons;
    HostPointerAt(c.fromX, c.fromY);
    TakeInOneEntry();
    MousePos(x, y, buttons);
    PresentNow();
    // The present before this drew the pointer at its starting place; clearing the count leaves
    // the jump's own redraw to be measured.
    Window.drawnPixels = 0;
    HostPointerAt(c.toX, c.toY);
    TakeInOneEntry();
    MousePos(x, y, buttons);
    // Makes sure the move was taken in, since a pointer that stayed put would also keep within the
    // limit.
    ASSERT_EQ(x, c.toX);
    PresentNow();
    Compare(LastVisible);
    EXPECT_EQ(Window.mismatches, 0) << Window.firstMismatch;
    const int64_t boxes = BoxOutputPixels(Window.kept.image, c.fromX, c.fromY) +
                          BoxOutputPixels(Window.kept.image, c.toX, c.toY);
    EXPECT_GT(Window.drawnPixels, 0);
    // One rectangle around both places would break this limit: the diagonal jump spans 276 x 166
    // picture pixels, against two boxes of 16 x 16.
    EXPECT_LE(Window.drawnPixels, boxes);
}

// In the one-pixel jump the boxes share 15 of 16 columns, yet the limit counts both in full.
const JumpCase Jumps[] = {
    {"Sideways", 40, 100, 260, 100},
    {"SidewaysAndALittleDown", 40, 100, 260, 108},
    {"Diagonal", 20, 20, 280, 170},
    {"OnePixel", 100, 100, 101, 100},
};

INSTANTIATE_TEST_SUITE_P(Jumps, PointerJump, testing::ValuesIn(Jumps),
                         [](const testing::TestParamInfo<JumpCase>& info) {
                             return info.param.name;
                         });

// Along one axis, output pixel out of size outputs: the first and the last picture pixel of
// pictureSize it covers, by exact arithmetic.
std::pair<int, int> CoveredPixels(int out, int pictureSize, int size) {
    // Positions are counted in units of 1/size of a picture pixel, which keeps them whole. With
    // 200 rows on 720, output row 3 runs from 600 to 800 and covers picture rows 0 and 1. Row 17
    // ends at 3600, exactly on an edge, and the end - 1 keeps it in row 4 alone.
    const int64_t start = int64_t{out} * pictureSize;
    const int64_t end = start + pictureSize;
    return {static_cast<int>(start / size), static_cast<int>((end - 1) / size)};
}

int PictureColour(int x, int y) {
    // A step sideways changes the colour by 7, a step down by 3 and a diagonal one by 10 or 4,
    // none of them 0 modulo 16.
    return (x * 7 + y * 3) % 16;
}

class StretchRule : public testing::TestWithParam<SizeCase> {};

// Neighbouring picture pixels all differ, so any blend shows: an output pixel that lies inside
// one picture pixel is exactly its colour, and only one that two picture pixels share along an
// axis is a blend along that axis, weighted by the area of each.
TEST_P(StretchRule, OnlyAnOutputPixelThatTwoPicturePixelsShareIsABlend) {
    const SizeCase& c = GetParam();
    WindowImage image;
    FitWindowImage(image, c.w, c.h);
    Frame frame{};
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            frame[y * ScreenWidth + x] = static_cast<uint8_t>(PictureColour(x, y));
        }
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(c.w) * c.h);
    DrawWholeImage(image, frame, pixels.data(), c.w * 4);

    // Checks an axis tap by tap and returns how many output pixels are shared. The sizes tested do
    // not shrink the picture, so an output pixel covers two picture pixels at most.
    const auto checkAxis = [](const std::vector<StretchTap>& taps, int pictureSize) {
        int shared = 0;
        for (int out = 0; out < static_cast<int>(taps.size()); ++out) {
            const auto [first, last] =
                CoveredPixels(out, pictureSize, static_cast<int>(taps.size()));
            const StretchTap& tap = taps[static_cast<size_t>(out)];
            EXPECT_EQ(tap.first, first) << "output " << out;
            if (first == last) {
                EXPECT_EQ(tap.weight, 0) << "output " << out << " lies in picture pixel " << first;
                continue;
            }
            ++shared;
            const int64_t size = static_cast<int64_t>(taps.size());
            // The part of the output pixel that lies past the second picture pixel's start. For
            // row 3 of 720 it is 4 x 200 - 720 = 80 out of 200, a weight of 102.4, and the tap
            // must be within half of that.
            const int64_t secondShare = (int64_t{out} + 1) * pictureSize - int64_t{last} * size;
            EXPECT_EQ(tap.second, last);
            EXPECT_NEAR(tap.weight, 256.0 * static_cast<double>(secondShare) / pictureSize, 0.5)
                << "output " << out;
        }
        return shared;
    };
    const int sharedColumns = checkAxis(image.xTaps, ScreenWidth);
    const int sharedRows = checkAxis(image.yTaps, ScreenHeight);
    // The 200 rows have 199 inner edges. Those after rows 5, 10 and so on up to 195, 39 in all,
    // land on whole output rows, which leaves 160 blended ones.
    if (c.w == 960 && c.h == 720) {
        // 3.6 output rows a picture row: every fifth edge falls on an output row's edge.
        EXPECT_EQ(sharedRows, 199 - 39);
        // 960 / 320 is exactly 3, so no output column is shared.
        EXPECT_EQ(sharedColumns, 0);
    }

    // Visits the unshared pixels alone, as the weights above cover the blended ones. Coordinates
    // here count from the picture's corner, so the area's offset is added to step over the bars.
    for (int oy = 0; oy < image.area.h; ++oy) {
        const auto [top, bottom] = CoveredPixels(oy, ScreenHeight, image.area.h);
        if (top != bottom) {
            continue;
        }
        for (int ox = 0; ox < image.area.w; ++ox) {
            const auto [left, right] = CoveredPixels(ox, ScreenWidth, image.area.w);
            if (left != right) {
                continue;
            }
            const uint32_t pixel =
                pixels[static_cast<size_t>(image.area.y + oy) * c.w + image.area.x + ox];
            ASSERT_EQ(pixel, ArgbColours[PictureColour(left, top)])
                << "output pixel (" << ox << ", " << oy << ") inside picture pixel (" << left
                << ", " << top << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchRule, testing::ValuesIn(Sizes),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return info.param.name;
                         });

} // namespace
