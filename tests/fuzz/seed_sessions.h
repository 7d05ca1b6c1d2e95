// The sessions the fuzzer starts from: short real uses of the editor, in the fuzz input format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SeedSession {
    std::string name;               // the corpus file's name
    std::vector<uint8_t> bytes;     // the input
    std::vector<std::string> files; // what Save leaves in the working directory, sorted
};

std::vector<SeedSession> SeedSessions();
