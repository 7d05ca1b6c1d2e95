// A window kept up to date by redrawing only what changed shows, pixel for pixel, what drawing
// it whole would: random drawing, pointer moves and pointer shapes, presented one by one at
// window sizes whole and odd, letterboxed both ways, and at HiDPI and 4K output sizes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hosts/window_image.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/host.h"
#include "machine/presentation.h"

namespace {

struct Output {
    WindowImage image;
    std::vector<uint32_t> pixels;
};

struct IncrementalWindow {
    Output kept;  // redrawn where things changed
    Output whole; // drawn whole at every comparison
    bool drawn = false;
    bool compareEveryPresent = true;
    int presents = 0;
    int mismatches = 0;
    std::string firstMismatch;
};

IncrementalWindow Window;

void Fit(Output& output, int w, int h) {
    FitWindowImage(output.image, w, h);
    output.pixels.assign(static_cast<size_t>(w) * h, 0x12345678u);
}

void Compare(const Frame& visible) {
    DrawWholeImage(Window.whole.image, visible, Window.whole.pixels.data(),
                   Window.whole.image.outW * 4);
    for (size_t i = 0; i < Window.kept.pixels.size(); ++i) {
        if (Window.kept.pixels[i] != Window.whole.pixels[i]) {
            if (Window.mismatches++ == 0) {
                const int w = Window.kept.image.outW;
                Window.firstMismatch = "present " + std::to_string(Window.presents) +
                                       ", output pixel (" + std::to_string(i % w) + ", " +
                                       std::to_string(i / w) + ")";
            }
        }
    }
}

Frame LastVisible;

void Present(const Frame& visible, const FrameChanges& changes) {
    ++Window.presents;
    LastVisible = visible;
    const int pitch = Window.kept.image.outW * 4;
    if (!Window.drawn) {
        DrawWholeImage(Window.kept.image, visible, Window.kept.pixels.data(), pitch);
        Window.drawn = true;
    } else {
        DrawChangedImage(Window.kept.image, visible, changes, Window.kept.pixels.data(), pitch);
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

constexpr Host IncrementalHost = {Yes, Yes, Yes, Nothing, Present, Nothing, NoWait, NoMove, 0};

// One random drawing operation, pointer move, visibility change or pointer shape.
void RandomStep(std::mt19937& random) {
    auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    switch (pick(0, 9)) {
    case 0:
        SetColor(static_cast<int16_t>(pick(0, 15)));
        break;
    case 1:
        MoveTo(static_cast<int16_t>(pick(-20, 340)), static_cast<int16_t>(pick(-20, 220)));
        DrawRel(static_cast<int16_t>(pick(-80, 80)), static_cast<int16_t>(pick(-80, 80)));
        break;
    case 2: {
        const int x = pick(0, 319);
        const int y = pick(0, 199);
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
        MouseVisible(static_cast<int16_t>(pick(0, 3) != 0));
        break;
    case 7: {
        uint16_t masks[32];
        for (uint16_t& word : masks) {
            word = static_cast<uint16_t>(random());
        }
        MousePointer(masks, static_cast<int16_t>(pick(-16, 16)),
                     static_cast<int16_t>(pick(-16, 16)));
        break;
    }
    default: {
        // The host's pointer moves, a little or far, at times beyond the screen.
        HostPointerAt(pick(-30, 350), pick(-30, 230));
        int16_t x, y, buttons;
        MousePos(x, y, buttons);
        break;
    }
    }
}

struct SizeCase {
    const char* name;
    int w, h;
    int steps;
    bool compareEveryPresent;
};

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
    const unsigned seed = 19930401u + static_cast<unsigned>(c.w * 7 + c.h);
    std::mt19937 random(seed);
    for (int step = 0; step < c.steps; ++step) {
        RandomStep(random);
        PresentNow();
    }
    Compare(LastVisible);
    EXPECT_GE(Window.presents, c.steps / 2);
    EXPECT_EQ(Window.mismatches, 0) << "seed " << seed << ", first at " << Window.firstMismatch;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, IncrementalRedraw,
    testing::Values(SizeCase{"Whole320x240", 320, 240, 300, true},
                    SizeCase{"Window960x720", 960, 720, 120, true},
                    SizeCase{"Odd641x479", 641, 479, 200, true},
                    SizeCase{"BarsLeftAndRight1000x333", 1000, 333, 150, true},
                    SizeCase{"BarsAboveAndBelow333x1000", 333, 1000, 150, true},
                    SizeCase{"HiDpi1920x1440", 1920, 1440, 40, true},
                    SizeCase{"Full3840x2160", 3840, 2160, 400, false}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

} // namespace
