// HexWord: always four upper-case digits, leading zeros kept.
#include <gtest/gtest.h>

#include <cstdio>

#include "export/source_writers.h"

namespace {

TEST(HexWord, AgreesWithPrintfForEveryWord) {
    for (unsigned value = 0; value <= 0xFFFF; ++value) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "%04X", value);
        ASSERT_EQ(AsView(HexWord(static_cast<uint16_t>(value))), expected) << "value " << value;
    }
}

} // namespace
