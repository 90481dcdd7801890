// The calls are taken over by defining them in the executable: the dynamic linker looks there first,
// for the program's libraries and Qt's alike, and dlsym(RTLD_NEXT) finds the next definition (the C
// library's, or a sanitizer's that wraps it). Each definition repeats the C library's declaration,
// rename's with its noexcept.
#include "tests/common/WriteFaults.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/types.h>
#include <unistd.h>

namespace {

// One instance serves every overridden call, so the byte budget and the hit count run over all
// descriptors and threads together; `lock` guards both counters.
struct State {
    std::mutex lock;
    char folder[PATH_MAX] = {};
    size_t folderLength = 0;
    WriteFaults::Plan plan;
    long written = 0;
    int hits = 0;
};

// Tested first by each override: while it is false, calls go straight to the real function without
// reading the plan or looking up a path.
std::atomic<bool> g_armed{false};

State &state() {
    static State s;
    return s;
}

template <typename F> F next(const char *name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool inFolder(const char *path) {
    const State &s = state();
    // The separator test keeps siblings out: with folder "/tmp/a", "/tmp/a/x" matches but
    // "/tmp/ab/x" does not. The comparison is textual, so a relative path never matches.
    return path && s.folderLength > 0 && std::strncmp(path, s.folder, s.folderLength) == 0 &&
           path[s.folderLength] == '/';
}

bool fdInFolder(int fd) {
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // readlink adds no terminator, hence the byte kept back for it. A pipe or socket gives a name
    // like "pipe:[123]", which cannot match an absolute folder.
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) {
        return false;
    }
    path[n] = '\0';
    return inFolder(path);
}

// How many of `size` bytes a write may take: all, some (a short write), or none (-1 with errno set).
ssize_t allowedBytes(int fd, size_t size) {
    if (!g_armed.load() || !fdInFolder(fd)) {
        return ssize_t(size);
    }
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.plan.call != WriteFaults::Call::Write) {
        return ssize_t(size);
    }
    // With afterBytes 4096 and writes of 3000 bytes, the first passes whole, the second is cut to
    // 1096 (hit 1) and the third fails (hit 2). A write that exactly fills the room is no hit.
    const long room = s.plan.afterBytes - s.written;
    if (room >= long(size)) {
        s.written += long(size);
        return ssize_t(size);
    }
    ++s.hits;
    if (room > 0) {
        s.written += room;
        return ssize_t(room);
    }
    errno = s.plan.error;
    return -1;
}

bool failsHere(WriteFaults::Call call, int fd) {
    if (!g_armed.load() || state().plan.call != call || !fdInFolder(fd)) {
        return false;
    }
    std::lock_guard<std::mutex> guard(state().lock);
    ++state().hits;
    return true;
}

} // namespace

namespace WriteFaults {

bool available() {
    // The test's own definition must be the one the C library's callers reach.
    return reinterpret_cast<void *>(dlsym(RTLD_DEFAULT, "pwrite")) == reinterpret_cast<void *>(&::pwrite);
}

void arm(const char *folder, Plan plan) {
    State &s = state();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        // The last byte of the array is never written and stays zero, so the strlen below always
        // finds an end.
        std::strncpy(s.folder, folder, sizeof s.folder - 1);
        s.folderLength = std::strlen(s.folder);
        s.plan = plan;
        s.written = 0;
        s.hits = 0;
    }
    // Set last, so that a thread which sees the flag turn true also sees the folder, plan and
    // cleared counters.
    g_armed.store(true);
}

// Leaves the counters alone, so hits() can still be read afterwards; the next arm() resets them.
void disarm() {
    g_armed.store(false);
}

int hits() {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().hits;
}

} // namespace WriteFaults

extern "C" {

// A cut write reaches the real function with the smaller size, so the file really receives those
// bytes and the caller gets an ordinary short count.
ssize_t write(int fd, const void *data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    const ssize_t allowed = allowedBytes(fd, size);
    return allowed < 0 ? -1 : real(fd, data, size_t(allowed));
}

ssize_t pwrite(int fd, const void *data, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    const ssize_t allowed = allowedBytes(fd, size);
    return allowed < 0 ? -1 : real(fd, data, size_t(allowed), offset);
}

// Code built for 64-bit offsets may call this name instead of pwrite; both draw on the same byte
// budget.
ssize_t pwrite64(int fd, const void *data, size_t size, off64_t offset) {
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    const ssize_t allowed = allowedBytes(fd, size);
    return allowed < 0 ? -1 : real(fd, data, size_t(allowed), offset);
}

int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    if (failsHere(WriteFaults::Call::Sync, fd)) {
        errno = state().plan.error;
        return -1;
    }
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    if (failsHere(WriteFaults::Call::Sync, fd)) {
        errno = state().plan.error;
        return -1;
    }
    return real(fd);
}

int close(int fd) {
    static const auto real = next<int (*)(int)>("close");
    // Decided before the real close, because afterwards the descriptor no longer leads to a path.
    // errno is set after it, so the real call cannot overwrite the planned error.
    const bool fail = failsHere(WriteFaults::Call::Close, fd);
    const int result = real(fd);
    if (fail) {
        errno = state().plan.error;
        return -1;
    }
    return result;
}

int rename(const char *from, const char *to) noexcept {
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    // Only the target path counts, as the caller spelled it. The real rename is not run, so both
    // names stay as they were.
    if (g_armed.load() && state().plan.call == WriteFaults::Call::Rename && inFolder(to)) {
        {
            std::lock_guard<std::mutex> guard(state().lock);
            ++state().hits;
        }
        errno = state().plan.error;
        return -1;
    }
    return real(from, to);
}

} // extern "C"
