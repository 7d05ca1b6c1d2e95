// The file a Save writes: the one its name stands for once every symbolic link on the way is
// followed, as the shell's ">" follows them, and only where the kernel's guard against links
// planted by other users lets ">" follow them, whatever that guard is set to: in a directory
// that is sticky and world-writable, only a link owned by the saving user or by the
// directory's owner is followed. A link whose file does not exist yet names the file to create.
// The walk holds each directory it passes through by a descriptor opened without following a
// link, so the file is found, made and replaced in the very directory that was checked, even
// if a name on the way is swapped for a link meanwhile. Nothing is opened at the end, so a FIFO
// or a device there is only looked at.
#pragma once

#include <climits>
#include <string_view>
#include <sys/stat.h>

struct SaveTarget {
    int directory; // the directory that holds the file (O_PATH), or -1
    struct stat directoryInfo;
    char baseName[NAME_MAX + 1]; // the file's name in that directory
    bool exists;
    struct stat info; // the file's status, when it exists
};

// 0 once target describes what name stands for, or the errno of the reason it cannot; either
// way the caller closes it with CloseSaveTarget. A target that exists may still be something
// other than a regular file.
int FindSaveTarget(std::string_view name, SaveTarget& target);

enum class TargetChange { None, FileReplaced, DirectoryMoved };

// Whether name still leads to the same directory and name as target did; where not, whether
// the name itself now stands for something else in that directory (a link or another file put
// in its place) or a directory on the way was moved.
TargetChange SaveTargetChange(std::string_view name, const SaveTarget& target);

void CloseSaveTarget(SaveTarget& target);
