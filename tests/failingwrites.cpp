// Writes and syncs that fail on demand, in place of the C library's.
#include "failingwrites.h"

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

namespace {

// The one fault in force, shared by the replaced calls below; failIn sets it whole and stop
// disarms it.
struct Fault {
    QByteArray folder; // with a final "/"
    failingwrites::Stage stage = failingwrites::Stage::Write;
    int nth = 0; // 0: no fault
    int writes = 0;
};

Fault &fault()
{
    static Fault current;
    return current;
}

bool inFaultyFolder(int fd)
{
    // With no fault set, the call passes on without looking up its path.
    if (fault().nth == 0)
        return false;
    char path[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), path, sizeof path);
    // readlink adds no terminating zero, so the length bounds the path. The folder's final "/"
    // keeps "/tmp/a/" from matching "/tmp/ab/x".
    return length > 0 && QByteArray(path, length).startsWith(fault().folder);
}

template<typename Function> Function *next(const char *name)
{
    // RTLD_NEXT skips this program's own definition, which would otherwise call itself without
    // end.
    return reinterpret_cast<Function *>(::dlsym(RTLD_NEXT, name));
}

int failedSync(int fd, int (*sync)(int))
{
    // Syncs aren't counted: any nonzero nth fails each one in the folder.
    if (inFaultyFolder(fd) && fault().stage == failingwrites::Stage::Sync) {
        errno = ENOSPC;
        return -1;
    }
    return sync(fd);
}

} // namespace

namespace failingwrites {

void failIn(const QByteArray &folder, Stage stage, int nth)
{
    // The write count restarts at 0 with each new fault.
    fault() = Fault { folder.endsWith('/') ? folder : folder + '/', stage, nth, 0 };
}

void stop()
{
    fault().nth = 0;
}

} // namespace failingwrites

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    static auto *const real = next<ssize_t(int, const void *, size_t)>("write");
    // The count goes last, so only writes in the folder at this stage advance it. With nth 2, the
    // first passes, the second fails and the third passes again.
    if (inFaultyFolder(fd) && fault().stage == failingwrites::Stage::Write
        && ++fault().writes == fault().nth) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, size);
}

extern "C" int fsync(int fd)
{
    static auto *const real = next<int(int)>("fsync");
    return failedSync(fd, real);
}

extern "C" int fdatasync(int fd)
{
    static auto *const real = next<int(int)>("fdatasync");
    return failedSync(fd, real);
}
