// What Save does with each kind of thing that can stand at NAME.EXT on a real file system: a
// link to a file elsewhere, a dangling link, a directory, FIFO, socket or device, a file with
// other hard links, with setuid, setgid or sticky bits, owned by another user or group, and a
// writable file in a directory that refuses a new one. Each row builds its case in a private
// directory and runs the whole editor in a child, as nobody where permissions matter; it checks
// the old file (bytes, inode, mode, owner), the new one, that no temporary file remains, the
// line on standard error and the field's colour, and for every Save that works, that the file
// was synced before it took its place and the directory after. Every row runs twice: with
// unnamed temporary files, and with the kernel refusing them as some file systems do. Every
// file a row keeps or writes over keeps its extended attributes and ACL, as getfacl shows it.
// Other users are stood in for with setpriv.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "hosts/scan_codes.h"
#include "kit/kit.h"
#include "save_session.h"

namespace {

using namespace std::chrono_literals;

const std::string OldText = "\r\nan earlier save, kept\r\n";

constexpr gid_t KeptGroup = 4242;      // the old file's group, which nobody may be a member of
constexpr gid_t DirectoryGroup = 4343; // a setgid directory's group
constexpr uid_t AttackerId = 2001;     // another user, as uid and gid

enum class Change {
    None,     // refused: everything stays as it was
    Replaced, // a new file took the old one's place
    InPlace,  // the old file itself holds the new text
    Created,  // there was no file
};

struct TargetCase {
    const char* name;
    // Builds the case in the working directory and the one beside it ("../other").
    void (*build)(const fs::path& dir, const fs::path& other);
    bool needsRoot = false;
    bool asNobody = true;
    std::vector<gid_t> groups{};
    const char* reason = "";  // of the failure line; empty when the Save works
    const char* written = ""; // the file with the new text, from the working directory
    Change change = Change::None;
    mode_t mode = 0;                         // of the written file
    std::optional<uid_t> owner{};            // of the written file; none: whoever saved
    std::optional<gid_t> group{};            // likewise
    std::vector<std::string> entries{};      // of the working directory afterwards
    std::vector<std::string> otherEntries{}; // of the one beside it
    bool quick = false;                      // must end within a second
    rlim_t fileSizeLimit = RLIM_INFINITY;
    const char* tmpfs = nullptr;       // options of a tmpfs mounted on the working directory first
    const char* kernelGuard = nullptr; // fs.protected_symlinks during the Save; none: as it is
    const char* hardLinkGuard = nullptr; // fs.protected_hardlinks likewise
    SourceWriteCall write = nullptr;     // a seam in the Save's writes
    SourceReopenCall reopen = nullptr;   // a seam before a rewrite in place opens the file
    // A directory the seam moves, and where to, from the working directory.
    std::pair<const char*, const char*> movedDuring{};
    // Of directories further down, from the working directory.
    std::vector<std::pair<const char*, std::vector<std::string>>> nestedEntries{};
    // A name the seam puts something else under, from the working directory: not compared.
    const char* replacedDuring = nullptr;
    bool fixedFlags = false; // the case gives the working directory append-only or immutable flags
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

// The saving user: nobody when the tests run as root and the row drops to nobody.
uid_t SaverUid(const TargetCase& c) {
    return c.asNobody && geteuid() == 0 ? NobodyId : geteuid();
}
gid_t SaverGid(const TargetCase& c) {
    return c.asNobody && geteuid() == 0 ? NobodyId : getegid();
}

void Place(const fs::path& path, mode_t mode, uid_t owner = NobodyId, gid_t group = NobodyId) {
    WriteFile(path, OldText);
    if (geteuid() == 0) {
        ASSERT_EQ(lchown(path.c_str(), owner, group), 0) << path;
    }
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

void Link(const fs::path& at, const std::string& text) {
    ASSERT_EQ(symlink(text.c_str(), at.c_str()), 0) << at;
}

// Runs words as a command without a shell; its exit code and standard output.
std::pair<int, std::string> RunCommand(const std::vector<std::string>& words) {
    int out[2];
    if (pipe(out) != 0) {
        return {-1, ""};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        std::vector<char*> argv;
        for (const std::string& word : words) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string output;
    char buffer[256];
    for (ssize_t count; (count = read(out[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(count));
    }
    close(out[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return {-1, output};
    }
    return {WEXITSTATUS(status), output};
}

void Run(const std::vector<std::string>& words) {
    ASSERT_EQ(RunCommand(words).first, 0) << words.front() << " failed (make test installs it)";
}

// Another user and its uid as setpriv's first words.
std::vector<std::string> AsAttacker(std::vector<std::string> words) {
    std::vector<std::string> command{"setpriv",
                                     "--reuid",
                                     std::to_string(AttackerId),
                                     "--regid",
                                     std::to_string(AttackerId),
                                     "--clear-groups"};
    command.insert(command.end(), words.begin(), words.end());
    return command;
}

// Another user makes the link, as an attacker would.
void PlantLink(const fs::path& at, const std::string& text) {
    Run(AsAttacker({"ln", "-s", text, at.string()}));
}

// Two user attributes; written before the mode bars the owner from writing.
void GiveAttributes(const fs::path& path) {
    Run({"setfattr", "-n", "user.origin", "-v", "cursor editor", path.string()});
    Run({"setfattr", "-n", "user.checked", "-v", "yes", path.string()});
}

// Another user may write the file, its group only read it: the mode shows the mask, rw-.
void GiveAclAndAttributes(const fs::path& path) {
    Run({"setfacl", "-m", "user:" + std::to_string(AttackerId) + ":rw-,group::r--,mask::rw-",
         path.string()});
    GiveAttributes(path);
}

// A file whose first page is a hole: rewriting it needs a new block.
void PlaceAfterAHole(const fs::path& path) {
    WriteFile(path, std::string(4096, '\0') + OldText);
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, 4096), 0);
    close(fd);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), NobodyId, NobodyId), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
}

// While the new text is written, "../other/sub" becomes a link to "../other/victim".
ssize_t SwapDirectoryForLink(int fd, const void* data, size_t size) {
    if (access("../other/moved", F_OK) != 0) {
        if (rename("../other/sub", "../other/moved") != 0 ||
            symlink("victim", "../other/sub") != 0) {
            return -1;
        }
    }
    return write(fd, data, size);
}

// Half of the first write, then one failure as a failing disk gives; later writes work.
ssize_t FailOnceHalfWay(int fd, const void* data, size_t size) {
    static int calls = 0;
    ++calls;
    if (calls == 1) {
        return write(fd, data, size / 2);
    }
    if (calls == 2) {
        errno = EIO;
        return -1;
    }
    return write(fd, data, size);
}

// A file made huge without a block on the disk, as truncate -s makes it.
void PlaceSparse(const fs::path& path, off_t size) {
    Place(path, 0666, 0, 0);
    ASSERT_EQ(truncate(path.c_str(), size), 0) << path;
}

void SetFlags(const fs::path& path, const char* flags) {
    Run({"chattr", flags, path.string()});
}

// Between root's look at CURSOR.PAS and its opening to rewrite it: the directory's append-only
// flag is taken off (as by its owner), and another user puts a hard link to a root-only file
// under the name.
void HardLinkRootOnlyFileInItsPlace() {
    RunCommand({"chattr", "-a", "."});
    RunCommand(AsAttacker({"ln", "-f", "../other/SHADOW", "CURSOR.PAS"}));
}

// Another user's file in their directory, which is append-only for now, and a root-only file
// beside it.
void AttackersAppendOnlyDirectory(const fs::path& dir, const fs::path& other) {
    ASSERT_EQ(chown(dir.c_str(), AttackerId, AttackerId), 0);
    Place(dir / "CURSOR.PAS", 0644, AttackerId, AttackerId);
    Place(other / "SHADOW", 0600, 0, 0);
    SetFlags(dir, "+a");
}

// The same gap, with a link to that file put under the name instead.
void LinkToRootOnlyFileInItsPlace() {
    RunCommand({"chattr", "-a", "."});
    RunCommand(AsAttacker({"ln", "-sfn", "../other/SHADOW", "CURSOR.PAS"}));
}

// While the new text is written, the file itself becomes a link to another file.
ssize_t SwapFileForLink(int fd, const void* data, size_t size) {
    if (access("../other/OLD.PAS", F_OK) != 0) {
        if (rename("CURSOR.PAS", "../other/OLD.PAS") != 0 ||
            symlink("../other/REAL.PAS", "CURSOR.PAS") != 0) {
            return -1;
        }
    }
    return write(fd, data, size);
}

void GiveCapability(const fs::path& path) {
    Run({"setcap", "cap_net_raw+ep", path.string()});
}

void AttackerSetUp(const fs::path& dir, const fs::path& other) {
    ASSERT_EQ(chmod(dir.c_str(), 01777), 0);
    Place(other / "SHADOW", 0600, 0, 0);
    PlantLink(dir / "CURSOR.PAS", "../other/SHADOW");
}

void StickyLinkToReal(const fs::path& dir, const fs::path& other) {
    ASSERT_EQ(chmod(dir.c_str(), 01777), 0);
    Place(other / "REAL.PAS", 0640);
}

const TargetCase TargetCases[] = {
    {.name = "PlainFile",
     .build = [](const fs::path& dir, const fs::path&) { Place(dir / "CURSOR.PAS", 0640); },
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0640,
     .entries = {"CURSOR.PAS"}},
    {.name = "NoFileYet",
     .build = [](const fs::path&, const fs::path&) {},
     .written = "CURSOR.PAS",
     .change = Change::Created,
     .mode = 0644,
     .entries = {"CURSOR.PAS"}},

    // Links are written through: the link stays, the file it names gets the new text.
    {.name = "LinkToAFileElsewhere",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             Place(other / "REAL.PAS", 0640);
             Link(dir / "CURSOR.PAS", "../other/REAL.PAS");
         },
     .written = "../other/REAL.PAS",
     .change = Change::Replaced,
     .mode = 0640,
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"REAL.PAS"}},
    {.name = "LinkByAbsolutePath",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             Place(other / "REAL.PAS", 0604);
             Link(dir / "CURSOR.PAS", (other / "REAL.PAS").string());
         },
     .written = "../other/REAL.PAS",
     .change = Change::Replaced,
     .mode = 0604,
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"REAL.PAS"}},
    {.name = "ChainOfLinks",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             Place(other / "REAL.PAS", 0644);
             Link(other / "NEXT.PAS", "REAL.PAS");
             Link(dir / "CURSOR.PAS", "../other/NEXT.PAS");
         },
     .written = "../other/REAL.PAS",
     .change = Change::Replaced,
     .mode = 0644,
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"NEXT.PAS", "REAL.PAS"}},
    {.name = "DanglingLink",
     .build = [](const fs::path& dir,
                 const fs::path&) { Link(dir / "CURSOR.PAS", "../other/NEW.PAS"); },
     .written = "../other/NEW.PAS",
     .change = Change::Created,
     .mode = 0644,
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"NEW.PAS"}},
    {.name = "DanglingLinkIntoNoDirectory",
     .build = [](const fs::path& dir,
                 const fs::path&) { Link(dir / "CURSOR.PAS", "../other/GONE/NEW.PAS"); },
     .reason = "No such file or directory",
     .entries = {"CURSOR.PAS"}},
    {.name = "LinkToItself",
     .build = [](const fs::path& dir, const fs::path&) { Link(dir / "CURSOR.PAS", "CURSOR.PAS"); },
     .reason = "Too many levels of symbolic links",
     .entries = {"CURSOR.PAS"}},

    // Not a file: refused before anything is created or opened.
    {.name = "Directory",
     .build = [](const fs::path& dir,
                 const fs::path&) { ASSERT_EQ(mkdir((dir / "CURSOR.PAS").c_str(), 0777), 0); },
     .reason = "Is a directory",
     .entries = {"CURSOR.PAS"}},
    {.name = "Fifo",
     .build = [](const fs::path& dir,
                 const fs::path&) { ASSERT_EQ(mkfifo((dir / "CURSOR.PAS").c_str(), 0666), 0); },
     .reason = "Not a regular file",
     .entries = {"CURSOR.PAS"},
     .quick = true},
    {.name = "LinkToAFifo",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             ASSERT_EQ(mkfifo((other / "PIPE").c_str(), 0666), 0);
             Link(dir / "CURSOR.PAS", "../other/PIPE");
         },
     .reason = "Not a regular file",
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"PIPE"},
     .quick = true},
    {.name = "Socket",
     .build =
         [](const fs::path& dir, const fs::path&) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = (dir / "CURSOR.PAS").string();
             ASSERT_LT(path.size(), sizeof address.sun_path);
             path.copy(address.sun_path, path.size());
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(fd);
         },
     .reason = "Not a regular file",
     .entries = {"CURSOR.PAS"}},
    {.name = "CharacterDevice",
     .build =
         [](const fs::path& dir, const fs::path&) {
             ASSERT_EQ(mknod((dir / "CURSOR.PAS").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         },
     .needsRoot = true,
     .reason = "Not a regular file",
     .entries = {"CURSOR.PAS"}},
    {.name = "LinkToADevice",
     .build = [](const fs::path& dir, const fs::path&) { Link(dir / "CURSOR.PAS", "/dev/null"); },
     .reason = "Not a regular file",
     .entries = {"CURSOR.PAS"}},

    // Another name for the same file keeps the old text: the file is replaced, not rewritten.
    {.name = "HardLinked",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0644);
             ASSERT_EQ(link((dir / "CURSOR.PAS").c_str(), (dir / "KEEP.PAS").c_str()), 0);
         },
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0644,
     .entries = {"CURSOR.PAS", "KEEP.PAS"}},

    // The new file never carries setuid, setgid or sticky bits.
    {.name = "Setuid",
     .build = [](const fs::path& dir, const fs::path&) { Place(dir / "CURSOR.PAS", 04755); },
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0755,
     .entries = {"CURSOR.PAS"}},
    {.name = "Setgid",
     .build = [](const fs::path& dir, const fs::path&) { Place(dir / "CURSOR.PAS", 02775); },
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0775,
     .entries = {"CURSOR.PAS"}},
    {.name = "SetuidSavedByRoot",
     .build = [](const fs::path& dir, const fs::path&) { Place(dir / "CURSOR.PAS", 06755, 0, 0); },
     .needsRoot = true,
     .asNobody = false,
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0755,
     .entries = {"CURSOR.PAS"}},
    {.name = "SetuidSetgidSticky",
     .build = [](const fs::path& dir, const fs::path&) { Place(dir / "CURSOR.PAS", 07666); },
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0666,
     .entries = {"CURSOR.PAS"}},

    // Owner and group are kept: set on the new file where the saving user may, kept by
    // rewriting the old file in place where not.
    {.name = "AnotherUsersFileSavedByRoot",
     .build = [](const fs::path& dir, const fs::path&) { Place(dir / "CURSOR.PAS", 0640); },
     .needsRoot = true,
     .asNobody = false,
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0640,
     .owner = NobodyId,
     .group = NobodyId,
     .entries = {"CURSOR.PAS"}},
    {.name = "AnotherUsersFileSavedByAMemberOfItsGroup",
     .build = [](const fs::path& dir,
                 const fs::path&) { Place(dir / "CURSOR.PAS", 0664, 0, KeptGroup); },
     .needsRoot = true,
     .groups = {KeptGroup},
     .written = "CURSOR.PAS",
     .change = Change::InPlace,
     .mode = 0664,
     .entries = {"CURSOR.PAS"}},
    {.name = "AnotherUsersFileOfAnotherGroup",
     .build = [](const fs::path& dir,
                 const fs::path&) { Place(dir / "CURSOR.PAS", 0666, 0, KeptGroup); },
     .needsRoot = true,
     .written = "CURSOR.PAS",
     .change = Change::InPlace,
     .mode = 0666,
     .entries = {"CURSOR.PAS"}},
    {.name = "AnotherGroupInASetgidDirectory",
     .build =
         [](const fs::path& dir, const fs::path&) {
             ASSERT_EQ(chown(dir.c_str(), 0, DirectoryGroup), 0);
             ASSERT_EQ(chmod(dir.c_str(), 02777), 0);
             Place(dir / "CURSOR.PAS", 0666, 0, KeptGroup);
         },
     .needsRoot = true,
     .written = "CURSOR.PAS",
     .change = Change::InPlace,
     .mode = 0666,
     .entries = {"CURSOR.PAS"}},

    // A directory that refuses a new file: the file the user may write is rewritten in place.
    {.name = "WritableFileInAReadOnlyDirectory",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0666, 0, 0);
             ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
         },
     .written = "CURSOR.PAS",
     .change = Change::InPlace,
     .mode = 0666,
     .entries = {"CURSOR.PAS"}},
    {.name = "LinkToAWritableFileInAReadOnlyDirectory",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             Place(other / "REAL.PAS", 0666, 0, 0);
             ASSERT_EQ(chmod(other.c_str(), 0555), 0);
             Link(dir / "CURSOR.PAS", "../other/REAL.PAS");
         },
     .written = "../other/REAL.PAS",
     .change = Change::InPlace,
     .mode = 0666,
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"REAL.PAS"}},
    {.name = "AnotherUsersFileInAStickyDirectory",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0666, 0, 0);
             ASSERT_EQ(chmod(dir.c_str(), 01777), 0);
         },
     .needsRoot = true,
     .written = "CURSOR.PAS",
     .change = Change::InPlace,
     .mode = 0666,
     .entries = {"CURSOR.PAS"}},
    {.name = "NewNameInAReadOnlyDirectory",
     .build = [](const fs::path& dir, const fs::path&) { ASSERT_EQ(chmod(dir.c_str(), 0555), 0); },
     .reason = "Permission denied"},

    // A rewrite in place that cannot complete leaves the old file as it was: refused before the
    // first byte where the limit or the lack of room is known, the old bytes written back where
    // the write fails part-way.
    {.name = "InPlacePastTheFileSizeLimit",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0666, 0, 0);
             ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
         },
     .reason = "File too large",
     .entries = {"CURSOR.PAS"},
     .fileSizeLimit = 200},
    {.name = "InPlaceOnAFullDisk",
     .build =
         [](const fs::path& dir, const fs::path&) {
             PlaceAfterAHole(dir / "CURSOR.PAS");
             FillUp(dir / "FILLER");
             ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
         },
     .reason = "No space left on device",
     .entries = {"CURSOR.PAS", "FILLER"},
     .tmpfs = "size=64k,mode=0777"},
    {.name = "InPlaceWriteFailingPartWay",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0666, 0, 0);
             ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
         },
     .reason = "Input/output error",
     .entries = {"CURSOR.PAS"},
     .write = FailOnceHalfWay},

    // Extended attributes, the ACL among them, go with the file; where the new file cannot
    // carry them, the old one is rewritten in place.
    {.name = "FileWithAnAclAndAttributes",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0664);
             GiveAclAndAttributes(dir / "CURSOR.PAS");
         },
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0664,
     .entries = {"CURSOR.PAS"}},
    {.name = "AnotherUsersFileWithAnAclSavedByRoot",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0664);
             GiveAclAndAttributes(dir / "CURSOR.PAS");
         },
     .needsRoot = true,
     .asNobody = false,
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0664,
     .owner = NobodyId,
     .group = NobodyId,
     .entries = {"CURSOR.PAS"}},
    {.name = "FileWithoutAnAclInADirectoryWithADefaultAcl",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0644);
             Run({"setfacl", "-d", "-m", "user:" + std::to_string(AttackerId) + ":rw-",
                  dir.string()});
         },
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0644,
     .entries = {"CURSOR.PAS"}},
    {.name = "AttributesTheSaverMayNotRead",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0222);
             GiveAttributes(dir / "CURSOR.PAS");
         },
     .needsRoot = true,
     .written = "CURSOR.PAS",
     .change = Change::InPlace,
     .mode = 0222,
     .entries = {"CURSOR.PAS"}},

    // A link another user planted in a sticky directory anyone may write is followed only where
    // the kernel's guard would follow it: the saver's own, or the directory owner's, whatever
    // the guard is set to.
    {.name = "AnotherUsersLinkInAStickyDirectoryToARootOnlyFile",
     .build = AttackerSetUp,
     .needsRoot = true,
     .asNobody = false,
     .reason = "Permission denied",
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"SHADOW"},
     .kernelGuard = "1"},
    {.name = "AnotherUsersLinkInAStickyDirectoryWithTheKernelGuardOff",
     .build = AttackerSetUp,
     .needsRoot = true,
     .asNobody = false,
     .reason = "Permission denied",
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"SHADOW"},
     .kernelGuard = "0"},
    {.name = "AnotherUsersLinkInAStickyDirectoryIntoAPrivateDirectory",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             ASSERT_EQ(chmod(dir.c_str(), 01777), 0);
             ASSERT_EQ(mkdir((other / "private").c_str(), 0700), 0);
             Place(other / "private" / "SECRET.PAS", 0644, 0, 0);
             PlantLink(dir / "CURSOR.PAS", "../other/private/SECRET.PAS");
         },
     .needsRoot = true,
     .asNobody = false,
     .reason = "Permission denied",
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"private"},
     .nestedEntries = {{"../other/private", {"SECRET.PAS"}}}},
    {.name = "OwnLinkInAStickyDirectory",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             StickyLinkToReal(dir, other);
             Link(dir / "CURSOR.PAS", "../other/REAL.PAS");
         },
     .needsRoot = true,
     .asNobody = false,
     .written = "../other/REAL.PAS",
     .change = Change::Replaced,
     .mode = 0640,
     .owner = NobodyId,
     .group = NobodyId,
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"REAL.PAS"}},
    {.name = "DirectoryOwnersLinkInAStickyDirectory",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             StickyLinkToReal(dir, other);
             ASSERT_EQ(chown(dir.c_str(), AttackerId, AttackerId), 0);
             PlantLink(dir / "CURSOR.PAS", "../other/REAL.PAS");
         },
     .needsRoot = true,
     .asNobody = false,
     .written = "../other/REAL.PAS",
     .change = Change::Replaced,
     .mode = 0640,
     .owner = NobodyId,
     .group = NobodyId,
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"REAL.PAS"}},

    // A directory on the way swapped for a link while the text is written: the rename stays in
    // the directory that was checked, and the Save fails, as its name now leads elsewhere.
    {.name = "DirectorySwappedForALinkDuringTheSave",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             for (const char* name : {"sub", "victim"}) {
                 ASSERT_EQ(mkdir((other / name).c_str(), 0777), 0);
                 ASSERT_EQ(chmod((other / name).c_str(), 0777), 0);
                 Place(other / name / "REAL.PAS", 0644);
             }
             Link(dir / "CURSOR.PAS", "../other/sub/REAL.PAS");
         },
     .reason = "A directory on the way was moved during the Save",
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"moved", "sub", "victim"},
     .write = SwapDirectoryForLink,
     .movedDuring = {"../other/sub", "../other/moved"},
     .nestedEntries = {{"../other/moved", {"REAL.PAS"}}, {"../other/victim", {"REAL.PAS"}}}},

    // The file rewritten in place is the one looked at: a name that stands for another file by
    // the time it is opened fails the Save, whatever the kernel's guard on hard links says.
    {.name = "HardLinkToARootOnlyFilePutInItsPlaceBeforeTheRewrite",
     .build = AttackersAppendOnlyDirectory,
     .needsRoot = true,
     .asNobody = false,
     .reason = "The file was replaced during the Save",
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"SHADOW"},
     .hardLinkGuard = "0",
     .reopen = HardLinkRootOnlyFileInItsPlace,
     .replacedDuring = "CURSOR.PAS",
     .fixedFlags = true},
    {.name = "LinkToARootOnlyFilePutInItsPlaceBeforeTheRewrite",
     .build = AttackersAppendOnlyDirectory,
     .needsRoot = true,
     .asNobody = false,
     .reason = "The file was replaced during the Save",
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"SHADOW"},
     .reopen = LinkToRootOnlyFileInItsPlace,
     .replacedDuring = "CURSOR.PAS",
     .fixedFlags = true},
    {.name = "FileSwappedForALinkDuringTheSave",
     .build =
         [](const fs::path& dir, const fs::path& other) {
             Place(dir / "CURSOR.PAS", 0644);
             Place(other / "REAL.PAS", 0644);
         },
     .reason = "The file was replaced during the Save",
     .entries = {"CURSOR.PAS"},
     .otherEntries = {"OLD.PAS", "REAL.PAS"},
     .write = SwapFileForLink,
     .movedDuring = {"CURSOR.PAS", "../other/OLD.PAS"},
     .replacedDuring = "CURSOR.PAS"},

    // However large the old file is, only what the new text covers is read back.
    {.name = "HugeSparseFileInAReadOnlyDirectory",
     .build =
         [](const fs::path& dir, const fs::path&) {
             PlaceSparse(dir / "CURSOR.PAS", off_t{1} << 40);
             ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
         },
     .written = "CURSOR.PAS",
     .change = Change::InPlace,
     .mode = 0666,
     .entries = {"CURSOR.PAS"}},

    // Where no name may be removed, not even by root, the file is rewritten in place before any
    // temporary file is made that could not be removed again.
    {.name = "AppendOnlyDirectory",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0666, 0, 0);
             SetFlags(dir, "+a");
         },
     .needsRoot = true,
     .written = "CURSOR.PAS",
     .change = Change::InPlace,
     .mode = 0666,
     .entries = {"CURSOR.PAS"},
     .fixedFlags = true},

    // A capability goes with the file, though every write takes it away.
    {.name = "FileWithACapability",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0755, 0, 0);
             GiveCapability(dir / "CURSOR.PAS");
         },
     .needsRoot = true,
     .asNobody = false,
     .written = "CURSOR.PAS",
     .change = Change::Replaced,
     .mode = 0755,
     .owner = 0,
     .group = 0,
     .entries = {"CURSOR.PAS"}},
    {.name = "FileWithACapabilityTheSaverMayNotSet",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0755);
             GiveCapability(dir / "CURSOR.PAS");
         },
     .needsRoot = true,
     .reason = "Operation not permitted",
     .entries = {"CURSOR.PAS"}},
    {.name = "FileWithACapabilityRewrittenInPlace",
     .build =
         [](const fs::path& dir, const fs::path&) {
             Place(dir / "CURSOR.PAS", 0755, 0, 0);
             GiveCapability(dir / "CURSOR.PAS");
             SetFlags(dir, "+a");
         },
     .needsRoot = true,
     .asNobody = false,
     .written = "CURSOR.PAS",
     .change = Change::InPlace,
     .mode = 0755,
     .entries = {"CURSOR.PAS"},
     .fixedFlags = true},
};

