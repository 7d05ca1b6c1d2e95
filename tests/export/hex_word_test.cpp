// HexWord: always four upper-case digits, leading zeros kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "export/source_writers.h"

namespace {

TEST(HexWord, GivesFourUpperCaseDigitsWithLeadingZeros) {
    const struct {
        uint16_t value;
        std::string digits;
    } cases[] = {{0x00A0, "00A0"}, {0x0000, "0000"}, {0xFFFF, "FFFF"}, {0xBEEF, "BEEF"},
                 {0x0001, "0001"}, {0x8000, "8000"}, {0x1234, "1234"}, {0x0F0A, "0F0A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AsView(HexWord(c.value)), c.digits) << "value " << c.value;
    }
}

TEST(HexWord, AgreesWithPrintfForEveryWord) {
    for (unsigned value = 0; value <= 0xFFFF; ++value) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "%04X", value);
        ASSERT_EQ(AsView(HexWord(static_cast<uint16_t>(value))), expected) << "value " << value;
    }
}

} // namespace
