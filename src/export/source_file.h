// Puts one writer's finished text on disk without ever destroying a good file: the text goes to
// a temporary file in the same directory, which is renamed over the target only once all of it
// is written. On any failure the temporary file is removed, the old file stays as it was, and
// one line naming the file and the system's reason goes to standard error.
#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

// True when the last writer call failed; each call sets it afresh.
extern bool LastSaveFailed;

// Writes name with exactly text as its content; false on failure.
bool WriteSourceFile(std::string_view name, std::string_view text);

// The one call that moves bytes to the file, as write(2). Tests replace it to make a write fail
// part-way; nullptr restores write(2).
using SourceWriteCall = ssize_t (*)(int fd, const void* data, size_t size);
void SetSourceWriteCall(SourceWriteCall call);