// What a path is now, without following a link at its end.
struct Seen {
    bool exists = false;
    struct stat info {};
    std::string bytes;
    std::string linkText;
    std::vector<std::pair<std::string, std::string>> attributes; // every extended attribute
    std::string acl;                                             // as getfacl shows it
};

std::vector<std::pair<std::string, std::string>> AttributesOf(const fs::path& path) {
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string names(65536, '\0');
    const ssize_t size = llistxattr(path.c_str(), names.data(), names.size());
    names.resize(size > 0 ? static_cast<size_t>(size) : 0);
    for (size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
        std::string value(65536, '\0');
        const ssize_t got = lgetxattr(path.c_str(), &names[at], value.data(), value.size());
        value.resize(got > 0 ? static_cast<size_t>(got) : 0);
        attributes.emplace_back(&names[at], value);
    }
    std::sort(attributes.begin(), attributes.end());
    return attributes;
}

Seen Look(const fs::path& path) {
    Seen seen;
    seen.exists = lstat(path.c_str(), &seen.info) == 0;
    // A huge sparse file is told by its size alone.
    constexpr off_t Readable = off_t{1} << 20;
    if (seen.exists && S_ISREG(seen.info.st_mode)) {
        seen.bytes = seen.info.st_size < Readable ? ReadFile(path)
                                                  : "size " + std::to_string(seen.info.st_size);
        seen.attributes = AttributesOf(path);
        seen.acl =
            RunCommand({"getfacl", "--omit-header", "--absolute-names", path.string()}).second;
    }
    if (seen.exists && S_ISLNK(seen.info.st_mode)) {
        std::error_code ignored;
        seen.linkText = fs::read_symlink(path, ignored).string();
    }
    return seen;
}

