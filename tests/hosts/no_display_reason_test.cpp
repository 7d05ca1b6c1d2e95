// The window host's explanation when no window opens names what the user can change: the
// display variables, or the SDL_VIDEODRIVER they set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/no_display_reason.h"

namespace {

// Each case describes an environment without a window and the phrases its explanation must and
// must not hold. The one parameterised test passes the first part to NoDisplayReason and searches
// the returned text for the second, so a new situation needs only a new row in the table.
struct ReasonCase {
    const char* name;
    // Filled by position: the X display, the Wayland display, then the SDL_VIDEODRIVER value. Null
    // stands for a variable that is not set.
    DisplayEnvironment environment;
    const char* noWindowDriver;
    // Empty when SDL gave no message; the XDisplayOutOfReach case then expects no "SDL:" part in
    // the text.
    const char* sdlError;
    std::vector<std::string> mentions;
    // Catches a text that names the right cause but adds a wrong one, which the mentions alone
    // would let through.
    std::vector<std::string> leavesOut;
};

// GoogleTest finds this through the namespace of ReasonCase; without it a failing case would be
// shown as raw bytes.
void PrintTo(const ReasonCase& reason, std::ostream* out) {
    *out << reason.name;
}

class NoDisplayReasonTest : public testing::TestWithParam<ReasonCase> {};

TEST_P(NoDisplayReasonTest, NamesTheCause) {
    const ReasonCase& reason = GetParam();
    const std::string text =
        NoDisplayReason(reason.environment, reason.noWindowDriver, reason.sdlError);
    // The explanation has to stay on one line, whatever the SDL message adds to it.
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    for (const std::string& part : reason.mentions) {
        EXPECT_NE(text.find(part), std::string::npos) << "lacks \"" << part << "\": " << text;
    }
    for (const std::string& part : reason.leavesOut) {
        EXPECT_EQ(text.find(part), std::string::npos) << "has \"" << part << "\": " << text;
    }
}

// A chosen driver outranks the displays: with ":0" and "dummy" both set, the text must blame
// SDL_VIDEODRIVER and not call the display out of reach. The names become parts of test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplayReasonTest,
    testing::Values(ReasonCase{"NothingSet",
                               {nullptr, nullptr, nullptr},
                               "offscreen",
                               "",
                               {"DISPLAY is not set", "WAYLAND_DISPLAY"},
                               {"cannot be reached", "offscreen"}},
                    ReasonCase{"XDisplayOutOfReach",
                               {":77", nullptr, nullptr},
                               "offscreen",
                               "",
                               {"\":77\"", "DISPLAY", "cannot be reached"},
                               {"Wayland", "not set", "SDL:"}},
                    ReasonCase{"WaylandOutOfReach",
                               {nullptr, "wayland-9", nullptr},
                               nullptr,
                               "No available video device",
                               {"\"wayland-9\"", "WAYLAND_DISPLAY", "cannot be reached",
                                "(SDL: No available video device)"},
                               {"X display", "not set"}},
                    ReasonCase{"BothOutOfReach",
                               {":0", "wayland-0", nullptr},
                               "offscreen",
                               "",
                               {"\":0\"", "\"wayland-0\"", "cannot be reached"},
                               {"not set"}},
                    ReasonCase{"DriverThatShowsNothingChosen",
                               {":0", nullptr, "dummy"},
                               "dummy",
                               "",
                               {"SDL_VIDEODRIVER=dummy", "\"dummy\""},
                               {"cannot be reached", "not set"}},
                    ReasonCase{"UnknownDriverChosen",
                               {":0", nullptr, "bogus"},
                               nullptr,
                               "bogus not available",
                               {"SDL_VIDEODRIVER=bogus", "bogus not available"},
                               {"cannot be reached"}}),
    [](const testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

} // namespace
