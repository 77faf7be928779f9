#include "rt/fs/network.h"

#include <sys/statfs.h>

#include <cstdlib>
#include <cstring>

namespace rt::fs {

namespace {

// Magic numbers from <linux/magic.h> and the file systems' own headers, written out so the
// list does not depend on which kernel headers the build machine has.
constexpr std::int64_t kNetworkTypes[] = {
    0x6969,      // NFS
    0x517B,      // SMB (smbfs)
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE
    0x73757245,  // Coda
    0x5346414F,  // AFS (OpenAFS)
    0x6B414653,  // kAFS
    0x00C36400,  // Ceph
    0x01021997,  // 9P (v9fs)
    0x564C,      // NCP (NetWare)
    0x01161970,  // GFS2
    0x7461636F,  // OCFS2
    0x0BD00BD0,  // Lustre
};

}  // namespace

bool isNetworkFileSystemType(std::int64_t fsType) {
  // f_type is signed on some ABIs; compare the low 32 bits, where every magic lives.
  std::int64_t low = fsType & 0xFFFFFFFF;
  for (std::int64_t t : kNetworkTypes)
    if (t == low) return true;
  return false;
}

bool sharedOverNetwork(int fd) {
  if (const char* forced = std::getenv("TAVREN_NETWORK_FS"); forced && *forced) return std::strcmp(forced, "0") != 0;
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return true;
  return isNetworkFileSystemType(static_cast<std::int64_t>(fs.f_type));
}

}  // namespace rt::fs
