#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "rt/fs/names.h"
#include "rt/text/strings.h"

namespace platform {

using rt::Error;
using rt::Result;
using rt::Status;

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int letterIndex(char letter) {
  char c = lowerAscii(letter);
  return c >= 'a' && c <= 'z' ? c - 'a' : -1;
}

bool hasDrive(std::string_view s) { return s.size() >= 2 && letterIndex(s[0]) >= 0 && s[1] == ':'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Separators turned into "/", runs of them into one.
void appendNormalized(std::string& out, std::string_view rest) {
  for (char c : rest) {
    if (isSeparator(c)) {
      if (out.empty() || out.back() != '/') out += '/';
    } else {
      out += c;
    }
  }
}

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Two UTF-8 names of the disk alike but for the case of their letters: ASCII ones and the
// accented Latin ones, "Ç" (C3 87) and "ç" (C3 A7), as Windows compares names. A folder a clerk
// typed in capitals ("MARÇO", the "!" picture raises accented letters too) finds "Março".
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The second byte of a letter U+00C0-U+00DE (but the sign U+00D7) is its small letter's less 0x20.
  auto latin = [](unsigned char c) { return c >= 0x80 && c <= 0x9E && c != 0x97 ? c + 0x20 : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    // C3 is only ever the first byte of a sequence, and the two names agree up to here.
    const bool afterLatinLead = i > 0 && static_cast<unsigned char>(a[i - 1]) == 0xC3;
    if (afterLatinLead ? latin(x) != latin(y) : lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// The other spelling a typed name may have on disk: a folder or file made by an earlier
// version under the console's own bytes (CP860, "CA\x80\x8EO") rather than its UTF-8 name. ""
// when the name has no accented letter, or is not the UTF-8 form of a console name.
std::string oldSpelling(std::string_view part) {
  if (std::all_of(part.begin(), part.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return {};
  if (!rt::fs::roundTrips(part)) return {};
  std::string old = rt::fs::shownName(part);
  return old == part ? std::string() : old;
}

// The entry of `folder` that is `name`: the exact spelling, else the same without regard to
// case (the smallest by bytes among several); `old` is the name's old-bytes spelling (or "").
// When the name is there under both spellings, neither is taken: kAmbiguous names the level.
// "" when there is none.
Result<std::string> findEntry(const std::string& folder, std::string_view name, const std::string& old) {
  const std::string exact = join(folder, name);
  struct stat st {};
  const bool exactThere = lstat(exact.c_str(), &st) == 0;
  if (!exactThere && errno != ENOENT) return Status::fromErrno(errno, "lstat " + exact);
  const bool oldThere = !old.empty() && lstat(join(folder, old).c_str(), &st) == 0;
  if (exactThere && oldThere) return Result<std::string>(Error::kAmbiguous, exact);
  if (exactThere) return std::string(name);
  if (oldThere) return old;
  DirHandle dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return Status::fromErrno(errno, "opendir " + folder);
  std::string best, bestOld;
  while (dirent* e = readdir(dir.get())) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    if (sameNameIgnoringCase(entry, name)) {
      if (best.empty() || entry < std::string_view(best)) best = entry;
    } else if (!old.empty() && equalsIgnoreCase(entry, old)) {
      if (bestOld.empty() || entry < std::string_view(bestOld)) bestOld = entry;
    }
  }
  if (!best.empty() && !bestOld.empty()) return Result<std::string>(Error::kAmbiguous, exact);
  return best.empty() ? bestOld : best;
}

}  // namespace

EnvLookup processEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

DriveMap::DriveMap() : uncRoot_("/mnt") {
  for (int i = 0; i < 26; ++i) drives_[static_cast<std::size_t>(i)] = "/mnt/" + std::string(1, static_cast<char>('a' + i));
  drives_[2] = "/";
}

DriveMap DriveMap::fromEnvironment(const EnvLookup& env) {
  DriveMap map;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string name = "TAVREN_DRIVE_";
    name += letter;
    const char* value = env(name.c_str());
    if (value != nullptr && value[0] == '/') map.setDrive(letter, value);
  }
  const char* unc = env("TAVREN_UNC_ROOT");
  if (unc != nullptr && unc[0] == '/') map.setUncRoot(unc);
  return map;
}

void DriveMap::setDrive(char letter, std::string folder) {
  int i = letterIndex(letter);
  if (i >= 0) drives_[static_cast<std::size_t>(i)] = std::move(folder);
}

const std::string& DriveMap::drive(char letter) const {
  static const std::string kNone;
  int i = letterIndex(letter);
  return i >= 0 ? drives_[static_cast<std::size_t>(i)] : kNone;
}

void DriveMap::setUncRoot(std::string folder) { uncRoot_ = std::move(folder); }

std::string DriveMap::toLinux(std::string_view stored) const {
  std::string_view s = trimBlanks(stored);
  std::string out;
  if (s.size() >= 2 && isSeparator(s[0]) && isSeparator(s[1])) {
    // "\\server\share\rest": the server and share become folders under the network root.
    out = uncRoot_;
    if (out.empty() || out.back() != '/') out += '/';
    appendNormalized(out, rt::fs::diskName(s.substr(2)));
  } else if (hasDrive(s)) {
    out = drive(s[0]);
    std::string_view rest = s.substr(2);
    if (!rest.empty()) {
      // "C:DADOS" is read as "C:\DADOS": a Linux process has no current folder per drive.
      if (out.empty() || out.back() != '/') out += '/';
      appendNormalized(out, rt::fs::diskName(rest));
    }
  } else {
    appendNormalized(out, rt::fs::diskName(s));
  }
  return out;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

std::string withSeparator(std::string_view path) {
  std::string out(path);
  if (out.empty() || isSeparator(out.back())) return out;
  bool backslash = path.find('\\') != std::string_view::npos || (path.size() == 2 && hasDrive(path));
  out += backslash ? '\\' : '/';
  return out;
}

std::string withoutSeparator(std::string_view path) {
  if (path.empty() || !isSeparator(path.back())) return std::string(path);
  if (path.size() == 1) return std::string(path);                   // "/" or "\"
  if (path.size() == 3 && hasDrive(path)) return std::string(path);  // "C:\"
  path.remove_suffix(1);
  return std::string(path);
}

std::string_view lastComponent(std::string_view path) {
  std::size_t pos = path.find_last_of("/\\");
  return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

std::string join(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (!isSeparator(out.back())) out += '/';
  while (!name.empty() && isSeparator(name.front())) name.remove_prefix(1);
  out += name;
  return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

bool wildcardMatch(std::string_view name, std::string_view pattern) {
  // Iterative matcher with one backtrack point for the last "*": linear in practice and never
  // recursive, whatever the archive or folder hands us.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string canonicalFileName(std::string_view name) { return rt::text::upper(name); }

namespace {

// resolveExisting, and with `partial` the levels that do not exist kept as given (from the
// first missing one on).
Result<std::string> resolve(std::string_view linuxPath, bool partial) {
  if (linuxPath.empty()) return Result<std::string>(Error::kBadArgument, "empty path");
  bool absolute = linuxPath.front() == '/';
  std::string current = absolute ? "/" : "";
  std::size_t pos = 0;
  bool missing = false;
  while (pos < linuxPath.size()) {
    std::size_t end = linuxPath.find('/', pos);
    if (end == std::string_view::npos) end = linuxPath.size();
    std::string_view part = linuxPath.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty()) continue;
    if (missing || part == "." || part == "..") {
      current = join(current, part);
      continue;
    }
    Result<std::string> found = findEntry(current, part, oldSpelling(part));
    if (!found) return found.status();
    if (found->empty()) {
      if (!partial) return Result<std::string>(Error::kNotFound, join(current, part));
      missing = true;
      current = join(current, part);
      continue;
    }
    current = join(current, *found);
  }
  if (current.empty()) current = ".";
  return current;
}

}  // namespace

Result<std::string> resolveExisting(std::string_view linuxPath) { return resolve(linuxPath, false); }

Result<std::string> resolveAsFarAsExists(std::string_view linuxPath) { return resolve(linuxPath, true); }

Result<std::string> pathForFile(std::string_view folder, std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos)
    return Result<std::string>(Error::kBadArgument, "not a plain file name: " + std::string(name));
  std::string dir = ".";
  if (!folder.empty()) {
    Result<std::string> resolved = resolveExisting(folder);
    if (!resolved) return resolved.status();
    dir = std::move(*resolved);
  }
  // The spelling given wins when it exists; a name there under both spellings is refused.
  Result<std::string> found = findEntry(dir, name, oldSpelling(name));
  if (!found) return found.status();
  return join(dir, found->empty() ? canonicalFileName(name) : *found);
}

Result<std::vector<std::string>> listFiles(std::string_view folder, std::string_view pattern) {
  Result<std::string> dirPath = resolveExisting(folder.empty() ? "." : folder);
  if (!dirPath) return dirPath.status();
  DirHandle dir(opendir(dirPath->c_str()));
  if (!dir) return Status::fromErrno(errno, "opendir " + *dirPath);
  std::vector<std::string> names;
  while (dirent* e = readdir(dir.get())) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == ".." || !wildcardMatch(entry, pattern)) continue;
    struct stat st {};
    if (stat(join(*dirPath, entry).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.emplace_back(entry);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
