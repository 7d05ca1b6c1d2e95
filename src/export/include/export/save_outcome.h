// What one Save or one cursor-file export did, as the writer returns it: every file written whole
// and in place, or the line that says which file failed and why.
#pragma once

#include <string>
#include <vector>

struct SaveOutcome {
    bool written; // every file is whole in place
    // "Could not save NAME: REASON", as standard error got it; empty once written, and empty for a
    // language code that has no layout, where nothing was tried.
    std::string failure;
    // The names written whole, in the order written: a failure part-way keeps the earlier ones.
    std::vector<std::string> files;
};
