// The reader's fuzz checks in the normal suite: every seed is opened or refused as its name
// says and keeps the rules, and so do random bytes and seeds with random bytes written over
// them, as a fuzzer would try.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "reader_check.h"

namespace {

const std::filesystem::path SeedDir = std::filesystem::path(TESTS_SOURCE_DIR) / "reader_corpus";

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::vector<uint8_t>> Seeds() {
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(SeedDir)) {
        if (entry.path().extension() != ".md") {
            seeds.push_back(ReadBytes(entry.path()));
        }
    }
    return seeds;
}

TEST(ReaderSeeds, AreOpenedOrRefusedAsTheirNamesSay) {
    int accepts = 0;
    int rejects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SeedDir)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".md")) {
            continue;
        }
        SCOPED_TRACE(name);
        ASSERT_TRUE(name.starts_with("accept_") || name.starts_with("reject_"));
        const std::vector<uint8_t> bytes = ReadBytes(entry.path());
        bool accepted = false;
        EXPECT_EQ(CheckReaderInput(bytes.data(), bytes.size(), accepted), "");
        EXPECT_EQ(accepted, name.starts_with("accept_"));
        (accepted ? accepts : rejects) += 1;
    }
    EXPECT_GE(accepts, 5) << "the four layouts and both Fortran columns";
    EXPECT_GE(rejects, 5);
}

TEST(ReaderSeeds, RandomInputsKeepTheRules) {
    const std::vector<std::vector<uint8_t>> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    std::mt19937 random(19930401);
    int accepted = 0;
    for (int run = 0; run < 4000; ++run) {
        std::vector<uint8_t> bytes;
        if (run % 4 == 0) {
            bytes.resize(random() % 400);
            for (uint8_t& byte : bytes) {
                byte = static_cast<uint8_t>(random());
            }
        } else {
            // One to three bytes changed in a seed: mostly near misses, some still whole.
            bytes = seeds[random() % seeds.size()];
            const unsigned changes = 1 + random() % 3;
            for (unsigned i = 0; i < changes; ++i) {
                const std::string_view swaps = " \r\n\t,+&#$x0F7/;";
                bytes[random() % bytes.size()] = static_cast<uint8_t>(
                    random() % 2 == 0 ? random() : swaps[random() % swaps.size()]);
            }
        }
        SCOPED_TRACE("run " + std::to_string(run));
        bool ok = false;
        ASSERT_EQ(CheckReaderInput(bytes.data(), bytes.size(), ok), "");
        accepted += ok;
    }
    EXPECT_GT(accepted, 50) << "changed seeds that still open, such as a changed digit";
}

} // namespace
