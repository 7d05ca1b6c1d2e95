// Random sessions, each run batched as a desktop delivers input and as the same input made
// slowly: every one must end alike, in the shape, its history, the keyboard cell, the choices, the
// name, the files written and the screen.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "batched_and_slow.h"
#include "user_session.h"

namespace {

// 3,000 sessions in shards that run side by side.
constexpr int Shards = 20;
constexpr int SessionsPerShard = 150;
constexpr int ActionsPerSession = 24;
constexpr int DifferencesShown = 5;

class RandomSessions : public testing::TestWithParam<int> {};

TEST_P(RandomSessions, BatchedEndAsTheSameInputMadeSlowly) {
    int differing = 0;
    std::string shown;
    const int first = GetParam() * SessionsPerShard + 1;
    for (int seed = first; seed < first + SessionsPerShard; ++seed) {
        std::mt19937 generator(static_cast<unsigned>(seed));
        const Pick pick = [&generator](int bound) {
            return static_cast<int>(generator() % static_cast<unsigned>(bound));
        };
        const std::string difference =
            BatchedEndsUnlikeSlow(RandomUserSession(pick, ActionsPerSession));
        if (!difference.empty() && ++differing <= DifferencesShown) {
            shown += "seed " + std::to_string(seed) + ": " + difference + "\n";
        }
    }
    EXPECT_EQ(differing, 0) << differing << " of " << SessionsPerShard << " sessions differ:\n"
                            << shown;
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSessions, testing::Range(0, Shards));

} // namespace
