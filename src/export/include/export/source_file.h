// Puts one writer's finished text on disk as the file its name stands for, without ever
// destroying a good file: the text goes to a temporary file beside that file, which is synced
// and renamed over it only once all of it is written, and the directory is synced after the
// rename. Symbolic links are written through where the kernel would let ">" follow them (not
// another user's link in a sticky world-writable directory), and the walk and the rename go
// through directory descriptors; a directory, FIFO, socket or device is refused before anything
// is created. The new file carries the old one's owner, group, extended attributes (its ACL
// among them) and permission bits, never setuid, setgid or sticky. Where the new file cannot
// carry all of these, or the directory refuses it but the old file may be written, the old file
// is rewritten in place, after a check for room where one is possible, and a write that fails
// part-way puts the old bytes back; the file rewritten is the very one looked at, or the Save
// fails. On any failure the old file stays as it was, no temporary
// file is left, and one line naming the file and the reason goes to standard error.
#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "export/save_outcome.h"

// Writes name with exactly text as its content: written with name as its one file, or failed
// with the line standard error got.
SaveOutcome WriteSourceFile(std::string_view name, std::string_view text);

// Files that belong together, as an X bitmap and its mask: every target is checked and every
// new text written and synced before the first file is replaced, so that a target that is
// refused or a write that fails leaves all of them as they were.
struct SourceFileText {
    std::string_view name;
    std::string_view text;
};
SaveOutcome WriteSourceFiles(const std::vector<SourceFileText>& files);

// The calls that move bytes to the file and make them durable, as write(2) and fsync(2). Tests
// replace them to make a write fail or pause part-way, or to watch what is synced when; nullptr
// restores the system's call.
using SourceWriteCall = ssize_t (*)(int fd, const void* data, size_t size);
void SetSourceWriteCall(SourceWriteCall call);
using SourceSyncCall = int (*)(int fd);
void SetSourceSyncCall(SourceSyncCall call);
// Called between looking at an old file and opening it to rewrite it in place, where another
// process could put something else under its name; tests do that there. nullptr for nothing.
using SourceReopenCall = void (*)();
void SetSourceReopenCall(SourceReopenCall call);
