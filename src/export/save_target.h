// The file a Save writes: the one its name stands for once every symbolic link on the way is
// followed, as the shell's ">" follows them. A link whose file does not exist yet names the file
// to create. Nothing is opened on the way, so a FIFO or a device at the end is only looked at.
#pragma once

#include <climits>
#include <string_view>
#include <sys/stat.h>

struct SaveTarget {
    char path[PATH_MAX];      // the file itself, every link followed
    char directory[PATH_MAX]; // the directory that holds it: where its temporary file goes
    char baseName[PATH_MAX];  // its name in that directory
    bool exists;
    struct stat info; // the file's status, when it exists
};

// 0 once target describes what name stands for, or the errno of the reason it cannot. A target
// that exists may still be something other than a regular file.
int FindSaveTarget(std::string_view name, SaveTarget& target);
