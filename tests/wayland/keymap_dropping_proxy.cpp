/*
 * Relays Wayland traffic between clients and a compositor and rewrites the keymap events of
 * keyboards on their way to the client. One thread accepts clients, and each accepted client gets
 * a compositor connection and a thread with its own buffers and object ids. Both directions gather
 * bytes and descriptors, cut them at whole messages and send those on: requests are read to learn
 * which ids are keyboards, and events are altered by that knowledge. The stop flag and the drop
 * count are atomics shared by the threads, which the destructor joins.
 */
#include "keymap_dropping_proxy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The wire protocol's objects and opcodes the proxy reads.
constexpr uint32_t DisplayObject = 1;
constexpr uint32_t GetRegistryOpcode = 1;
constexpr uint32_t DeleteIdOpcode = 1;
constexpr uint32_t BindOpcode = 0;
constexpr uint32_t GetKeyboardOpcode = 1;
constexpr uint32_t KeymapOpcode = 0;
constexpr uint32_t NoKeymapFormat = 0;
constexpr size_t MaxFds = 28;

int SocketAt(const std::string& path, bool listen) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and one byte is left uncopied, so sun_path stays terminated. The
    // path has to fit in the 107 bytes this leaves on Linux.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const auto* at = reinterpret_cast<const sockaddr*>(&address);
    const bool ok = listen ? bind(fd, at, sizeof address) == 0 && ::listen(fd, 4) == 0
                           : connect(fd, at, sizeof address) == 0;
    if (!ok) {
        close(fd);
        return -1;
    }
    return fd;
}

// One direction of a connection: the bytes read but not yet written on, and the descriptors.
struct Stream {
    std::vector<uint8_t> bytes;
    std::vector<int> fds;
};

// Reads what has come on from; false at its end.
bool Receive(int from, Stream& stream) {
    uint8_t buffer[4096];
    alignas(cmsghdr) char control[CMSG_SPACE(MaxFds * sizeof(int))];
    iovec io{buffer, sizeof buffer};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // Without MSG_CMSG_CLOEXEC the received descriptors would leak into programs the test process
    // starts meanwhile.
    const ssize_t got = recvmsg(from, &message, MSG_CMSG_CLOEXEC);
    if (got <= 0) {
        return false;
    }
    stream.bytes.insert(stream.bytes.end(), buffer, buffer + got);
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) {
            // On 64-bit Linux one descriptor gives a cmsg_len of 20 and CMSG_LEN(0) is 16, so (20
            // - 16) / 4 = 1.
            const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            const auto* fds = reinterpret_cast<const int*>(CMSG_DATA(c));
            stream.fds.insert(stream.fds.end(), fds, fds + count);
        }
    }
    return true;
}

// Writes the first length bytes and the descriptors held with them (a descriptor travels with
// at least one byte); false when to has gone.
bool Send(int to, Stream& stream, size_t length) {
    size_t sent = 0;
    while (sent < length) {
        iovec io{stream.bytes.data() + sent, length - sent};
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(MaxFds * sizeof(int))];
        const size_t count = std::min(stream.fds.size(), MaxFds);
        if (count > 0) {
            message.msg_control = control;
            message.msg_controllen = CMSG_SPACE(count * sizeof(int));
            cmsghdr* c = CMSG_FIRSTHDR(&message);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(count * sizeof(int));
            std::memcpy(CMSG_DATA(c), stream.fds.data(), count * sizeof(int));
        }
        const ssize_t put = sendmsg(to, &message, MSG_NOSIGNAL);
        if (put < 0) {
            return false;
        }
        // The kernel holds its own references for the message, so these copies are closed and
        // dropped, which also keeps another round after a short write from sending them twice.
        for (size_t i = 0; i < count; ++i) {
            close(stream.fds[i]);
        }
        stream.fds.erase(stream.fds.begin(), stream.fds.begin() + static_cast<long>(count));
        sent += static_cast<size_t>(put);
    }
    stream.bytes.erase(stream.bytes.begin(), stream.bytes.begin() + static_cast<long>(length));
    return true;
}

// memcpy lets at be an unaligned offset; words are in the host's byte order, as on the Wayland
// wire.
uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

void SetWord(std::vector<uint8_t>& bytes, size_t at, uint32_t word) {
    std::memcpy(bytes.data() + at, &word, sizeof word);
}

// The objects that tell which are keyboards.
struct Objects {
    std::set<uint32_t> registries, seats, keyboards;
};

// Length of the whole messages at the stream's start.
size_t WholeMessages(const Stream& stream) {
    size_t at = 0;
    // A header is 8 bytes: the object id, then the size in the upper and the opcode in the lower
    // 16 bits. With 20 bytes holding a 12-byte message and 8 bytes of a 16-byte one, the result is
    // 12. A size below 8 stops the walk, which would never advance at 0.
    while (stream.bytes.size() - at >= 8) {
        const size_t size = Word(stream.bytes, at + 4) >> 16;
        if (size < 8 || stream.bytes.size() - at < size) {
            break;
        }
        at += size;
    }
    return at;
}

