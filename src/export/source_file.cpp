// Replaces a source file only once its new text is completely on disk, so a full disk, a
// refused write or a killed process never leaves a broken file where a good one stood; where
// the old file must be rewritten in place, a failed write puts its old bytes back.
#include "export/source_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "extended_attributes.h"
#include "model/shown_text.h"
#include "save_target.h"
#include "temporary_file.h"

namespace {

// Reasons no errno says: a target that exists but is neither a file nor a directory, and a
// directory on the way that was swapped for another while the new text was written.
constexpr int NotRegularFile = -1;
constexpr int MovedDuringSave = -2;
// Not a failure the user sees: the new file cannot carry the old one's owner, group or
// extended attributes, so the old file is rewritten in place instead.
constexpr int CannotCarry = -3;

SourceWriteCall SourceWrite = ::write;
SourceSyncCall SourceSync = ::fsync;

const char* Reason(int error) {
    switch (error) {
    case NotRegularFile:
        return NotARegularFile;
    case MovedDuringSave:
        return "A directory on the way was moved during the Save";
    default:
        return std::strerror(error);
    }
}

SaveOutcome SaveFailed(std::string_view name, int error) {
    SaveOutcome outcome{false, "Could not save " + ShownFileName(name) + ": " + Reason(error), {}};
    std::fprintf(stderr, "%s\n", outcome.failure.c_str());
    return outcome;
}

// Only a regular file is replaced. An existing file the user may not write stays as it is,
// even for root, whom access() would let through a read-only file.
int CheckExistingTarget(const SaveTarget& target) {
    const mode_t mode = target.info.st_mode;
    if (S_ISDIR(mode)) {
        return EISDIR;
    }
    if (!S_ISREG(mode)) {
        return NotRegularFile;
    }
    if (faccessat(target.directory, target.baseName, W_OK, 0) != 0) {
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

// Gives the new file exactly the old one's extended attributes, or CannotCarry.
int CopyAttributes(const SaveTarget& target, int fd) {
    const int old =
        openat(target.directory, target.baseName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (old < 0) {
        return CannotCarry;
    }
    const bool carried = CopyExtendedAttributes(old, fd);
    close(old);
    return carried ? 0 : CannotCarry;
}

// The old file's owner, group, extended attributes and permission bits (never setuid, setgid
// or sticky), or CannotCarry where the process may not give the new file all of them: only
// root may give a file away, a member of the old group may keep that group. A new name keeps
// what the kernel gave: 0666 less the umask.
int TakeOverAttributes(const SaveTarget& target, int fd) {
    if (!target.exists) {
        return 0;
    }
    const struct stat& old = target.info;
    if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        return CannotCarry;
    }
    struct stat now {};
    if (fstat(fd, &now) != 0) {
        return errno;
    }
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        return CannotCarry;
    }
    if (const int error = CopyAttributes(target, fd); error != 0) {
        return error;
    }
    // After the ACL: the mode's group bits become its mask, which the old file's mode shows.
    return fchmod(fd, old.st_mode & 0777) == 0 ? 0 : errno;
}

// Makes the rename outlast a power cut. A directory that cannot be opened, or whose file system
// cannot sync it, is left to the file system; a failing disk is reported.
int SyncDirectory(const SaveTarget& target) {
    const int fd = openat(target.directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

int ReplaceTarget(std::string_view name, const SaveTarget& target, std::string_view text) {
    TemporaryFile temporary{};
    int error = OpenTemporaryFile(target, temporary);
    if (error != 0) {
        return error;
    }
    error = TakeOverAttributes(target, temporary.fd);
    if (error == 0) {
        error = WriteAll(temporary.fd, text);
    }
    if (error == 0) {
        error = SyncFile(temporary.fd);
    }
    // The rename goes into the directory that was checked, whatever its name leads to now; one
    // that no longer stands where the name leads is not where the user saves.
    if (error == 0 && !SaveTargetStillThere(name, target)) {
        error = MovedDuringSave;
    }
    if (error == 0) {
        error = PutTemporaryFileInPlace(target, temporary);
    }
    if (error != 0) {
        DiscardTemporaryFile(target, temporary);
        return error;
    }
    return SyncDirectory(target);
}

// Where it can be known, whether the file may hold size bytes: the file-size limit, and room
// on the disk where the file system can set blocks aside without writing them.
int CheckRoom(int fd, size_t size) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        size > limit.rlim_cur) {
        return EFBIG;
    }
#ifdef __linux__
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
#else
    (void)fd;
#endif
    return 0;
}

bool ReadWhole(int fd, std::vector<char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count =
            pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

// The new text over the old bytes, then cut to its length: no new block is needed where the
// new text is not longer. The old bytes are read first; should the write fail part-way, they
// are written back. Should a FIFO have taken the file's place since it was looked at,
// O_NONBLOCK makes the open fail or return at once instead of waiting for a reader.
int RewriteInPlace(const SaveTarget& target, std::string_view text) {
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = openat(target.directory, target.baseName, O_RDWR | Flags);
    const bool readable = fd >= 0;
    if (!readable && errno == EACCES) {
        fd = openat(target.directory, target.baseName, O_WRONLY | Flags);
    }
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    int error = fstat(fd, &info) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(info.st_mode)) {
        error = NotRegularFile;
    }
    std::vector<char> old;
    if (error == 0 && readable) {
        old.resize(static_cast<size_t>(info.st_size));
        error = ReadWhole(fd, old) ? 0 : EIO;
    }
    if (error == 0) {
        error = CheckRoom(fd, text.size());
    }
    if (error == 0) {
        error = WriteAll(fd, text);
        if (error == 0 && ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
            error = errno;
        }
        if (error != 0 && readable && lseek(fd, 0, SEEK_SET) == 0 &&
            (WriteAll(fd, {old.data(), old.size()}) != 0 ||
             ftruncate(fd, static_cast<off_t>(old.size())) != 0)) {
            // The disk refuses even the old bytes: the failure is already being reported.
        }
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

int Save(std::string_view name, SaveTarget& target, std::string_view text) {
    int error = FindSaveTarget(name, target);
    if (error == 0 && target.exists) {
        error = CheckExistingTarget(target);
    }
    if (error != 0) {
        return error;
    }
    error = ReplaceTarget(name, target, text);
    // A directory that takes no new file, or a sticky one that keeps another user's file from
    // being replaced, still lets the user rewrite a file they may write; so does a new file
    // that cannot carry everything the old one has.
    if ((error == EACCES || error == EPERM || error == CannotCarry) && target.exists) {
        error = RewriteInPlace(target, text);
    }
    return error;
}

} // namespace

SaveOutcome WriteSourceFile(std::string_view name, std::string_view text) {
    if (name.empty()) {
        return SaveFailed(name, ENOENT);
    }
    SaveTarget target{};
    const int error = Save(name, target, text);
    CloseSaveTarget(target);
    if (error != 0) {
        return SaveFailed(name, error);
    }
    return {true, {}, {std::string(name)}};
}

void SetSourceWriteCall(SourceWriteCall call) {
    SourceWrite = call != nullptr ? call : ::write;
}

void SetSourceSyncCall(SourceSyncCall call) {
    SourceSync = call != nullptr ? call : ::fsync;
}
