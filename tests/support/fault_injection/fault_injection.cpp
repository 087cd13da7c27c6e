// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in front of the C library's file calls and fails, or kills the
// process at, the nth call that writes inside one folder: opening a file
// there for writing, writing, syncing, changing its mode or closing such a
// file, linking or renaming into the folder. Linked into a test it is armed
// with fare_fault_arm(); loaded with LD_PRELOAD into another program it reads
//   FARE_FAULT_DIR    the folder
//   FARE_FAULT_AT     the call to fail, counted from 1 (0: only count)
//   FARE_FAULT_KILL   1 to end the process with SIGKILL there instead
//   FARE_FAULT_COUNT  a file that gets the number of calls seen, at exit.

#include "tests/support/fault_injection/fault_injection.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

struct State {
    std::mutex lock;
    std::string folder; // with a trailing slash; empty while disarmed
    long failAt = 0;
    bool kill = false;
    long calls = 0;
    std::vector<const char*> log; // the kind of each call counted
    std::set<int> files;          // descriptors opened for writing in the folder
};

State& state()
{
    static State* const instance = new State; // lives past every static destructor
    return *instance;
}

template <typename Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

std::string absolute(int dirfd, const char* path)
{
    if (!path)
        return {};
    if (path[0] == '/')
        return path;
    char base[4096];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return path;
    } else {
        const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
        const ssize_t length = readlink(link.c_str(), base, sizeof base - 1);
        if (length < 0)
            return path;
        base[length] = '\0';
    }
    return std::string(base) + '/' + path;
}

bool inFolder(const std::string& path)
{
    const std::string& folder = state().folder;
    return !folder.empty() && (path + '/' == folder || path.compare(0, folder.size(), folder) == 0);
}

// Counts a call that writes in the folder; true when it is the one to fail.
bool failsNow(const char* call)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    s.log.push_back(call);
    if (++s.calls != s.failAt)
        return false;
    if (s.kill)
        ::kill(getpid(), SIGKILL);
    return true;
}

bool isTracked(int fd)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    return s.files.count(fd) != 0;
}

bool writes(int flags)
{
    return (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

int openIn(int dirfd, const char* path, int flags, mode_t mode)
{
    static const auto realOpenat = real<int (*)(int, const char*, int, ...)>("openat");
    const bool watched = writes(flags) && inFolder(absolute(dirfd, path));
    if (watched && failsNow("open")) {
        errno = EIO;
        return -1;
    }
    const int fd = realOpenat(dirfd, path, flags, mode);
    if (watched && fd >= 0) {
        std::lock_guard guard(state().lock);
        state().files.insert(fd);
    }
    return fd;
}

mode_t modeArgument(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// A call on a descriptor of the folder: counted, and failed with `error` when its turn comes.
bool failsOn(const char* call, int fd, int error)
{
    if (!isTracked(fd) || !failsNow(call))
        return false;
    errno = error;
    return true;
}

bool failsInto(const char* call, int dirfd, const char* path)
{
    if (!inFolder(absolute(dirfd, path)) || !failsNow(call))
        return false;
    errno = EIO;
    return true;
}

struct EnvironmentArming {
    EnvironmentArming()
    {
        if (const char* folder = std::getenv("FARE_FAULT_DIR")) {
            const char* at = std::getenv("FARE_FAULT_AT");
            const char* kill = std::getenv("FARE_FAULT_KILL");
            fare_fault_arm(folder, at ? std::atol(at) : 0, kill && std::strcmp(kill, "1") == 0);
        }
    }
    ~EnvironmentArming()
    {
        if (const char* countFile = std::getenv("FARE_FAULT_COUNT")) {
            if (FILE* out = std::fopen(countFile, "w")) {
                std::fprintf(out, "%ld\n", fare_fault_calls());
                std::fclose(out);
            }
        }
    }
} environmentArming;

} // namespace

extern "C" {

void fare_fault_arm(const char* folder, long failAt, int kill)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    s.folder = folder && *folder ? std::string(folder) + '/' : std::string();
    s.failAt = failAt;
    s.kill = kill != 0;
    s.calls = 0;
    s.log.clear();
    s.files.clear();
}

void fare_fault_disarm()
{
    fare_fault_arm(nullptr, 0, 0);
}

long fare_fault_calls()
{
    State& s = state();
    std::lock_guard guard(s.lock);
    return s.calls;
}

const char* fare_fault_call(long n)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    return n >= 1 && n <= long(s.log.size()) ? s.log[std::size_t(n - 1)] : "";
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    return openIn(AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    return openIn(dirfd, path, flags, mode);
}

// The C library's 64-bit names are the same calls here.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int dirfd, const char* path, int flags, ...) __attribute__((alias("openat")));

ssize_t write(int fd, const void* buffer, size_t count)
{
    static const auto realWrite = real<ssize_t (*)(int, const void*, size_t)>("write");
    return failsOn("write", fd, ENOSPC) ? -1 : realWrite(fd, buffer, count);
}

int fsync(int fd)
{
    static const auto realFsync = real<int (*)(int)>("fsync");
    return failsOn("fsync", fd, EIO) ? -1 : realFsync(fd);
}

int fdatasync(int fd)
{
    static const auto realFdatasync = real<int (*)(int)>("fdatasync");
    return failsOn("fdatasync", fd, EIO) ? -1 : realFdatasync(fd);
}

int fchmod(int fd, mode_t mode)
{
    static const auto realFchmod = real<int (*)(int, mode_t)>("fchmod");
    return failsOn("fchmod", fd, EIO) ? -1 : realFchmod(fd, mode);
}

int close(int fd)
{
    static const auto realClose = real<int (*)(int)>("close");
    const bool fails = failsOn("close", fd, EIO);
    {
        std::lock_guard guard(state().lock);
        state().files.erase(fd);
    }
    // A failed close still frees the descriptor, as the kernel's does.
    const int result = realClose(fd);
    if (fails)
        errno = EIO;
    return fails ? -1 : result;
}

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags)
{
    static const auto realLinkat = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return failsInto("link", newdirfd, newpath) ? -1 : realLinkat(olddirfd, oldpath, newdirfd, newpath, flags);
}

int rename(const char* oldpath, const char* newpath)
{
    static const auto realRename = real<int (*)(const char*, const char*)>("rename");
    return failsInto("rename", AT_FDCWD, newpath) ? -1 : realRename(oldpath, newpath);
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath)
{
    static const auto realRenameat = real<int (*)(int, const char*, int, const char*)>("renameat");
    return failsInto("rename", newdirfd, newpath) ? -1 : realRenameat(olddirfd, oldpath, newdirfd, newpath);
}

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags)
{
    static const auto realRenameat2 = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return failsInto("rename", newdirfd, newpath) ? -1 : realRenameat2(olddirfd, oldpath, newdirfd, newpath, flags);
}

} // extern "C"
