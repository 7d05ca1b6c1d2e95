// The end of a command-line answer's output: the answer is the program's whole output, so one
// that did not reach its file (a full disk, a closed pipe) is a failure, as for the GNU tools.
#pragma once

#include <cstdio>

// Flushes out: 0 once all of it is there, or 1 after one line on err that says why.
int FinishAnswer(std::FILE* out, std::FILE* err);
