// Tables shared over a network file system, where each machine caches the files on its own:
// what another machine changed is read only under a lock (which makes the client revalidate),
// and what this one wrote reaches the server before the lock that guards it goes. A local disk
// keeps the mapped path, with no system call for a seek. TAVREN_NETWORK_FS forces either way.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "db_test_util.h"
#include "rt/db/table.h"
#include "rt/fs/faults.h"
#include "rt/fs/network.h"

using namespace rt::db;
using namespace rt::db::testing;
using rt::fs::Call;

namespace {

// Sets TAVREN_NETWORK_FS for one scope and puts back what was there (the network run of the
// suite sets it for the whole process).
class ForcedReach {
 public:
  explicit ForcedReach(bool network) {
    if (const char* was = std::getenv("TAVREN_NETWORK_FS")) was_ = was;
    ::setenv("TAVREN_NETWORK_FS", network ? "1" : "0", 1);
  }
  ~ForcedReach() {
    if (was_) ::setenv("TAVREN_NETWORK_FS", was_->c_str(), 1);
    else ::unsetenv("TAVREN_NETWORK_FS");
  }

 private:
  std::optional<std::string> was_;
};

// Every call of the disk seam, in order.
class CallLog final : public rt::fs::FaultInjector {
 public:
  CallLog() { rt::fs::installFaults(this); }
  ~CallLog() { rt::fs::installFaults(nullptr); }
  rt::fs::Injected on(const rt::fs::Op& op) override {
    std::lock_guard l(m_);
    calls_.push_back({op.call, op.fd});
    return {};
  }
  std::vector<std::pair<Call, int>> take() {
    std::lock_guard l(m_);
    return std::exchange(calls_, {});
  }

 private:
  std::mutex m_;
  std::vector<std::pair<Call, int>> calls_;
};

int count(const std::vector<std::pair<Call, int>>& calls, Call c) {
  int n = 0;
  for (const auto& [call, fd] : calls) n += call == c;
  return n;
}

// The descriptors written and not synced since, when the operation's last lock call was made.
std::set<int> unsyncedAtLastLock(const std::vector<std::pair<Call, int>>& calls) {
  std::set<int> unsynced, atLast;
  for (const auto& [call, fd] : calls) {
    if (call == Call::kWrite) unsynced.insert(fd);
    if (call == Call::kSync) unsynced.erase(fd);
    if (call == Call::kLock) atLast = unsynced;
  }
  return atLast;
}

TEST(NetworkShare, ReadsUnderTheLockAndWritesReachTheFileBeforeEachUnlockOnlyOnTheNetwork) {
  EXPECT_TRUE(rt::fs::isNetworkFileSystemType(0x6969));      // NFS
  EXPECT_TRUE(rt::fs::isNetworkFileSystemType(0xFE534D42));  // SMB2
  EXPECT_FALSE(rt::fs::isNetworkFileSystemType(0xEF53));     // ext4
  for (bool network : {false, true}) {
    SCOPED_TRACE(network ? "network" : "local disk");
    ForcedReach reach(network);
    EXPECT_EQ(rt::fs::sharedOverNetwork(0), network);
    TempDir dir;
    ASSERT_OK(Table::create(dir.file("IMP0910"), {{"CPF", 'C', 11, 0}, {"NOMECONTR", 'C', 53, 0}}));
    {
      auto t = openOrDie(dir.file("IMP0910"), true);
      for (int i = 0; i < 50; ++i) {
        ASSERT_OK(t->appendBlank());
        ASSERT_OK(t->put("CPF", std::to_string(10000000000LL + i)));
      }
      ASSERT_OK(t->openIndex(dir.file("IMP0910"), "CPF"));
      ASSERT_OK(t->openIndex(dir.file("IMP0910B"), "UPPER(NOMECONTR)"));
    }
    // Two terminals: a registers a CPF, b looks for it at once.
    auto a = openOrDie(dir.file("IMP0910"));
    auto b = openOrDie(dir.file("IMP0910"), false, "OUTRO");
    for (auto* t : {a.get(), b.get()}) {
      ASSERT_OK(t->openIndex(dir.file("IMP0910"), "CPF"));
      ASSERT_OK(t->openIndex(dir.file("IMP0910B"), "UPPER(NOMECONTR)"));
      t->setOrder(1);
      ASSERT_OK(t->status());
    }
    ASSERT_OK(b->seek("10000000007"));
    ASSERT_TRUE(b->found());

    CallLog log;
    ASSERT_OK(a->appendBlank());
    auto append = log.take();
    ASSERT_OK(a->put("CPF", std::string("55555555555")));
    ASSERT_OK(a->put("NOMECONTR", std::string("Maria")));
    ASSERT_OK(a->unlock());
    auto write = log.take();
    for (const auto* calls : {&append, &write}) {
      ASSERT_GT(count(*calls, Call::kWrite), 0);
      if (network)
        EXPECT_TRUE(unsyncedAtLastLock(*calls).empty()) << "a write not on the server when its lock went";
      else
        EXPECT_EQ(count(*calls, Call::kSync), 0) << "the local disk shares one page cache: nothing to push";
    }

    ASSERT_OK(b->seek("55555555555"));
    EXPECT_TRUE(b->found());
    EXPECT_EQ(b->recNo(), 51u);
    auto seekAfterChange = log.take();
    ASSERT_OK(b->seek("10000000007"));
    EXPECT_TRUE(b->found());
    auto seekUnchanged = log.take();
    // Local: the counter read through the mapping says nothing changed, no call at all. Network:
    // the update lock taken and let go, and the counter and the record read under it.
    EXPECT_EQ(count(seekUnchanged, Call::kLock), network ? 2 : 0);
    // After a change the indexes' cached pages are dropped too (a lock taken and let go on each).
    EXPECT_EQ(count(seekAfterChange, Call::kLock), network ? 2 + 2 * 2 : 2);
    EXPECT_EQ(count(seekAfterChange, Call::kWrite) + count(seekUnchanged, Call::kWrite), 0);
    ASSERT_OK(b->checkOrder(1));
    ASSERT_OK(b->checkOrder(2));
  }
}

}  // namespace
