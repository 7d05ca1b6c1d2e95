// BIOS scan codes of the US keyboard, for hosts that receive characters rather than keys.
#pragma once

#include <cstdint>

constexpr uint8_t ScanEscape = 0x01;
constexpr uint8_t ScanBackspace = 0x0E;
constexpr uint8_t ScanTab = 0x0F;
constexpr uint8_t ScanEnter = 0x1C;

// The scan code of the key that types printable ASCII character ch (32 to 126), else 0.
uint8_t ScanCodeOfChar(uint8_t ch);
