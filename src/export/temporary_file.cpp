// Temporary files beside a Save's target: unnamed through O_TMPFILE and linked by their
// /proc/self/fd entry, which needs no privilege, or named with O_CREAT | O_EXCL under a name
// picked here; a name already taken is simply picked again.
#include "temporary_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int NameAttempts = 100;
constexpr std::string_view NamePrefix = ".cursor-editor-";
constexpr std::string_view NameChars =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr size_t SuffixLength = 8;

uint64_t NameState = 0;

// A splitmix64 sequence seeded from the clock, with the process id mixed in, so that two
// editors saving into one directory at once seldom pick the same name.
uint64_t NextRandom() {
    if (NameState == 0) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        NameState = (static_cast<uint64_t>(now.tv_sec) << 30) ^ static_cast<uint64_t>(now.tv_nsec);
    }
    NameState += 0x9E3779B97F4A7C15u;
    uint64_t z = NameState ^ (static_cast<uint64_t>(getpid()) << 40);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

void PickName(char* name) {
    char* end = std::copy(NamePrefix.begin(), NamePrefix.end(), name);
    uint64_t bits = NextRandom();
    for (size_t i = 0; i < SuffixLength; ++i) {
        *end++ = NameChars[bits % NameChars.size()];
        bits /= NameChars.size();
    }
    *end = '\0';
}

bool IsTemporaryName(std::string_view name) {
    return name.size() == NamePrefix.size() + SuffixLength && name.starts_with(NamePrefix) &&
           name.find_first_not_of(NameChars, NamePrefix.size()) == std::string_view::npos;
}

// The lock a Save holds while the file is its own. Never waited for: a file someone else holds
// is theirs.
bool Lock(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

int OpenNamed(const SaveTarget& target, TemporaryFile& file) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        PickName(file.name);
        file.fd = openat(target.directory, file.name,
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file.fd < 0 && errno != EEXIST) {
            return errno;
        }
        if (file.fd < 0) {
            continue;
        }
        // Between the open and the lock, a Save clearing up could have taken the new file for
        // a killed one's and removed it: then it has no name and another is picked.
        struct stat info {};
        if (Lock(file.fd) && fstat(file.fd, &info) == 0 && info.st_nlink > 0) {
            file.named = true;
            return 0;
        }
        close(file.fd);
        file.fd = -1;
    }
    return EEXIST;
}

// An unnamed file can only be linked through /proc without privilege, so it is used only
// where /proc is there.
bool CanLinkUnnamed() {
    return access("/proc/self/fd", X_OK) == 0;
}

int LinkUnnamed(const SaveTarget& target, TemporaryFile& file, const char* name) {
    char fdPath[32];
    std::snprintf(fdPath, sizeof fdPath, "/proc/self/fd/%d", file.fd);
    return linkat(AT_FDCWD, fdPath, target.directory, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int NameUnnamed(const SaveTarget& target, TemporaryFile& file) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        PickName(file.name);
        const int error = LinkUnnamed(target, file, file.name);
        if (error == 0) {
            file.named = true;
        }
        if (error != EEXIST) {
            return error;
        }
    }
    return EEXIST;
}

void Close(TemporaryFile& file) {
    if (file.fd >= 0) {
        close(file.fd);
        file.fd = -1;
    }
}

// One name in the directory: removed when it is a temporary file that nobody holds.
void RemoveIfLeft(int directory, const char* name) {
    struct stat seen {};
    if (!IsTemporaryName(name) || fstatat(directory, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(seen.st_mode) || seen.st_uid != geteuid() || seen.st_nlink != 1) {
        return;
    }
    const int fd = openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat held {};
    if (fstat(fd, &held) == 0 && held.st_dev == seen.st_dev && held.st_ino == seen.st_ino &&
        held.st_nlink == 1 && Lock(fd)) {
        unlinkat(directory, name, 0);
    }
    close(fd);
}

} // namespace

int OpenTemporaryFile(const SaveTarget& target, TemporaryFile& file) {
    file.fd = -1;
    file.named = false;
    file.name[0] = '\0';
#ifdef O_TMPFILE
    // Some file systems refuse unnamed files; the named kind works everywhere.
    if (CanLinkUnnamed()) {
        file.fd = openat(target.directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file.fd >= 0) {
            Lock(file.fd);
            return 0;
        }
    }
#endif
    return OpenNamed(target, file);
}

int PutTemporaryFileInPlace(const SaveTarget& target, TemporaryFile& file) {
    if (!file.named && !target.exists) {
        // No moment with a second name: a kill leaves the new file whole or nothing.
        const int error = LinkUnnamed(target, file, target.baseName);
        if (error == 0) {
            Close(file);
        }
        return error;
    }
    if (!file.named) {
        if (const int error = NameUnnamed(target, file); error != 0) {
            return error;
        }
    }
    // Renamed while still open and locked, so that no Save clearing up takes it for left.
    if (renameat(target.directory, file.name, target.directory, target.baseName) != 0) {
        return errno;
    }
    file.named = false;
    Close(file);
    return 0;
}

void DiscardTemporaryFile(const SaveTarget& target, TemporaryFile& file) {
    if (file.named) {
        unlinkat(target.directory, file.name, 0);
        file.named = false;
    }
    Close(file);
}

void RemoveLeftTemporaryFiles(const SaveTarget& target) {
    const int fd = openat(target.directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    DIR* directory = fdopendir(fd);
    if (directory == nullptr) {
        close(fd);
        return;
    }
    while (const dirent* entry = readdir(directory)) {
        RemoveIfLeft(fd, entry->d_name);
    }
    closedir(directory);
}
