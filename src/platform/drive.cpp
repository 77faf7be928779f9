#include "platform/drive.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/paths.h"
#include "rt/fs/faults.h"
#include "rt/fs/network.h"

namespace platform {

using rt::Error;
using rt::Result;
using rt::Status;

bool isNetworkFileSystemType(std::int64_t fsType) { return rt::fs::isNetworkFileSystemType(fsType); }

std::string nearestExistingFolder(std::string_view path) {
  std::string p = withoutSeparator(path);
  while (!p.empty()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return p;
    std::size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) break;
    p = slash == 0 ? "/" : p.substr(0, slash);
    if (p == "/") return p;
  }
  return ".";
}

Result<bool> isOnNetwork(std::string_view path) {
  std::string folder = nearestExistingFolder(path);
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) != 0) return Status::fromErrno(errno, "statfs " + folder);
  return isNetworkFileSystemType(static_cast<std::int64_t>(fs.f_type));
}

Result<std::uint64_t> freeSpace(std::string_view path) {
  std::string folder = nearestExistingFolder(path);
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) != 0) return Status::fromErrno(errno, "statvfs " + folder);
  return static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
}

Result<std::string> currentFolder() {
  std::vector<char> buf(4096);
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return Status::fromErrno(errno, "getcwd");
    buf.resize(buf.size() * 2);
  }
  return std::string(buf.data());
}

Status changeFolder(std::string_view path) {
  std::string p(path);
  if (::chdir(p.c_str()) != 0) return Status::fromErrno(errno, "chdir " + p);
  return {};
}

bool canWriteTo(std::string_view path) {
  std::string folder = nearestExistingFolder(path);
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool folderExists(std::string_view path) {
  struct stat st {};
  return !path.empty() && ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileExists(std::string_view path) {
  struct stat st {};
  return !path.empty() && ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Status createFolder(std::string_view path) {
  std::string p = withoutSeparator(path);
  if (rt::fs::mkdir(p.c_str(), 0777) != 0) return Status::fromErrno(errno, "mkdir " + p);
  return {};
}

Result<std::string> createFolders(std::string_view path) {
  if (path.empty()) return Result<std::string>(Error::kBadArgument, "empty folder name");
  std::string current = path.front() == '/' ? "/" : "";
  std::size_t pos = 0;
  while (pos < path.size()) {
    std::size_t end = path.find_first_of("/", pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    std::string next = join(current, part);
    Result<std::string> existing = part == ".." ? Result<std::string>(next) : resolveExisting(next);
    if (existing) {
      if (!folderExists(*existing)) return Result<std::string>(Error::kNotFolder, *existing);
      current = std::move(*existing);
      continue;
    }
    if (existing.code() != Error::kNotFound) return existing.status();
    if (rt::fs::mkdir(next.c_str(), 0777) != 0 && !(errno == EEXIST && folderExists(next)))
      return Status::fromErrno(errno, "mkdir " + next);
    current = std::move(next);
  }
  return current.empty() ? std::string(".") : current;
}

Status removeFolder(std::string_view path) {
  std::string p = withoutSeparator(path);
  if (rt::fs::rmdir(p.c_str()) != 0) return Status::fromErrno(errno, "rmdir " + p);
  return {};
}

}  // namespace platform
