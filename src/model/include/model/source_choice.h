// What Save writes: the output language and the base of the file name.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/short_string.h"

// Codes of the output languages. They are not in the order of the radio buttons on screen.
constexpr uint8_t LanguageC = 0;
constexpr uint8_t LanguagePascal = 1;
constexpr uint8_t LanguageFortran = 2;
constexpr uint8_t LanguageBasic = 3;

// ".C", ".PAS", ".FOR" or ".BAS"; empty for any other code.
std::string_view LanguageExtension(uint8_t language);

// The longest base name the file-name field makes.
constexpr int16_t MaxNameLength = 8;
// The characters the file-name field takes: ( ) - 0-9 A-Z [ ] _ { }, which every target's file
// system takes in a name.
bool IsNameChar(uint8_t ch);
// Whether the file-name field could have made this base name: 1 to MaxNameLength of its
// characters.
bool IsFieldName(std::string_view name);
