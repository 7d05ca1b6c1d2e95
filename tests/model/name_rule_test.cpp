// Which characters a base name may hold and which names the file-name field can make.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "model/source_choice.h"

namespace {

// The list is written out here on its own and compared in both directions, so a character wrongly
// accepted fails just as one wrongly refused does.
TEST(NameRule, TakesExactlyTheFieldsCharacters) {
    const std::string_view taken = "()-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_{}";
    // Code 0 is expected to be refused: the view made from the literal ends before its terminating
    // null, so the search for it finds nothing.
    for (int code = 0; code < 256; ++code) {
        const bool expected = taken.find(static_cast<char>(code)) != std::string_view::npos;
        EXPECT_EQ(IsNameChar(static_cast<uint8_t>(code)), expected) << "code " << code;
    }
}

struct NameCase {
    std::string name;
    bool fieldName;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The quotes keep
// the empty name and the one with a space readable.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

class FieldName : public testing::TestWithParam<NameCase> {};

TEST_P(FieldName, IsOneToEightTakenCharacters) {
    EXPECT_EQ(IsFieldName(GetParam().name), GetParam().fieldName);
}

// Eight characters pass and nine fail, which pins the upper limit; the empty name pins the lower.
// The name with a null inside is built with its length of 3, because a plain literal would stop at
// "A", which is a valid name, and the case would test nothing.
INSTANTIATE_TEST_SUITE_P(Names, FieldName,
                         testing::Values(NameCase{"", false}, NameCase{"A", true},
                                         NameCase{"ARROW", true}, NameCase{"ABCDEFGH", true},
                                         NameCase{"ABCDEFGHI", false}, NameCase{"[]{}()-_", true},
                                         NameCase{"0123", true}, NameCase{"arrow", false},
                                         NameCase{"Arrow", false}, NameCase{"AR.ROW", false},
                                         NameCase{"AR ROW", false}, NameCase{"DIR/A", false},
                                         NameCase{std::string("A\0B", 3), false},
                                         NameCase{"A\xC9", false}));

} // namespace
