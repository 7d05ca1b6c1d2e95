// Text from outside as a message shows it: every control escaped, every other character kept.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/shown_text.h"

namespace {

// The first field becomes part of the test's name, so it must be unique and hold only letters and
// digits; the other two are the input and the expected output.
struct ShownCase {
    std::string name;
    std::string fileName;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

// C2 80 to C2 9F are the UTF-8 forms of the controls 80 to 9F, so both bytes are escaped, while C2
// A0 is kept. A 9B that properly continues E2 82 stays; after a lone E2 it is escaped. Some
// literals are split because a hex escape would swallow the digits 31 that follow.
const ShownCase ShownCases[] = {
    {"Printable", "my arrow (2).c", "my arrow (2).c"},
    {"C0AndDelete", "a\x1B]0;x\x07\x7F", "a\\x1B]0;x\\x07\\x7F"},
    {"EightBitCsi",
     "a\x9B"
     "31m.c",
     "a\\x9B31m.c"},
    {"EveryEightBitC1", "\x80\x9F", "\\x80\\x9F"},
    {"Utf8Csi",
     "a\xC2\x9B"
     "31m.c",
     "a\\xC2\\x9B31m.c"},
    {"Utf8FirstAndLastC1", "\xC2\x80\xC2\x9F", "\\xC2\\x80\\xC2\\x9F"},
    {"Utf8NoBreakSpaceAndLetters", "\xC2\xA0\xC3\xA9\xC4\x80\xE2\x82\xAC\xF0\x9F\x90\x81",
     "\xC2\xA0\xC3\xA9\xC4\x80\xE2\x82\xAC\xF0\x9F\x90\x81"},
    {"Latin1Letter", "caf\xE9.c", "caf\xE9.c"},
    {"CutSequenceBeforeAControl", "\xE2\x9B", "\xE2\\x9B"},
    {"ThreeBytesEndingLikeAControl", "\xE2\x82\x9B", "\xE2\x82\x9B"},
    {"OverlongC1", "\xC1\x9B", "\xC1\\x9B"},
    {"LeadAtTheEnd", "a\xC2", "a\xC2"},
};

class ShownFileNameTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownFileNameTest, EscapesEveryControlAndNothingElse) {
    EXPECT_EQ(ShownFileName(GetParam().fileName), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Names, ShownFileNameTest, testing::ValuesIn(ShownCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
