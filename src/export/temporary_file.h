// The file that holds a Save's new text until it takes the target's place. Where the kernel
// allows it, the file has no name while it is written (O_TMPFILE), so a process killed part-way
// leaves nothing behind; a new target gets it under its own name in one step, and an old one
// only just before the rename, under a temporary name. Where unnamed files are refused, it is
// created under that name from the start. The name is ".cursor-editor-XXXXXXXX", short and
// whatever the target's name is, so that any name the file system takes can be saved; a Save
// never writes a name that starts with a dot, so the two cannot meet. While the file is ours it
// holds a lock (flock), which a killed process gives up: so a later Save in that directory
// tells what a killed one left from what a running one is writing, and removes only the
// former. Either way the file is created with mode 0666 and the kernel applies the umask.
#pragma once

#include <climits>

#include "save_target.h"

struct TemporaryFile {
    int fd;     // open for writing and locked, or -1
    bool named; // name is its name in the target's directory
    char name[NAME_MAX + 1];
};

// An empty file in the target's directory. 0, or the errno of the reason there is none.
int OpenTemporaryFile(const SaveTarget& target, TemporaryFile& file);

// Puts the file where the target is: under the target's name at once where it is new and has
// no name yet, otherwise named if need be and renamed over the target; then closes it. 0 once
// the file is the target; on failure the file is still the caller's to discard.
int PutTemporaryFileInPlace(const SaveTarget& target, TemporaryFile& file);

// Closes the file if it is open and removes its name if it has one.
void DiscardTemporaryFile(const SaveTarget& target, TemporaryFile& file);

// Removes from the target's directory each temporary file an earlier Save of this user left
// when it was killed: a regular file of ours by its name, owned by the user, with no other
// name, and not locked by a Save still under way.
void RemoveLeftTemporaryFiles(const SaveTarget& target);