void ExpectUnchanged(const fs::path& path, const Seen& before) {
    const Seen after = Look(path);
    ASSERT_EQ(after.exists, before.exists) << path;
    if (!before.exists) {
        return;
    }
    EXPECT_EQ(after.info.st_ino, before.info.st_ino) << path;
    EXPECT_EQ(after.info.st_mode, before.info.st_mode) << path;
    EXPECT_EQ(after.info.st_uid, before.info.st_uid) << path;
    EXPECT_EQ(after.info.st_gid, before.info.st_gid) << path;
    EXPECT_EQ(after.bytes, before.bytes) << path;
    EXPECT_EQ(after.linkText, before.linkText) << path;
    EXPECT_EQ(after.attributes, before.attributes) << path;
    EXPECT_EQ(after.acl, before.acl) << path;
}

// Sets a kernel setting for one test and puts the old value back after it. Tests run in
// parallel processes, so each holds a lock on the setting meanwhile.
class KernelSetting {
  public:
    KernelSetting(const char* path, const char* value)
        : path_(path), lock_(open(path, O_RDONLY | O_CLOEXEC)) {
        if (lock_ < 0 || flock(lock_, LOCK_EX) != 0) {
            reason_ = std::strerror(errno);
            return;
        }
        old_ = ReadFile(path);
        const int fd = open(path, O_WRONLY | O_CLOEXEC);
        set_ = fd >= 0 && !old_.empty() && write(fd, value, std::strlen(value)) > 0;
        reason_ = set_ ? "" : std::strerror(errno);
        if (fd >= 0) {
            close(fd);
        }
    }
    ~KernelSetting() {
        if (set_) {
            WriteFile(path_, old_);
        }
        if (lock_ >= 0) {
            close(lock_);
        }
    }
    KernelSetting(const KernelSetting&) = delete;
    KernelSetting& operator=(const KernelSetting&) = delete;
    bool Set() const { return set_; }
    const std::string& Reason() const { return reason_; }

