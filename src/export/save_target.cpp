// Follows a Save's name through its symbolic links one name at a time, as the kernel resolves a
// path, but from directory descriptors of its own: each link is read with readlinkat from the
// directory that holds it and judged there, and each directory is entered with O_NOFOLLOW.
#include "save_target.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The kernel's own limit on links followed while resolving one path.
constexpr int MaxLinksFollowed = 40;

constexpr int DirectoryFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The part of the path still to walk, with the text of each link followed put in front.
struct PathLeft {
    char text[PATH_MAX];
    size_t length;
};

// tail, or head when it comes alone, may lie in left.text already.
bool SetPathLeft(PathLeft& left, std::string_view head, std::string_view tail) {
    const size_t length = head.size() + (tail.empty() ? 0 : 1 + tail.size());
    if (length >= sizeof left.text) {
        return false;
    }
    if (!tail.empty()) {
        std::memmove(left.text + head.size() + 1, tail.data(), tail.size());
        left.text[head.size()] = '/';
    }
    std::memmove(left.text, head.data(), head.size());
    left.length = length;
    return true;
}

// Moves the walk into directory, an open descriptor, closing the one it was in.
int Enter(SaveTarget& target, int directory) {
    if (directory < 0) {
        return errno;
    }
    if (target.directory >= 0) {
        close(target.directory);
    }
    target.directory = directory;
    return fstat(directory, &target.directoryInfo) == 0 ? 0 : errno;
}

// In a sticky directory that anyone may write, a link is followed only if the saving user or
// the directory's owner owns it: anyone else could have planted it there.
bool MayFollow(const struct stat& directory, const struct stat& link) {
    constexpr mode_t Open = S_ISVTX | S_IWOTH;
    return (directory.st_mode & Open) != Open || link.st_uid == geteuid() ||
           link.st_uid == directory.st_uid;
}

// Puts the text of the link name, in the walk's directory, in front of what is left of the path.
int FollowLink(const SaveTarget& target, const char* name, const struct stat& link, PathLeft& left,
               std::string_view tail) {
    if (!MayFollow(target.directoryInfo, link)) {
        return EACCES;
    }
    char text[PATH_MAX];
    const ssize_t length = readlinkat(target.directory, name, text, sizeof text);
    if (length < 0) {
        return errno;
    }
    // readlink cuts a text that does not fit without saying so.
    if (length >= static_cast<ssize_t>(sizeof text)) {
        return ENAMETOOLONG;
    }
    if (length == 0) {
        return ENOENT;
    }
    return SetPathLeft(left, {text, static_cast<size_t>(length)}, tail) ? 0 : ENAMETOOLONG;
}

} // namespace

int FindSaveTarget(std::string_view name, SaveTarget& target) {
    target.directory = -1;
    target.baseName[0] = '\0';
    target.exists = false;
    if (const int error = Enter(target, openat(AT_FDCWD, ".", DirectoryFlags)); error != 0) {
        return error;
    }
    PathLeft left{};
    if (!SetPathLeft(left, name, {})) {
        return ENAMETOOLONG;
    }
    int followed = 0;
    for (;;) {
        std::string_view path(left.text, left.length);
        if (path.front() == '/') {
            if (const int error = Enter(target, open("/", DirectoryFlags)); error != 0) {
                return error;
            }
            path.remove_prefix(std::min(path.find_first_not_of('/'), path.size()));
        }
        const size_t slash = std::min(path.find('/'), path.size());
        const std::string_view component = path.substr(0, slash);
        const std::string_view tail =
            path.substr(std::min(path.find_first_not_of('/', slash), path.size()));
        // A path ending in "/", "." or ".." names a directory.
        const bool last = tail.empty();
        if (last &&
            (slash != path.size() || component.empty() || component == "." || component == "..")) {
            return EISDIR;
        }
        if (component.size() >= sizeof target.baseName) {
            return ENAMETOOLONG;
        }
        char part[NAME_MAX + 1];
        *std::copy(component.begin(), component.end(), part) = '\0';
        struct stat info {};
        if (fstatat(target.directory, part, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last) {
                return errno;
            }
            std::copy(part, part + component.size() + 1, target.baseName);
            return 0;
        }
        if (S_ISLNK(info.st_mode)) {
            if (followed++ == MaxLinksFollowed) {
                return ELOOP;
            }
            if (const int error = FollowLink(target, part, info, left, tail); error != 0) {
                return error;
            }
            continue;
        }
        if (last) {
            std::copy(part, part + component.size() + 1, target.baseName);
            target.exists = true;
            target.info = info;
            return 0;
        }
        if (!S_ISDIR(info.st_mode)) {
            return ENOTDIR;
        }
        if (const int error = Enter(target, openat(target.directory, part, DirectoryFlags));
            error != 0) {
            return error;
        }
        if (!SetPathLeft(left, tail, {})) {
            return ENAMETOOLONG;
        }
    }
}

TargetChange SaveTargetChange(std::string_view name, const SaveTarget& target) {
    SaveTarget now{};
    const bool same = FindSaveTarget(name, now) == 0 &&
                      now.directoryInfo.st_dev == target.directoryInfo.st_dev &&
                      now.directoryInfo.st_ino == target.directoryInfo.st_ino &&
                      std::string_view(now.baseName) == target.baseName;
    CloseSaveTarget(now);
    if (same) {
        return TargetChange::None;
    }
    struct stat info {};
    const bool exists = fstatat(target.directory, target.baseName, &info, AT_SYMLINK_NOFOLLOW) == 0;
    const bool asExamined =
        exists == target.exists &&
        (!exists || (info.st_dev == target.info.st_dev && info.st_ino == target.info.st_ino &&
                     (info.st_mode & S_IFMT) == (target.info.st_mode & S_IFMT)));
    return asExamined ? TargetChange::DirectoryMoved : TargetChange::FileReplaced;
}

void CloseSaveTarget(SaveTarget& target) {
    if (target.directory >= 0) {
        close(target.directory);
        target.directory = -1;
    }
}
