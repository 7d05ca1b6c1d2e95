// Follows a Save's name through its symbolic links, reading each link as the kernel would: a
// relative link from the directory that holds it.
#include "save_target.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

// The kernel's own limit on links followed while resolving one path.
constexpr int MaxLinksFollowed = 40;

char LinkText[PATH_MAX];

bool CopyInto(char* to, std::string_view from) {
    if (from.size() >= PATH_MAX) {
        return false;
    }
    *std::copy(from.begin(), from.end(), to) = '\0';
    return true;
}

// Replaces path, a symbolic link, with the path its text names.
int FollowLink(char* path) {
    const ssize_t length = readlink(path, LinkText, sizeof LinkText);
    if (length < 0) {
        return errno;
    }
    // readlink cuts a text that does not fit without saying so.
    if (length >= static_cast<ssize_t>(sizeof LinkText)) {
        return ENAMETOOLONG;
    }
    if (length == 0) {
        return ENOENT;
    }
    const std::string_view link(LinkText, static_cast<size_t>(length));
    const size_t slash = std::string_view(path).rfind('/');
    if (link.front() == '/' || slash == std::string_view::npos) {
        return CopyInto(path, link) ? 0 : ENAMETOOLONG;
    }
    if (slash + 1 + link.size() >= PATH_MAX) {
        return ENAMETOOLONG;
    }
    CopyInto(path + slash + 1, link);
    return 0;
}

void SplitPath(SaveTarget& target) {
    const std::string_view path(target.path);
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        CopyInto(target.directory, ".");
        CopyInto(target.baseName, path);
        return;
    }
    CopyInto(target.directory, slash == 0 ? "/" : path.substr(0, slash));
    CopyInto(target.baseName, path.substr(slash + 1));
}

} // namespace

int FindSaveTarget(std::string_view name, SaveTarget& target) {
    target.exists = false;
    if (!CopyInto(target.path, name)) {
        return ENAMETOOLONG;
    }
    for (int followed = 0;; ++followed) {
        if (lstat(target.path, &target.info) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            break;
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.exists = true;
            break;
        }
        if (followed == MaxLinksFollowed) {
            return ELOOP;
        }
        if (const int error = FollowLink(target.path); error != 0) {
            return error;
        }
    }
    SplitPath(target);
    // A link ending in "/", "." or ".." names a directory.
    const std::string_view base(target.baseName);
    if (base.empty() || base == "." || base == "..") {
        return EISDIR;
    }
    return 0;
}
