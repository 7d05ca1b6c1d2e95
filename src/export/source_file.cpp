// Replaces a source file only once its new text is completely on disk, so a full disk or a
// refused write never leaves a broken file where a good one stood.
#include "export/source_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

bool LastSaveFailed = false;

namespace {

SourceWriteCall SourceWrite = ::write;

// mkstemp replaces the six X with a unique suffix.
constexpr std::string_view TempSuffix = ".XXXXXX";

char TargetPath[PATH_MAX];
char TempPath[PATH_MAX];

bool CopyPath(char* path, std::string_view first, std::string_view second) {
    if (first.size() + second.size() >= PATH_MAX) {
        return false;
    }
    char* end = std::copy(first.begin(), first.end(), path);
    end = std::copy(second.begin(), second.end(), end);
    *end = '\0';
    return true;
}

bool SaveFailed(std::string_view name, int error) {
    std::fprintf(stderr, "Could not save %.*s: %s\n", static_cast<int>(name.size()), name.data(),
                 std::strerror(error));
    LastSaveFailed = true;
    return false;
}

// The mode bits a plain create would give: 0666 less the process's umask.
mode_t CreateMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = SourceWrite(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

} // namespace

bool WriteSourceFile(std::string_view name, std::string_view text) {
    LastSaveFailed = false;
    if (name.empty()) {
        return SaveFailed(name, ENOENT);
    }
    if (!CopyPath(TargetPath, name, {}) || !CopyPath(TempPath, name, TempSuffix)) {
        return SaveFailed(name, ENAMETOOLONG);
    }

    // An existing file the user may not write stays as it is, even for root, which access()
    // would let through a read-only file.
    struct stat existing;
    mode_t mode = 0;
    if (stat(TargetPath, &existing) == 0) {
        if (access(TargetPath, W_OK) != 0) {
            return SaveFailed(name, errno);
        }
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            return SaveFailed(name, EACCES);
        }
        mode = existing.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = CreateMode();
    } else {
        return SaveFailed(name, errno);
    }

    // The temporary file sits beside the target, so the rename cannot cross file systems.
    const int fd = mkstemp(TempPath);
    if (fd < 0) {
        return SaveFailed(name, errno);
    }
    if (fchmod(fd, mode) != 0 || !WriteAll(fd, text) || fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        unlink(TempPath);
        return SaveFailed(name, error);
    }
    if (close(fd) != 0 || rename(TempPath, TargetPath) != 0) {
        const int error = errno;
        unlink(TempPath);
        return SaveFailed(name, error);
    }
    return true;
}

void SetSourceWriteCall(SourceWriteCall call) {
    SourceWrite = call != nullptr ? call : ::write;
}
