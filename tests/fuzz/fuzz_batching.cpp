// libFuzzer entry: each input chooses a user session and how its desktop batches it; the session
// runs batched and as the same input made slowly, and any difference between the two ends aborts,
// so libFuzzer keeps the input. Runs happen in private directories, since Save writes into the
// working directory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "batched_and_slow.h"
#include "user_session.h"

namespace {

constexpr int ActionsPerSession = 40;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t next = 0;
    // Each choice takes the next two bytes; past the end every choice is 0.
    const Pick pick = [&](int bound) {
        unsigned value = 0;
        for (int i = 0; i < 2 && next < size; ++i) {
            value = value << 8 | data[next++];
        }
        return static_cast<int>(value % static_cast<unsigned>(bound));
    };
    const std::string difference =
        BatchedEndsUnlikeSlow(RandomUserSession(pick, ActionsPerSession));
    if (!difference.empty()) {
        std::fprintf(stderr, "batched input ends unlike slow input: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