  private:
    const char* path_;
    int lock_;
    std::string old_;
    bool set_ = false;
    std::string reason_;
};

// path, with the prefix from swapped for to.
fs::path Moved(const fs::path& path, const fs::path& from, const fs::path& to) {
    const std::string text = path.string();
    const std::string prefix = from.string();
    if (from.empty() || text.compare(0, prefix.size(), prefix) != 0 ||
        (text.size() > prefix.size() && text[prefix.size()] != '/')) {
        return path;
    }
    return to.string() + text.substr(prefix.size());
}

class SaveTargets : public SaveDirectories,
                    public testing::WithParamInterface<std::tuple<TargetCase, bool>> {};

TEST_P(SaveTargets, EndAsTheyShould) {
    const auto& [c, unnamedRefused] = GetParam();
    if (c.needsRoot && geteuid() != 0) {
        GTEST_SKIP() << "building this case needs root";
    }
    std::string reason;
    if (c.tmpfs != nullptr && !MountTmpfs(c.tmpfs, reason)) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << reason
                     << "): the full-disk case needs root and mount permission";
    }
    std::optional<KernelSetting> guard;
    if (c.kernelGuard != nullptr) {
        guard.emplace("/proc/sys/fs/protected_symlinks", c.kernelGuard);
        if (!guard->Set()) {
            GTEST_SKIP() << "cannot set fs.protected_symlinks to " << c.kernelGuard << " here ("
                         << guard->Reason() << "): the case is the guard set so";
        }
    }
    std::optional<KernelSetting> hardLinkGuard;
    if (c.hardLinkGuard != nullptr) {
        hardLinkGuard.emplace("/proc/sys/fs/protected_hardlinks", c.hardLinkGuard);
        if (!hardLinkGuard->Set()) {
            GTEST_SKIP() << "cannot set fs.protected_hardlinks to " << c.hardLinkGuard << " here ("
                         << hardLinkGuard->Reason() << ")";
        }
    }
    // The scratch directory is removed after the test, which those flags would forbid. Only the
    // working directory gets them.
    struct FlagsOff {
        const fs::path dir;
        bool on;
        ~FlagsOff() {
            if (on) {
                RunCommand({"chattr", "-a", "-i", dir.string()});
            }
        }
    } flagsOff{dir_, c.fixedFlags};
    c.build(dir_, other_);
    if (HasFatalFailure()) {
        return;
    }
    // Every name the case has before the Save, as it is then.
    std::vector<std::pair<fs::path, Seen>> before;
    for (const fs::path& dir : {dir_, other_}) {
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            before.emplace_back(entry.path(), Look(entry.path()));
        }
    }
    const fs::path written = (dir_ / c.written).lexically_normal();
    const Seen old = Look(written);

    SessionSetup setup{.asNobody = c.asNobody,
                       .groups = c.groups,
                       .fileSizeLimit = c.fileSizeLimit,
                       .unnamedFilesRefused = unnamedRefused,
                       .write = c.write,
                       .reopen = c.reopen,
                       .target = c.written};
    const ChildResult result = RunSessionInChild(dir_, setup, 10s);
    const bool fails = *c.reason != '\0';
    EXPECT_EQ(result.status, fails ? FailedSave : GoodSave) << DescribeStatus(result.status);
    EXPECT_EQ(result.errors,
              fails ? "Could not save CURSOR.PAS: " + std::string(c.reason) + "\n" : std::string());
    if (c.quick) {
        EXPECT_LT(result.took, 1s);
    }

    EXPECT_EQ(Entries(dir_), c.entries);
    EXPECT_EQ(Entries(other_), c.otherEntries);
    for (const auto& [path, entries] : c.nestedEntries) {
        EXPECT_EQ(Entries(dir_ / path), entries) << path;
    }
    const fs::path movedFrom =
        c.movedDuring.first != nullptr ? (dir_ / c.movedDuring.first).lexically_normal() : "";
    const fs::path movedTo =
        c.movedDuring.second != nullptr ? (dir_ / c.movedDuring.second).lexically_normal() : "";
    const fs::path replaced =
        c.replacedDuring != nullptr ? (dir_ / c.replacedDuring).lexically_normal() : "";
    for (const auto& [path, seen] : before) {
        if (path == replaced) {
            continue;
        }
        if (c.change == Change::None || path != written) {
            // A link that is written through stays the link it was.
            ExpectUnchanged(Moved(path, movedFrom, movedTo), seen);
        }
    }
    if (c.change == Change::None) {
        return;
    }
    const Seen now = Look(written);
    ASSERT_TRUE(now.exists && S_ISREG(now.info.st_mode)) << written;
    EXPECT_EQ(now.bytes, EmptyGridPascal());
    EXPECT_EQ(now.info.st_mode & 07777, c.mode);
    EXPECT_EQ(now.info.st_nlink, 1u);
    if (old.exists) {
        EXPECT_EQ(now.attributes, old.attributes);
        EXPECT_EQ(now.acl, old.acl);
    }
    if (c.change == Change::InPlace) {
        EXPECT_EQ(now.info.st_ino, old.info.st_ino);
        EXPECT_EQ(now.info.st_uid, old.info.st_uid);
        EXPECT_EQ(now.info.st_gid, old.info.st_gid);
        return;
    }
    if (c.change == Change::Replaced) {
        EXPECT_NE(now.info.st_ino, old.info.st_ino);
    }
    EXPECT_EQ(now.info.st_uid, c.owner.value_or(SaverUid(c)));
    EXPECT_EQ(now.info.st_gid, c.group.value_or(SaverGid(c)));
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargets,
                         testing::Combine(testing::ValuesIn(TargetCases), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_UnnamedFilesRefused" : "");
                         });

