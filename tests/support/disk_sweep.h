// A failing-disk sweep: an operation is run once with a hook that counts its calls that change
// the disk, then again, from a fresh copy of its fixture, once for every n with the nth of
// those calls failing (EIO, then ENOSPC), and once for every n with the nth write cut short,
// as the most trusted embedded stores test themselves. After each run the test checks what
// the clerk was told and what the files hold.
//
// A whole sweep is long; in the suite a sample of n is swept (the first calls, the last ones
// and evenly spaced ones between). TAVREN_SWEEP_ALL=1 in the environment sweeps every n.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

#include "rt/fs/faults.h"
#include "support/disk_faults.h"

namespace support {

// Counts, while installed, the calls that change the disk and the writes among them (those of
// two bytes or more, which a short write can cut).
class ContaChamadas final : public rt::fs::FaultInjector {
  static std::string caminhoDe(int fd) {
    char buf[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "fd " + std::to_string(fd);
  }

 public:
  ContaChamadas() { rt::fs::installFaults(this); }
  ~ContaChamadas() { rt::fs::installFaults(nullptr); }
  ContaChamadas(const ContaChamadas&) = delete;
  ContaChamadas& operator=(const ContaChamadas&) = delete;

  int chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  int escritas() const {
    std::lock_guard<std::mutex> l(m_);
    return escritas_;
  }

  rt::fs::Injected on(const rt::fs::Op& op) override {
    std::lock_guard<std::mutex> l(m_);
    if (rt::fs::changesDisk(op.call)) {
      ++chamadas_;
      // TAVREN_SWEEP_TRACE=1 lists the calls, to tell which one a failing run met.
      if (const char* v = std::getenv("TAVREN_SWEEP_TRACE"); v != nullptr && *v == '1')
        std::fprintf(stderr, "call %d: %s %s\n", chamadas_, std::string(callName(op.call)).c_str(),
                     op.path != nullptr ? op.path : caminhoDe(op.fd).c_str());
    }
    if (op.call == Call::kWrite && op.bytes >= 2) ++escritas_;
    return {};
  }

 private:
  mutable std::mutex m_;
  int chamadas_ = 0;
  int escritas_ = 0;
};

// One run of a sweep: the nth call that changes the disk fails with the kind's error, or (a
// short write) the nth write writes only half its bytes.
struct Rodada {
  FaultKind kind = FaultKind::kIoError;
  int n = 1;
  std::string label() const { return std::string(kindName(kind)) + " at call " + std::to_string(n); }
};

// Fails the call a run names, once; made() tells whether it met one.
class FalhaNaChamada final : public rt::fs::FaultInjector {
 public:
  explicit FalhaNaChamada(Rodada r) : r_(r) { rt::fs::installFaults(this); }
  ~FalhaNaChamada() { rt::fs::installFaults(nullptr); }
  FalhaNaChamada(const FalhaNaChamada&) = delete;
  FalhaNaChamada& operator=(const FalhaNaChamada&) = delete;

  bool made() const {
    std::lock_guard<std::mutex> l(m_);
    return made_;
  }

  rt::fs::Injected on(const rt::fs::Op& op) override {
    std::lock_guard<std::mutex> l(m_);
    const bool curta = r_.kind == FaultKind::kShortWrite;
    // A write of one byte has nothing to cut: short writes count the others only.
    if (curta ? op.call != Call::kWrite || op.bytes < 2 : !rt::fs::changesDisk(op.call)) return {};
    if (++vistas_ != r_.n) return {};
    if (curta) {
      made_ = true;
      return {.error = 0, .limit = op.bytes / 2};
    }
    made_ = true;
    return {.error = faultErrno(r_.kind)};
  }

 private:
  mutable std::mutex m_;
  Rodada r_;
  int vistas_ = 0;
  bool made_ = false;
};

// Whether the whole sweep was asked for.
inline bool varreduraInteira() {
  const char* v = std::getenv("TAVREN_SWEEP_ALL");
  return v != nullptr && *v != '\0' && *v != '0';
}

// Up to `amostra` values of 1..total (all of them when the whole sweep was asked for or there
// are no more): the first three, the last three and evenly spaced ones between.
inline std::vector<int> amostraDe(int total, int amostra) {
  std::set<int> ns;
  if (varreduraInteira() || total <= amostra) {
    for (int n = 1; n <= total; ++n) ns.insert(n);
  } else {
    for (int n = 1; n <= 3; ++n) ns.insert(n);
    for (int n = total - 2; n <= total; ++n) ns.insert(n);
    const int meio = std::max(1, amostra - 6);
    for (int i = 1; i <= meio; ++i) ns.insert(1 + (total - 1) * i / (meio + 1));
  }
  return {ns.begin(), ns.end()};
}

// The runs of a sweep of an operation that made `chamadas` disk-changing calls, `escritas` of
// them writes: EIO and ENOSPC at each call, and a short write at each write (sampled, see
// amostraDe, with up to `amostra` n per kind).
inline std::vector<Rodada> rodadas(int chamadas, int escritas, int amostra) {
  std::vector<Rodada> v;
  for (FaultKind k : {FaultKind::kIoError, FaultKind::kNoSpace})
    for (int n : amostraDe(chamadas, amostra)) v.push_back({k, n});
  for (int n : amostraDe(escritas, amostra)) v.push_back({FaultKind::kShortWrite, n});
  return v;
}

}  // namespace support
