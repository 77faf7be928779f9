// Whether a file lies on a network file system (NFS, SMB and the like), where the machines
// sharing it do not share one page cache: a client sees another machine's writes only when it
// opens the file, takes a byte-range lock on it or revalidates its attributes, and its own
// writes reach the server when it syncs or lets a lock go.
#pragma once

#include <cstdint>

namespace rt::fs {

// f_type of statfs(2) names a network file system.
bool isNetworkFileSystemType(std::int64_t fsType);

// Whether the file open on `fd` must be shared as a network file system's are. The
// environment variable TAVREN_NETWORK_FS forces the answer ("1": yes, "0": no), so that the
// engine's tests run both ways on a machine without a network client; otherwise fstatfs says.
// A file whose file system cannot be told counts as on the network: the careful way is right
// on both.
bool sharedOverNetwork(int fd);

}  // namespace rt::fs
