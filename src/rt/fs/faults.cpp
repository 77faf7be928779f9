#include "rt/fs/faults.h"

#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

namespace rt::fs {

namespace {

#ifndef RENAME_NOREPLACE
constexpr unsigned kRenameNoReplace = 1;
#else
constexpr unsigned kRenameNoReplace = RENAME_NOREPLACE;
#endif

// The test hook (see the header for why it is the one global). Atomic because a test may
// install it while a thread of its own (a server, a watchdog) is writing.
std::atomic<FaultInjector*> gHook{nullptr};

FaultInjector* hook() { return gHook.load(std::memory_order_acquire); }

// A call with a hook installed: asked first, told after. `sys` makes the call; a write's is
// given the size the hook lets through.
template <typename R, typename Sys>
R hooked(FaultInjector& h, const Op& op, Sys sys) {
  const Injected i = h.on(op);
  if (i.error != 0) {
    errno = i.error;
    return static_cast<R>(-1);
  }
  const R r = sys(std::min(op.bytes, std::max<std::size_t>(i.limit, 1)));
  const int err = r < 0 ? errno : 0;
  h.done(op, static_cast<long>(r), err);
  if (r < 0) errno = err;
  return r;
}

// The same for a call that takes no size (the size given to `sys` is ignored).
template <typename R, typename Sys>
R call(const Op& op, Sys sys) {
  FaultInjector* const h = hook();
  if (h == nullptr) [[likely]]
    return sys(op.bytes);
  return hooked<R>(*h, op, sys);
}

}  // namespace

void installFaults(FaultInjector* injector) { gHook.store(injector, std::memory_order_release); }

bool faultsInstalled() { return hook() != nullptr; }

ssize_t write(int fd, const void* data, std::size_t size) {
  FaultInjector* const h = hook();
  if (h == nullptr) [[likely]]
    return ::write(fd, data, size);
  return hooked<ssize_t>(*h, {.call = Call::kWrite, .fd = fd, .data = data, .bytes = size},
                         [&](std::size_t n) { return ::write(fd, data, n); });
}

ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) {
  FaultInjector* const h = hook();
  if (h == nullptr) [[likely]]
    return ::pwrite(fd, data, size, offset);
  return hooked<ssize_t>(*h, {.call = Call::kWrite, .fd = fd, .data = data, .bytes = size, .offset = offset},
                         [&](std::size_t n) { return ::pwrite(fd, data, n, offset); });
}

int ftruncate(int fd, off_t length) {
  return call<int>({.call = Call::kTruncate, .fd = fd, .bytes = static_cast<std::size_t>(std::max<off_t>(length, 0))},
                   [&](std::size_t) { return ::ftruncate(fd, length); });
}

int fsync(int fd) {
  return call<int>({.call = Call::kSync, .fd = fd, .flags = kSyncAll}, [&](std::size_t) { return ::fsync(fd); });
}

int fdatasync(int fd) {
  return call<int>({.call = Call::kSync, .fd = fd, .flags = kSyncData},
                   [&](std::size_t) { return ::fdatasync(fd); });
}

int syncfs(int fd) {
  return call<int>({.call = Call::kSync, .fd = fd, .flags = kSyncFileSystem},
                   [&](std::size_t) { return ::syncfs(fd); });
}

int rename(const char* from, const char* to) {
  return call<int>({.call = Call::kRename, .path = to, .from = from},
                   [&](std::size_t) { return ::rename(from, to); });
}

int renameNoReplace(const char* from, const char* to) {
  return call<int>({.call = Call::kRename, .path = to, .from = from, .flags = 1}, [&](std::size_t) {
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, kRenameNoReplace));
  });
}

int unlink(const char* path) {
  return call<int>({.call = Call::kRemove, .path = path}, [&](std::size_t) { return ::unlink(path); });
}

int mkdir(const char* path, mode_t mode) {
  return call<int>({.call = Call::kMakeFolder, .path = path, .flags = static_cast<int>(mode)},
                   [&](std::size_t) { return ::mkdir(path, mode); });
}

int rmdir(const char* path) {
  return call<int>({.call = Call::kRemoveFolder, .path = path}, [&](std::size_t) { return ::rmdir(path); });
}

int link(const char* from, const char* to) {
  return call<int>({.call = Call::kLink, .path = to, .from = from}, [&](std::size_t) { return ::link(from, to); });
}

int fchmod(int fd, mode_t mode) {
  return call<int>({.call = Call::kAttributes, .fd = fd, .flags = static_cast<int>(mode)},
                   [&](std::size_t) { return ::fchmod(fd, mode); });
}

int chmod(const char* path, mode_t mode) {
  return call<int>({.call = Call::kAttributes, .path = path, .flags = static_cast<int>(mode)},
                   [&](std::size_t) { return ::chmod(path, mode); });
}

int futimens(int fd, const struct timespec times[2]) {
  return call<int>({.call = Call::kAttributes, .fd = fd}, [&](std::size_t) { return ::futimens(fd, times); });
}

int open(const char* path, int flags, mode_t mode) {
  const bool creates = (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  return call<int>({.call = creates ? Call::kCreate : Call::kOpen, .path = path, .flags = flags},
                   [&](std::size_t) { return ::open(path, flags, mode); });
}

int close(int fd) {
  return call<int>({.call = Call::kClose, .fd = fd}, [&](std::size_t) { return ::close(fd); });
}

int stat(const char* path, struct stat* st) {
  return call<int>({.call = Call::kStat, .path = path}, [&](std::size_t) { return ::stat(path, st); });
}

int lstat(const char* path, struct stat* st) {
  return call<int>({.call = Call::kStat, .path = path, .flags = O_NOFOLLOW},
                   [&](std::size_t) { return ::lstat(path, st); });
}

int fstat(int fd, struct stat* st) {
  return call<int>({.call = Call::kStat, .fd = fd}, [&](std::size_t) { return ::fstat(fd, st); });
}

int lock(int fd, int command, struct flock* l) {
  return call<int>({.call = Call::kLock, .fd = fd, .flags = command},
                   [&](std::size_t) { return ::fcntl(fd, command, l); });
}

int lockFile(int fd, int operation) {
  return call<int>({.call = Call::kLock, .fd = fd, .flags = operation},
                   [&](std::size_t) { return ::flock(fd, operation); });
}

DIR* opendir(const char* path) {
  FaultInjector* const h = hook();
  if (h == nullptr) [[likely]]
    return ::opendir(path);
  const Op op{.call = Call::kList, .path = path};
  if (const Injected i = h->on(op); i.error != 0) {
    errno = i.error;
    return nullptr;
  }
  DIR* const d = ::opendir(path);
  const int err = d == nullptr ? errno : 0;
  h->done(op, d == nullptr ? -1 : 0, err);
  if (d == nullptr) errno = err;
  return d;
}

bool removeAll(std::string_view folder, std::error_code& error) {
  const std::string path(folder);
  const auto failed = [&error] {
    error = std::error_code(errno, std::system_category());
    return false;
  };
  error.clear();
  struct stat st {};
  if (fs::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? true : failed();
  if (S_ISDIR(st.st_mode)) {
    DIR* const d = fs::opendir(path.c_str());
    if (d == nullptr) return failed();
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    for (const std::string& n : names)
      if (!removeAll(path + "/" + n, error)) return false;
    if (fs::rmdir(path.c_str()) != 0 && errno != ENOENT) return failed();
  } else if (fs::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return failed();
  }
  return true;
}

}  // namespace rt::fs
