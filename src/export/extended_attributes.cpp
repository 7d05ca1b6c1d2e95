// Extended attributes through the file descriptors' own calls. Without them (a web page's file
// system) there are none to copy.
#include "extended_attributes.h"

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/xattr.h>
#include <vector>

namespace {

// The names of fd's extended attributes, each ended by a zero byte; none where the file system
// has none. False when they cannot be listed.
bool ListAttributes(int fd, std::vector<char>& names) {
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names.clear();
            return errno == ENOTSUP;
        }
        names.resize(static_cast<size_t>(size));
        const ssize_t got = flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            return true;
        }
        // The list grew between the two calls.
        if (errno != ERANGE) {
            return false;
        }
    }
}

bool ReadAttribute(int fd, const char* name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = fgetxattr(fd, name, nullptr, 0);
        if (size < 0) {
            return false;
        }
        value.resize(static_cast<size_t>(size));
        const ssize_t got = fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
}

constexpr const char* CapabilityAttribute = "security.capability";

bool Listed(const std::vector<char>& names, std::string_view name) {
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        if (name == names.data() + at) {
            return true;
        }
    }
    return false;
}

} // namespace

// The directory's default ACL may have given the new file one that the old file does not have.
bool CopyExtendedAttributes(int from, int to) {
    std::vector<char> oldNames;
    std::vector<char> newNames;
    std::vector<char> value;
    bool carried = ListAttributes(from, oldNames) && ListAttributes(to, newNames);
    for (size_t at = 0; carried && at < newNames.size(); at += std::strlen(&newNames[at]) + 1) {
        carried = Listed(oldNames, &newNames[at]) || fremovexattr(to, &newNames[at]) == 0;
    }
    for (size_t at = 0; carried && at < oldNames.size(); at += std::strlen(&oldNames[at]) + 1) {
        carried = ReadAttribute(from, &oldNames[at], value) &&
                  fsetxattr(to, &oldNames[at], value.data(), value.size(), 0) == 0;
    }
    return carried;
}

int ReadFileCapability(int fd, std::vector<char>& value, bool& has) {
    has = ReadAttribute(fd, CapabilityAttribute, value);
    return has || errno == ENODATA || errno == ENOTSUP ? 0 : errno;
}

int SetFileCapability(int fd, const std::vector<char>& value) {
    return fsetxattr(fd, CapabilityAttribute, value.data(), value.size(), 0) == 0 ? 0 : errno;
}
#else
bool CopyExtendedAttributes(int, int) {
    return true;
}

int ReadFileCapability(int, std::vector<char>&, bool& has) {
    has = false;
    return 0;
}

int SetFileCapability(int, const std::vector<char>&) {
    return 0;
}
#endif
