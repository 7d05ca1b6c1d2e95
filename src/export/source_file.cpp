// Replaces a source file only once its new text is completely on disk, so a full disk, a
// refused write or a killed process never leaves a broken file where a good one stood; where
// the old file must be rewritten in place, a failed write puts its old bytes back. Files that
// belong together are all written before any of them is replaced.
#include "export/source_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "extended_attributes.h"
#include "model/shown_text.h"
#include "save_target.h"
#include "temporary_file.h"

namespace {

// Reasons no errno says: a target that exists but is neither a file nor a directory, a directory
// on the way that was swapped for another while the new text was written, and a name that came
// to stand for another file meanwhile.
constexpr int NotRegularFile = -1;
constexpr int MovedDuringSave = -2;
constexpr int FileReplaced = -4;
// Not a failure the user sees: the new file cannot carry the old one's owner, group or
// extended attributes, so the old file is rewritten in place instead.
constexpr int CannotCarry = -3;

SourceWriteCall SourceWrite = ::write;
SourceSyncCall SourceSync = ::fsync;
SourceReopenCall SourceReopen = nullptr;

const char* Reason(int error) {
    switch (error) {
    case NotRegularFile:
        return NotARegularFile;
    case MovedDuringSave:
        return "A directory on the way was moved during the Save";
    case FileReplaced:
        return "The file was replaced during the Save";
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

// The old file's owner, group and permission bits (never setuid, setgid or sticky), before the
// text is written, so that the text is never open to more users than the old file was; or
// CannotCarry where the process may not give them all: only root may give a file away, a
// member of the old group may keep that group. A new name keeps what the kernel gave: 0666
// less the umask.
int TakeOverOwner(const SaveTarget& target, int fd) {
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
    return fchmod(fd, old.st_mode & 0777) == 0 ? 0 : errno;
}

// The old file's extended attributes, after the text is written: the write would take away a
// capability set before it.
int TakeOverAttributes(const SaveTarget& target, int fd) {
    if (!target.exists) {
        return 0;
    }
    if (const int error = CopyAttributes(target, fd); error != 0) {
        return error;
    }
    // After the ACL: the mode's group bits become its mask, which the old file's mode shows.
    return fchmod(fd, target.info.st_mode & 0777) == 0 ? 0 : errno;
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

// Whether the kernel would refuse to put a new file in the old one's place, known before a
// temporary file is made that would then have to be removed: an append-only or immutable
// directory or file (from which no name can be removed, not even by root), or another user's
// file in a sticky directory of another user's.
bool RenameRefused(const SaveTarget& target) {
#ifdef __linux__
    constexpr uint64_t Fixed = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
    struct statx directory {};
    struct statx file {};
    if ((statx(target.directory, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &directory) == 0 &&
         (directory.stx_attributes & directory.stx_attributes_mask & Fixed) != 0) ||
        (statx(target.directory, target.baseName, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &file) ==
             0 &&
         (file.stx_attributes & file.stx_attributes_mask & Fixed) != 0)) {
        return true;
    }
#endif
    const uid_t user = geteuid();
    return (target.directoryInfo.st_mode & S_ISVTX) != 0 && user != 0 &&
           target.info.st_uid != user && target.directoryInfo.st_uid != user;
}

// The old bytes the new text covers, and the old length: what a failed rewrite puts back. Only
// the bytes the write reaches are kept, however large the old file is.
struct OldBytes {
    std::vector<char> bytes;
    off_t size;
};

bool ReadStart(int fd, std::vector<char>& bytes) {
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

// The text a rewrite in place writes before it cuts the file to the text's length: padded with
// blanks to the old length where the old file is longer but within the page a write copies
// whole, so that a kill between the write and the cut leaves the new text with blanks after it,
// which reads as the new text, and not with the old file's last bytes after it.
std::string PaddedText(std::string_view text, off_t oldSize) {
    constexpr off_t OnePage = 4096;
    std::string body(text);
    if (oldSize > static_cast<off_t>(text.size()) && oldSize <= OnePage) {
        body.resize(static_cast<size_t>(oldSize), ' ');
    }
    return body;
}

// The file open at fd is the one looked at: the same file, not reached through a link (the
// open does not follow one), with the names it had then. Anything else took its name since.
int CheckSameFile(int fd, const struct stat& examined, struct stat& info) {
    if (fstat(fd, &info) != 0) {
        return errno;
    }
    if (!S_ISREG(info.st_mode)) {
        return NotRegularFile;
    }
    if (info.st_dev != examined.st_dev || info.st_ino != examined.st_ino ||
        info.st_nlink != examined.st_nlink) {
        return FileReplaced;
    }
    return 0;
}

// The new text over the old bytes in one write, then cut to its length: no new block is needed
// where the new text is not longer. The kernel copies a write within one page all or nothing,
// so a kill leaves the old text or the new one, or, between the write and the cut, the padded
// text. The old bytes it covers are read first; should the write fail part-way, they are
// written back. Should a FIFO have taken the file's place since it was
// looked at, O_NONBLOCK makes the open fail or return at once instead of waiting for a reader.
int RewriteInPlace(const SaveTarget& target, std::string_view text) {
    if (SourceReopen != nullptr) {
        SourceReopen();
    }
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = openat(target.directory, target.baseName, O_RDWR | Flags);
    const bool readable = fd >= 0;
    if (!readable && errno == EACCES) {
        fd = openat(target.directory, target.baseName, O_WRONLY | Flags);
    }
    if (fd < 0) {
        return errno == ELOOP ? FileReplaced : errno;
    }
    struct stat info {};
    int error = CheckSameFile(fd, target.info, info);
    const std::string body = PaddedText(text, info.st_size);
    OldBytes old{{}, info.st_size};
    if (error == 0 && readable) {
        old.bytes.resize(std::min(static_cast<size_t>(info.st_size), body.size()));
        error = ReadStart(fd, old.bytes) ? 0 : EIO;
    }
    std::vector<char> capability;
    bool hasCapability = false;
    // A capability the write takes away must be set again: tried first with the value it has,
    // or nothing is written.
    if (error == 0) {
        error = ReadFileCapability(fd, capability, hasCapability);
    }
    if (error == 0 && hasCapability) {
        error = SetFileCapability(fd, capability);
    }
    if (error == 0) {
        error = CheckRoom(fd, body.size());
    }
    if (error == 0) {
        error = WriteAll(fd, body);
        if (error == 0 && ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
            error = errno;
        }
        if (error != 0 && readable && lseek(fd, 0, SEEK_SET) == 0 &&
            (WriteAll(fd, {old.bytes.data(), old.bytes.size()}) != 0 ||
             ftruncate(fd, old.size) != 0)) {
            // The disk refuses even the old bytes: the failure is already being reported.
        }
    }
    if (hasCapability) {
        const int lost = SetFileCapability(fd, capability);
        error = error != 0 ? error : lost;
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

// One file of a Save on its way: its target checked, and its new text either synced in a
// temporary file beside it or, where that cannot take its place, due to be written over it.
struct PendingFile {
    SourceFileText file;
    SaveTarget target;
    TemporaryFile temporary;
    bool inPlace;
};

bool MayRewriteInPlace(const PendingFile& pending, int error) {
    return (error == EACCES || error == EPERM || error == CannotCarry) && pending.target.exists;
}

// The new text in a temporary file, owner, attributes and all, synced.
int WriteTemporary(PendingFile& pending) {
    const SaveTarget& target = pending.target;
    TemporaryFile& temporary = pending.temporary;
    int error = OpenTemporaryFile(target, temporary);
    if (error == 0) {
        error = TakeOverOwner(target, temporary.fd);
    }
    if (error == 0) {
        error = WriteAll(temporary.fd, pending.file.text);
    }
    if (error == 0) {
        error = TakeOverAttributes(target, temporary.fd);
    }
    if (error == 0) {
        error = SyncFile(temporary.fd);
    }
    if (error != 0) {
        DiscardTemporaryFile(target, temporary);
    }
    return error;
}

// The target found and checked. Where it will be replaced, what killed Saves left beside it goes
// first: before any temporary file of this Save's own is there.
int Examine(PendingFile& pending) {
    SaveTarget& target = pending.target;
    if (pending.file.name.empty()) {
        return ENOENT;
    }
    int error = FindSaveTarget(pending.file.name, target);
    if (error == 0 && target.exists) {
        error = CheckExistingTarget(target);
    }
    if (error != 0) {
        return error;
    }
    pending.inPlace = target.exists && RenameRefused(target);
    if (!pending.inPlace) {
        RemoveLeftTemporaryFiles(target);
    }
    return 0;
}

// A directory that takes no new file, or a sticky one that keeps another user's file from being
// replaced, still lets the user rewrite a file they may write; so does a new file that cannot
// carry everything the old one has.
int Prepare(PendingFile& pending) {
    if (pending.inPlace) {
        return 0;
    }
    const int error = WriteTemporary(pending);
    if (MayRewriteInPlace(pending, error)) {
        pending.inPlace = true;
        return 0;
    }
    return error;
}

// The rename goes into the directory that was checked, whatever its name leads to now; one that
// no longer stands where the name leads is not where the user saves.
int PutInPlace(PendingFile& pending) {
    const SaveTarget& target = pending.target;
    int error = 0;
    switch (SaveTargetChange(pending.file.name, target)) {
    case TargetChange::None:
        error = PutTemporaryFileInPlace(target, pending.temporary);
        break;
    case TargetChange::FileReplaced:
        error = FileReplaced;
        break;
    case TargetChange::DirectoryMoved:
        error = MovedDuringSave;
        break;
    }
    if (error != 0) {
        DiscardTemporaryFile(target, pending.temporary);
    }
    if (MayRewriteInPlace(pending, error)) {
        return RewriteInPlace(target, pending.file.text);
    }
    return error == 0 ? SyncDirectory(target) : error;
}

void Discard(PendingFile& pending) {
    DiscardTemporaryFile(pending.target, pending.temporary);
    CloseSaveTarget(pending.target);
}

} // namespace

SaveOutcome WriteSourceFiles(const std::vector<SourceFileText>& files) {
    std::vector<PendingFile> pending(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        pending[i].file = files[i];
        pending[i].target.directory = -1;
        pending[i].temporary = {-1, false, {}};
        pending[i].inPlace = false;
    }
    // Every target checked, then every new text written, before any file is replaced.
    SaveOutcome outcome{true, {}, {}};
    for (const auto step : {Examine, Prepare}) {
        for (PendingFile& one : pending) {
            if (!outcome.written) {
                break;
            }
            if (const int error = step(one); error != 0) {
                outcome = SaveFailed(one.file.name, error);
            }
        }
    }
    // Rewrites in place first: one that fails puts its old bytes back, and no other file has
    // been replaced yet. The renames, which seldom fail, come last.
    for (const bool inPlace : {true, false}) {
        for (PendingFile& one : pending) {
            if (!outcome.written || one.inPlace != inPlace) {
                continue;
            }
            const int error = inPlace ? RewriteInPlace(one.target, one.file.text) : PutInPlace(one);
            if (error != 0) {
                std::vector<std::string> written = std::move(outcome.files);
                outcome = SaveFailed(one.file.name, error);
                outcome.files = std::move(written);
            } else {
                outcome.files.emplace_back(one.file.name);
            }
        }
    }
    for (PendingFile& one : pending) {
        Discard(one);
    }
    return outcome;
}

SaveOutcome WriteSourceFile(std::string_view name, std::string_view text) {
    return WriteSourceFiles({{name, text}});
}

void SetSourceWriteCall(SourceWriteCall call) {
    SourceWrite = call != nullptr ? call : ::write;
}

void SetSourceSyncCall(SourceSyncCall call) {
    SourceSync = call != nullptr ? call : ::fsync;
}

void SetSourceReopenCall(SourceReopenCall call) {
    SourceReopen = call;
}
