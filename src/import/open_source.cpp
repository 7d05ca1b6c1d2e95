// Reading a file from disk for the readers. Only a regular file is read, as Save replaces
// only a regular file: a FIFO would block the open until a writer came, and a device can do
// anything on open or read. The file is read through one descriptor with read(2) until its end
// or one byte past the reader's limit, so a huge file costs no more than that.
#include "import/open_source.h"
#include "import/shape_file.h"
#include "model/shown_text.h"
#include "model/xbm_mask_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason for a file that exists but is neither a regular file nor a directory; no errno
// says it.
constexpr int NotRegularFile = -1;

bool FailWithReason(const std::string& path, int error, std::string& message) {
    const char* reason = error == NotRegularFile ? NotARegularFile : std::strerror(error);
    message = ShownFileName(path) + ": " + reason;
    return false;
}

int KindError(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    return S_ISREG(info.st_mode) ? 0 : NotRegularFile;
}

} // namespace

int OpenRegularFile(const std::string& path, std::string& message) {
    // Looked at before the open, so that no device is opened at all; checked again on the
    // descriptor, in case something else took the name's place meanwhile. O_NONBLOCK keeps a
    // FIFO put there from holding up the open.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        FailWithReason(path, errno, message);
        return -1;
    }
    if (const int error = KindError(info); error != 0) {
        FailWithReason(path, error, message);
        return -1;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        FailWithReason(path, errno, message);
        return -1;
    }
    int error = fstat(fd, &info) == 0 ? KindError(info) : errno;
    if (error == 0 && fcntl(fd, F_SETFL, 0) != 0) {
        error = errno;
    }
    if (error != 0) {
        close(fd);
        FailWithReason(path, error, message);
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes,
                     std::string& message) {
    const int fd = OpenRegularFile(path, message);
    if (fd < 0) {
        return false;
    }
    // Room grows with what is read, so a small file costs little under a large limit.
    constexpr size_t Step = 65536;
    bytes.clear();
    size_t size = 0;
    while (size < limit + 1) {
        if (bytes.size() == size) {
            bytes.resize(std::min(limit + 1, size + Step));
        }
        const ssize_t count = read(fd, bytes.data() + size, bytes.size() - size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int error = errno;
            close(fd);
            return FailWithReason(path, error, message);
        }
        if (count == 0) {
            break;
        }
        size += static_cast<size_t>(count);
    }
    close(fd);
    bytes.resize(size);
    return true;
}

bool OpenSourceFile(const std::string& path, SourceContent& content, std::string& message) {
    std::string bytes;
    return ReadRegularFile(path, MaxSourceBytes, bytes, message) &&
           ReadSourceText(bytes, path, content, message);
}

bool OpenShapeFile(const std::string& path, SourceContent& content, std::string& message) {
    std::string bytes;
    if (!ReadRegularFile(path, MaxShapeFileBytes, bytes, message)) {
        return false;
    }
    // An X bitmap's mask is read when it is there; one that is there but cannot be read is not
    // passed over, as the pointer would show pixels its mask hides.
    std::string mask;
    struct stat info {};
    const std::string maskPath = XbmMaskPath(path);
    if (KindOfContent(bytes) == ShapeFileKind::Xbm && maskPath != path &&
        (lstat(maskPath.c_str(), &info) == 0 || errno != ENOENT) &&
        !ReadRegularFile(maskPath, MaxSourceBytes, mask, message)) {
        return false;
    }
    return ReadShapeBytes(bytes, path, mask, content, message);
}
