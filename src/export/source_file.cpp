// Replaces a source file only once its new text is completely on disk, so a full disk, a
// refused write or a killed process never leaves a broken file where a good one stood.
#include "export/source_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/editor_state.h"
#include "save_target.h"
#include "temporary_file.h"

namespace {

SavedFileCall SavedFileHook = nullptr;

} // namespace

namespace {

// The reason for a target that exists but is neither a file nor a directory; no errno says it.
constexpr int NotRegularFile = -1;

SourceWriteCall SourceWrite = ::write;
SourceSyncCall SourceSync = ::fsync;

SaveTarget Target;
TemporaryFile Temporary;

bool SaveFailed(std::string_view name, int error) {
    const char* reason = error == NotRegularFile ? "Not a regular file" : std::strerror(error);
    std::fprintf(stderr, "Could not save %.*s: %s\n", static_cast<int>(name.size()), name.data(),
                 reason);
    LastSaveFailed = true;
    return false;
}

// Only a regular file is replaced. An existing file the user may not write stays as it is,
// even for root, whom access() would let through a read-only file.
int CheckExistingTarget() {
    const mode_t mode = Target.info.st_mode;
    if (S_ISDIR(mode)) {
        return EISDIR;
    }
    if (!S_ISREG(mode)) {
        return NotRegularFile;
    }
    if (access(Target.path, W_OK) != 0) {
        return errno;
    }
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return EACCES;
    }
    return 0;
}

int WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = SourceWrite(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            return EIO;
        }
        done += static_cast<size_t>(count);
    }
    return 0;
}

int SyncFile(int fd) {
    return SourceSync(fd) == 0 ? 0 : errno;
}

// The old file's owner, group and permission bits, as far as the process may set them: only
// root may give a file away, and a member of the old group may keep that group. Otherwise the
// group stays as the directory gave it. A new name keeps what the kernel gave: 0666 less the
// umask.
int TakeOverAttributes(int fd) {
    if (!Target.exists) {
        return 0;
    }
    const struct stat& old = Target.info;
    if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be kept: the file stays the saving user's.
    }
    return fchmod(fd, old.st_mode & 0777) == 0 ? 0 : errno;
}

// Makes the rename outlast a power cut. A directory that cannot be opened, or whose file system
// cannot sync it, is left to the file system; a failing disk is reported.
int SyncDirectory() {
    const int fd = open(Target.directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    const int error = SyncFile(fd);
    close(fd);
    if (error == EINVAL || error == EOPNOTSUPP || error == EBADF || error == EROFS) {
        return 0;
    }
    return error;
}

int ReplaceTarget(std::string_view text) {
    int error = OpenTemporaryFile(Target, Temporary);
    if (error != 0) {
        return error;
    }
    error = TakeOverAttributes(Temporary.fd);
    if (error == 0) {
        error = WriteAll(Temporary.fd, text);
    }
    if (error == 0) {
        error = SyncFile(Temporary.fd);
    }
    if (error == 0) {
        error = PutTemporaryFileInPlace(Target, Temporary);
    }
    if (error != 0) {
        DiscardTemporaryFile(Temporary);
        return error;
    }
    return SyncDirectory();
}

// The new text over the old file's own bytes, then cut to its length: no new block is needed
// where the new text is not longer. Should a FIFO have taken the file's place since it was
// looked at, O_NONBLOCK makes the open fail or return at once instead of waiting for a reader.
int RewriteInPlace(std::string_view text) {
    const int fd = open(Target.path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    int error = fstat(fd, &info) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(info.st_mode)) {
        error = NotRegularFile;
    }
    if (error == 0) {
        error = WriteAll(fd, text);
    }
    if (error == 0 && ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
        error = errno;
    }
    // The kernel drops setuid and setgid on a write only for a writer who may not keep them.
    if (error == 0 && (info.st_mode & 07000) != 0 && fchmod(fd, info.st_mode & 0777) != 0) {
        // Another user's file: what the kernel left stays.
    }
    if (error == 0) {
        error = SyncFile(fd);
    }
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

} // namespace

bool WriteSourceFile(std::string_view name, std::string_view text) {
    LastSaveFailed = false;
    if (name.empty()) {
        return SaveFailed(name, ENOENT);
    }
    int error = FindSaveTarget(name, Target);
    if (error == 0 && Target.exists) {
        error = CheckExistingTarget();
    }
    if (error != 0) {
        return SaveFailed(name, error);
    }
    error = ReplaceTarget(text);
    // A directory that takes no new file, or a sticky one that keeps another user's file from
    // being replaced, still lets the user rewrite a file they may write.
    if ((error == EACCES || error == EPERM) && Target.exists) {
        error = RewriteInPlace(text);
    }
    if (error != 0) {
        return SaveFailed(name, error);
    }
    if (SavedFileHook != nullptr) {
        SavedFileHook(name);
    }
    return true;
}

void SetSavedFileHook(SavedFileCall hook) {
    SavedFileHook = hook;
}

void SetSourceWriteCall(SourceWriteCall call) {
    SourceWrite = call != nullptr ? call : ::write;
}

void SetSourceSyncCall(SourceSyncCall call) {
    SourceSync = call != nullptr ? call : ::fsync;
}
