// Temporary files beside a Save's target: unnamed through O_TMPFILE and linked by their
// /proc/self/fd entry, which needs no privilege, or named with O_CREAT | O_EXCL under a name
// picked here; a name already taken is simply picked again.
#include "temporary_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int NameAttempts = 100;
constexpr std::string_view NameChars =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int SuffixLength = 6;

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

// ".NAME.EXT.XXXXXX"; false when it does not fit.
bool PickName(const SaveTarget& target, char* name) {
    const std::string_view base(target.baseName);
    if (1 + base.size() + 1 + SuffixLength > NAME_MAX) {
        return false;
    }
    char* end = name;
    *end++ = '.';
    end = std::copy(base.begin(), base.end(), end);
    *end++ = '.';
    uint64_t bits = NextRandom();
    for (int i = 0; i < SuffixLength; ++i) {
        *end++ = NameChars[bits % NameChars.size()];
        bits /= NameChars.size();
    }
    *end = '\0';
    return true;
}

int OpenNamed(const SaveTarget& target, TemporaryFile& file) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        if (!PickName(target, file.name)) {
            return ENAMETOOLONG;
        }
        file.fd = openat(target.directory, file.name,
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file.fd >= 0) {
            file.named = true;
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

// An unnamed file can only be linked through /proc without privilege, so it is used only
// where /proc is there.
bool CanLinkUnnamed() {
    return access("/proc/self/fd", X_OK) == 0;
}

int LinkUnnamed(const SaveTarget& target, TemporaryFile& file) {
    char fdPath[32];
    std::snprintf(fdPath, sizeof fdPath, "/proc/self/fd/%d", file.fd);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        if (!PickName(target, file.name)) {
            return ENAMETOOLONG;
        }
        if (linkat(AT_FDCWD, fdPath, target.directory, file.name, AT_SYMLINK_FOLLOW) == 0) {
            file.named = true;
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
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
            return 0;
        }
    }
#endif
    return OpenNamed(target, file);
}

int PutTemporaryFileInPlace(const SaveTarget& target, TemporaryFile& file) {
    if (!file.named) {
        if (const int error = LinkUnnamed(target, file); error != 0) {
            return error;
        }
    }
    const int fd = file.fd;
    file.fd = -1;
    if (close(fd) != 0 ||
        renameat(target.directory, file.name, target.directory, target.baseName) != 0) {
        return errno;
    }
    file.named = false;
    return 0;
}

void DiscardTemporaryFile(const SaveTarget& target, TemporaryFile& file) {
    if (file.fd >= 0) {
        close(file.fd);
        file.fd = -1;
    }
    if (file.named) {
        unlinkat(target.directory, file.name, 0);
        file.named = false;
    }
}
