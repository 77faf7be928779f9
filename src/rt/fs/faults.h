// The one seam between the program and the disk. Every call that changes a file or a folder
// (a write, a truncation, a sync, a rename, a removal, a creating open, a new folder or link, a
// change of mode or time) goes through here, and nowhere else: a test of tests/layers fails on
// a direct call anywhere outside rt/fs. Beside them, the calls that only look (an open for
// reading, a close, a stat, a lock, a folder listing) can go through here too, so that what
// runs on a shared folder can be counted and failed the same way.
//
// A test installs a hook and sees each call before it is made (and may make it fail as a full
// disk, a failing disk or a write cut short does, without a full disk), and again once it is
// made, with what it gave (so that it can keep what each file held at its last sync).
//
// The hook below is the one process-wide variable outside the program state object, and the
// one exception to that rule: a fault has to reach a system call several layers under the
// function a test drives (a table's page write under a save, the fsync under a letter), and
// threading a hook through every one of those signatures would put a test's concern into
// every layer. The programs never install one; with none installed each call is the system
// call behind a single test of a pointer.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace rt::fs {

enum class Call {
  // Calls that change what a file holds or where it is.
  kWrite,         // write, pwrite (and a write through a memory mapping, see faultsInstalled)
  kSync,          // fsync, fdatasync, syncfs
  kRename,        // rename, rename without replacing
  kTruncate,      // ftruncate, and the truncation of an open with O_TRUNC
  kCreate,        // an open that may create or empty a file (O_CREAT, O_TRUNC, O_TMPFILE)
  kRemove,        // unlink
  kMakeFolder,    // mkdir
  kRemoveFolder,  // rmdir
  kLink,          // link
  kAttributes,    // fchmod, chmod, futimens
  // Calls that only look: counted, and failed when a test says so.
  kOpen,   // an open that creates nothing
  kClose,  // close
  kStat,   // stat, lstat, fstat
  kLock,   // a record lock (fcntl) or a whole-file lock (flock)
  kList,   // opening a folder to list it
};

// Whether a call changes the disk (the first group above).
constexpr bool changesDisk(Call c) { return c <= Call::kAttributes; }

// One call as the hook sees it. Its names and bytes are the caller's, valid during the call
// only: a hook that keeps them copies them.
struct Op {
  Call call = Call::kWrite;
  int fd = -1;                  // the descriptor the call works on; -1 for a call by name
  const char* path = nullptr;   // the name it works on (a rename's or a link's new name)
  const char* from = nullptr;   // a rename's or a link's old name
  const void* data = nullptr;   // a write's bytes
  std::size_t bytes = 0;        // a write's size, a truncation's new length
  off_t offset = -1;            // a pwrite's offset; -1 for the file's current position
  // An open's flags, a lock's command, a sync's kind (below), a new folder's or a chmod's mode,
  // 1 for a rename that must not replace.
  int flags = 0;
};

// Op::flags of a kSync.
inline constexpr int kSyncAll = 0;        // fsync
inline constexpr int kSyncData = 1;       // fdatasync
inline constexpr int kSyncFileSystem = 2; // syncfs

// What becomes of one call.
struct Injected {
  int error = 0;  // the call fails with this errno; 0: it goes ahead
  // A write of more bytes writes only this many (at least one) and says so, as a write the
  // disk filled under does; the caller must write the rest.
  std::size_t limit = std::numeric_limits<std::size_t>::max();
};

// Sees each call while installed, from any thread.
class FaultInjector {
 public:
  // Before the call: whether it goes ahead.
  virtual Injected on(const Op& op) = 0;
  // After a call that went ahead (or was cut short): what it returned (-1 on failure, with
  // `error` its errno; a creating open's descriptor; a write's bytes written).
  virtual void done(const Op& op, long result, int error) {
    (void)op, (void)result, (void)error;
  }

 protected:
  ~FaultInjector() = default;
};

// For tests only: installs `injector` (nullptr removes it) for every thread of the process.
void installFaults(FaultInjector* injector);

// Whether a hook is installed: a write made through a memory mapping, which no system call
// sees, goes through pwrite instead while one is, so that the hook sees it too (and a hook
// that keeps what was synced counts it unsynced until the file's sync, as the disk does).
bool faultsInstalled();

// The calls, as the system's (-1 with errno on failure), through the installed hook.
ssize_t write(int fd, const void* data, std::size_t size);
ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset);
int ftruncate(int fd, off_t length);
int fsync(int fd);
int fdatasync(int fd);
// syncfs(2): the whole file system of `fd` (a folder) flushed at once.
int syncfs(int fd);
int rename(const char* from, const char* to);
// rename(2) that fails with EEXIST instead of replacing `to` (renameat2 RENAME_NOREPLACE);
// EINVAL or ENOSYS where the file system or the kernel lacks it.
int renameNoReplace(const char* from, const char* to);
int unlink(const char* path);
int mkdir(const char* path, mode_t mode);
int rmdir(const char* path);
int link(const char* from, const char* to);
int fchmod(int fd, mode_t mode);
int chmod(const char* path, mode_t mode);
int futimens(int fd, const struct timespec times[2]);
// open(2): a kCreate when the flags may create or empty a file, else a kOpen.
int open(const char* path, int flags, mode_t mode = 0);

// The calls that only look.
int close(int fd);
int stat(const char* path, struct stat* st);
int lstat(const char* path, struct stat* st);
int fstat(int fd, struct stat* st);
// fcntl(2) with a record-lock command (F_SETLK, F_SETLKW, F_GETLK, F_OFD_...).
int lock(int fd, int command, struct flock* lock);
// flock(2).
int lockFile(int fd, int operation);
DIR* opendir(const char* path);

// The folder and its contents, without following links (std::filesystem::remove_all through
// the seam). Whether `path` is gone (a missing one is); `error` says why not.
bool removeAll(std::string_view path, std::error_code& error);

}  // namespace rt::fs
