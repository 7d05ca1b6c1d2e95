// The file that holds a Save's new text until it takes the target's place. Where the kernel
// allows it, the file has no name while it is written (O_TMPFILE), so a process killed part-way
// leaves nothing behind; it gets a name beside the target only just before the rename. Where
// that is refused, it is created under its name from the start. The name is ".NAME.EXT.XXXXXX"
// for a target NAME.EXT: a Save never writes a name that starts with a dot, so the two cannot
// meet. Either way the file is created with mode 0666 and the kernel applies the umask.
#pragma once

#include <climits>

#include "save_target.h"

struct TemporaryFile {
    int fd;     // open for writing, or -1
    bool named; // name is its name in the target's directory
    char name[NAME_MAX + 1];
};

// An empty file in the target's directory. 0, or the errno of the reason there is none.
int OpenTemporaryFile(const SaveTarget& target, TemporaryFile& file);

// Names the file if it has no name yet, closes it and renames it over the target. 0 once the
// file is the target; on failure the file is still the caller's to discard.
int PutTemporaryFileInPlace(const SaveTarget& target, TemporaryFile& file);

// Closes the file if it is open and removes its name if it has one.
void DiscardTemporaryFile(const SaveTarget& target, TemporaryFile& file);