// The client's requests that make registries, seats and keyboards.
void ReadRequests(const Stream& stream, size_t length, Objects& objects) {
    for (size_t at = 0; at < length; at += Word(stream.bytes, at + 4) >> 16) {
        const uint32_t object = Word(stream.bytes, at);
        const uint32_t opcode = Word(stream.bytes, at + 4) & 0xFFFF;
        if (object == DisplayObject && opcode == GetRegistryOpcode) {
            objects.registries.insert(Word(stream.bytes, at + 8));
        } else if (objects.registries.count(object) != 0 && opcode == BindOpcode) {
            // bind carries the global's number, the interface name as a length (counting its final
            // zero) and padded text, a version and the new id. "wl_seat" has length 8, padded 8,
            // so the id is at 16 + 8 + 4 = 28.
            const uint32_t nameLength = Word(stream.bytes, at + 12);
            const char* name = reinterpret_cast<const char*>(stream.bytes.data() + at + 16);
            const size_t padded = (nameLength + 3) / 4 * 4;
            if (nameLength > 0 && std::strcmp(name, "wl_seat") == 0) {
                objects.seats.insert(Word(stream.bytes, at + 16 + padded + 4));
            }
        } else if (objects.seats.count(object) != 0 && opcode == GetKeyboardOpcode) {
            objects.keyboards.insert(Word(stream.bytes, at + 8));
        }
    }
}

// Each keyboard's keymap becomes no keymap; the descriptor still goes, as the protocol has it.
int DropKeymaps(Stream& stream, size_t length, Objects& objects) {
    int dropped = 0;
    for (size_t at = 0; at < length; at += Word(stream.bytes, at + 4) >> 16) {
        const uint32_t object = Word(stream.bytes, at);
        const uint32_t opcode = Word(stream.bytes, at + 4) & 0xFFFF;
        // The client can reuse a deleted id for another kind of object, whose event 0 would then
        // be mistaken for a keymap.
        if (object == DisplayObject && opcode == DeleteIdOpcode) {
            const uint32_t id = Word(stream.bytes, at + 8);
            objects.registries.erase(id);
            objects.seats.erase(id);
            objects.keyboards.erase(id);
        } else if (objects.keyboards.count(object) != 0 && opcode == KeymapOpcode) {
            // Only the format and size words change, so the message keeps its length and the bytes
            // after it stay put.
            SetWord(stream.bytes, at + 8, NoKeymapFormat);
            SetWord(stream.bytes, at + 12, 0);
            ++dropped;
        }
    }
    return dropped;
}

} // namespace

KeymapDroppingProxy::KeymapDroppingProxy(const std::string& runtimeDir, const std::string& name,
                                         const std::string& compositor)
    : path_(runtimeDir + "/" + name), compositorPath_(runtimeDir + "/" + compositor) {
    // A socket file left by an earlier run would make bind fail.
    unlink(path_.c_str());
    listener_ = SocketAt(path_, true);
    if (listener_ >= 0) {
        acceptor_ = std::thread(&KeymapDroppingProxy::Accept, this);
    }
}

KeymapDroppingProxy::~KeymapDroppingProxy() {
    // Order matters: the acceptor is joined first because it adds to connections_, and the
    // listener is closed once no thread polls it. The 50 ms poll timeouts let idle loops notice
    // the flag.
    stopping_ = true;
    if (acceptor_.joinable()) {
        acceptor_.join();
    }
    for (std::thread& connection : connections_) {
        connection.join();
    }
    if (listener_ >= 0) {
        close(listener_);
        unlink(path_.c_str());
    }
}

void KeymapDroppingProxy::Accept() {
    while (!stopping_) {
        pollfd wait = {listener_, POLLIN, 0};
        if (poll(&wait, 1, 50) <= 0) {
            continue;
        }
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        const int compositor = SocketAt(compositorPath_, false);
        if (client < 0 || compositor < 0) {
            close(client);
            close(compositor);
            continue;
        }
        connections_.emplace_back(&KeymapDroppingProxy::Pass, this, client, compositor);
    }
}

void KeymapDroppingProxy::Pass(int client, int compositor) {
    Stream requests;
    Stream events;
    Objects objects;
    bool open = true;
    while (open && !stopping_) {
        pollfd wait[2] = {{client, POLLIN, 0}, {compositor, POLLIN, 0}};
        if (poll(wait, 2, 50) <= 0) {
            continue;
        }
        // Any event counts, not just POLLIN, so a hang-up reaches Receive, which then reports the
        // end.
        if (wait[0].revents != 0) {
            open = Receive(client, requests);
            const size_t length = WholeMessages(requests);
            // Keyboards must be recorded before the request goes on, so that the id is known when
            // the keymap event comes back.
            ReadRequests(requests, length, objects);
            open = open && Send(compositor, requests, length);
        }
        if (open && wait[1].revents != 0) {
            open = Receive(compositor, events);
            const size_t length = WholeMessages(events);
            dropped_ += DropKeymaps(events, length, objects);
            open = open && Send(client, events, length);
        }
    }
    // Descriptors that were received but never sent on still belong to this connection.
    for (const int fd : requests.fds) {
        close(fd);
    }
    for (const int fd : events.fds) {
        close(fd);
    }
    close(client);
    close(compositor);
}
