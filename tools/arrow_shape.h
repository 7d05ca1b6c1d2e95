// The arrow pointer that the README shows: painted by the screenshot session and saved, in the
// README's examples, as the four source files. K black, W white, '.' transparent; row by row
// from the top.
#pragma once

#include <array>
#include <string_view>

constexpr std::array<std::string_view, 16> ArrowShape = {
    "K...............", "KK..............", "KWK.............", "KWWK............",
    "KWWWK...........", "KWWWWK..........", "KWWWWWK.........", "KWWWWWWK........",
    "KWWWWWWWK.......", "KWWWWWKKKK......", "KWWKWWK.........", "KWK.KWWK........",
    "KK..KWWK........", "K....KWWK.......", ".....KWWK.......", "......KK........",
};
