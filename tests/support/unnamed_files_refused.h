// A process that the kernel refuses unnamed files (open with O_TMPFILE), as file systems
// without them do: a seccomp filter makes open and openat with that flag fail with EOPNOTSUPP
// and lets everything else through. For a child of a test: the filter cannot be taken off.
#pragma once

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__)
constexpr unsigned FilterArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned FilterArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned FilterArch = 0;
#endif

// False when this machine cannot be told to refuse them.
inline bool RefuseUnnamedFiles() {
#ifdef O_TMPFILE
    if (FilterArch == 0) {
        return false;
    }
    // The bit that tells O_TMPFILE from O_DIRECTORY; the flags are open's 2nd and openat's 3rd
    // argument, whose low word comes first.
    constexpr unsigned TmpFileBit = O_TMPFILE & ~O_DIRECTORY;
    constexpr unsigned Errno = SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA);
    constexpr unsigned ArgsAt = offsetof(seccomp_data, args);
    // openat's flags are loaded at 8, open's at 6; both are tested at 9.
    sock_filter program[] = {
        /* 0 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        /* 1 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, FilterArch, 1, 0),
        /* 2 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 3 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        /* 4 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 3, 0),
#ifdef __NR_open
        /* 5 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 5),
        /* 6 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ArgsAt + 8),
#else
        /* 5 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 6 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
#endif
        /* 7 */ BPF_JUMP(BPF_JMP | BPF_JA, 1, 0, 0),
        /* 8 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ArgsAt + 16),
        /* 9 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, TmpFileBit, 0, 1),
        /* 10 */ BPF_STMT(BPF_RET | BPF_K, Errno),
        /* 11 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]),
                               program};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
#else
    return false;
#endif
}
