// libFuzzer entry: each input is a stream of mouse and keyboard input for one whole editor run.
// The run happens in a private directory, removed when the fuzzer exits, since Save writes into
// the working directory; the fuzzer's own directory is entered again afterwards, as it reads and
// writes inputs relative to it. A broken rule aborts, so libFuzzer keeps the input that caused
// it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../support/scratch_directory.h"
#include "session_check.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fputs(what, stderr);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchDirectory runDirectory("fuzz-editor");
    std::string faults;
    {
        const EnteredDirectory entered(runDirectory.Path());
        if (!entered.Entered()) {
            Fail("cannot make and enter a private working directory\n");
        }
        faults = RunCheckedSession(data, size);
    }
    if (!faults.empty()) {
        Fail(faults.c_str());
    }
    return 0;
}
