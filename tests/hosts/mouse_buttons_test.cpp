// The hosts' buttons, counted left, middle, right, become the driver's numbers.
#include <gtest/gtest.h>

#include "hosts/mouse_buttons.h"

namespace {

struct ButtonCase {
    int place;
    int driverButton;
};

TEST(MouseButtons, LeftRightMiddleAreOneTwoThreeAndOthersNone) {
    const ButtonCase cases[] = {{0, 1}, {1, 3}, {2, 2}, {3, 0}, {4, 0}, {-1, 0}};
    for (const ButtonCase& c : cases) {
        EXPECT_EQ(DriverButtonOf(c.place), c.driverButton) << c.place;
    }
}

} // namespace