// The field takes no "/", "." or "\\", so a typed name cannot reach another directory: each of
// these Saves lands in the working directory under what is left of the name.
TEST_F(SaveDirectories, ATypedNameCannotLeaveTheWorkingDirectory) {
    const ChildResult result = RunInChild([&] {
        if (chdir(dir_.c_str()) != 0) {
            return NoWorkingDirectory;
        }
        ResetKit();
        UseHeadlessHost();
        for (const char* typed : {"../../UP", "/TMP/X", "..\\..\\W", "~/.HOME", "./.."}) {
            ScriptClick(160, 193);
            ScriptText(typed);
            ScriptKey(13, ScanEnter);
            ScriptClick(30, 26);
        }
        ScriptClick(30, 71);
        return RunEditor();
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"HOME.PAS", "TMPX.PAS", "UP.PAS", "W.PAS"}));
    EXPECT_EQ(Entries(base_), (std::vector<std::string>{"case", "other"}));
    EXPECT_EQ(Entries(other_), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(dir_ / "UP.PAS"), EmptyGridPascal());
}

// Without this the rows above would not reach the named temporary files.
TEST(UnnamedFilesRefused, TheKernelRefusesThemWhenAsked) {
    const std::string dir = fs::temp_directory_path().string();
    const ChildResult result = RunInChild([&] {
        if (open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600) < 0) {
            return 2;
        }
        if (!RefuseUnnamedFiles()) {
            return 3;
        }
        return open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600) < 0 && errno == EOPNOTSUPP ? 0 : 1;
    });
    EXPECT_EQ(result.status, 0);
}

} // namespace
