// libFuzzer entry for the readers of saved source files and cursor files, one target that
// recognises the content as the editor does: each input is a file name line and the file's
// bytes, read without touching the file system. A broken rule aborts, so libFuzzer keeps the
// input that caused it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool accepted = false;
    const std::string faults = CheckReaderInput(data, size, accepted);
    if (!faults.empty()) {
        std::fputs(faults.c_str(), stderr);
        std::abort();
    }
    return 0;
}
