// Reading a saved file from disk for the reader. The file is read through one descriptor with
// read(2) until its end or one byte past the reader's limit, so an endless or huge file costs
// no more than that.
#include "import/open_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool FailWithReason(const std::string& path, int error, std::string& message) {
    message = ShownFileName(path) + ": " + std::strerror(error);
    return false;
}

} // namespace

bool OpenSourceFile(const std::string& path, SourceContent& content, std::string& message) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return FailWithReason(path, errno, message);
    }
    std::string bytes(MaxSourceBytes + 1, '\0');
    size_t size = 0;
    while (size < bytes.size()) {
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
    return ReadSourceText(bytes, path, content, message);
}
