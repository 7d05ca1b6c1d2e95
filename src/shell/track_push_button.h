// The press-and-release behaviour of the four push buttons: pressed look while held, the action
// only on a release inside the same button, raised look again afterwards.
#pragma once

#include <cstdint>
#include <string_view>

// A push button as drawn: the top of its frame and its label. Every button is at x 5, 56 wide.
struct PushButton {
    int16_t top;
    std::string_view label;
};

constexpr PushButton SaveButton = {20, "Save"};
constexpr PushButton ClearButton = {35, "Clear"};
constexpr PushButton TestButton = {50, "Test"};
constexpr PushButton ExitButton = {65, "Exit"};

void TrackPushButton(const PushButton& button, void (*action)());
