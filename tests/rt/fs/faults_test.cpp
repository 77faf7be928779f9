// The fault hook every call that changes the disk goes through: what a fault does to the call,
// which call it meets (the Nth on a file of a name, the Nth of a kind), what the hook is told of
// each call, and that with none installed each call is the system's.
// The replacement of a file by a copy stands for every writer above: whatever call fails, the
// old file stays whole and nothing is left beside it; a write cut short is completed.
#include "rt/fs/faults.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>

#include "rt/fs/shared_files.h"
#include "support/disk_faults.h"
#include "support/scratch_dir.h"

namespace rt::fs {
namespace {

using support::DiskFaults;
using support::Fault;
using support::FaultKind;

std::string le(const std::string& c) {
  std::ifstream in(c, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void escreve(const std::string& c, const std::string& bytes) { std::ofstream(c, std::ios::binary) << bytes; }

std::vector<std::string> nomes(const std::string& dir) {
  std::vector<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(dir)) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

TEST(FaultHook, EveryFaultOfACopyLeavesTheOldFileWholeOrTheNewOneComplete) {
  for (const support::FaultCase& c : support::everyFault()) {
    SCOPED_TRACE(c.label());
    support::Pasta pasta("fault");
    const std::string de = pasta / "NOVO", alvo = pasta / "ALVO.TXT";
    const std::string novo(200000, 'n');
    escreve(de, novo);
    escreve(alvo, "antigo");
    Status e;
    {
      DiskFaults falhas(Fault{c.call, c.kind, "ALVO"});
      e = replaceWithCopy(de, alvo);
      EXPECT_EQ(falhas.made(), 1);
    }
    EXPECT_EQ(e.sysError(), support::faultErrno(c.kind));
    EXPECT_EQ(le(alvo), c.kind == FaultKind::kShortWrite ? novo : "antigo");
    EXPECT_EQ(nomes(pasta.caminho()), (std::vector<std::string>{"ALVO.TXT", "NOVO"}));
  }
}

TEST(FaultHook, MeetsOnlyTheNthCallOnItsNameAndNothingOnceRemoved) {
  support::Pasta pasta("fault");
  const int a = ::open((pasta / "A.DBF").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  const int b = ::open((pasta / "B.DBF").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  {
    DiskFaults falhas({Fault{Call::kWrite, FaultKind::kIoError, "B.", 2},
                       Fault{Call::kSync, FaultKind::kNoSpace, "A.", 2, /*onward=*/true},
                       Fault{Call::kWrite, FaultKind::kShortWrite, "A.", 3}});
    EXPECT_EQ(fs::write(a, "xx", 2), 2);
    EXPECT_EQ(fs::write(b, "yy", 2), 2);
    EXPECT_EQ(fs::write(a, "xx", 2), 2);
    errno = 0;
    EXPECT_EQ(fs::write(b, "yy", 2), -1);  // B's second
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(fs::pwrite(a, "abcd", 4, 4), 2);  // A's third, cut to half
    EXPECT_EQ(fs::write(b, "yy", 2), 2);        // the third of B goes ahead
    EXPECT_EQ(fs::fsync(a), 0);
    for (int i = 0; i < 3; ++i) {
      errno = 0;
      EXPECT_EQ(fs::fsync(a), -1);  // from the second on, A's disk stays full
      EXPECT_EQ(errno, ENOSPC);
    }
    EXPECT_EQ(fs::fsync(b), 0);
    EXPECT_EQ(falhas.made(), 5);
  }
  // Removed, the hook changes nothing.
  EXPECT_EQ(fs::write(b, "zz", 2), 2);
  EXPECT_EQ(fs::fsync(a), 0);
  EXPECT_EQ(fs::rename((pasta / "A.DBF").c_str(), (pasta / "C.DBF").c_str()), 0);
  EXPECT_EQ(fs::renameNoReplace((pasta / "B.DBF").c_str(), (pasta / "C.DBF").c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(le(pasta / "C.DBF"), "xxxxab");
  EXPECT_EQ(le(pasta / "B.DBF"), "yyyyzz");
  ::close(a);
  ::close(b);
}

// Sees every call; fails the `nth` call of the kind `falha` with EIO; keeps what it was told.
class Contador final : public FaultInjector {
 public:
  Contador(Call falha, int nth) : falha_(falha), nth_(nth) { installFaults(this); }
  ~Contador() { installFaults(nullptr); }
  Contador(const Contador&) = delete;
  Contador& operator=(const Contador&) = delete;

  Injected on(const Op& op) override {
    // The names live only as long as the call: kept as copies.
    vistos.push_back({op, op.path != nullptr ? op.path : "", op.from != nullptr ? op.from : ""});
    if (op.call == falha_ && ++n_ == nth_) return {.error = EIO};
    return {};
  }
  void done(const Op& op, long result, int error) override {
    feitos.push_back({op.call, result, error});
    errno = 0;  // what a hook does to errno must not reach the caller
  }

  struct Feito {
    Call call;
    long result;
    int error;
  };
  struct Visto {
    Op op;
    std::string path, from;
  };
  std::vector<Visto> vistos;
  std::vector<Feito> feitos;

 private:
  Call falha_;
  int nth_;
  int n_ = 0;
};

int abre(const std::string& c, int flags = O_RDWR) { return ::open(c.c_str(), flags | O_CLOEXEC, 0600); }

off_t tamanho(const std::string& c) {
  struct stat st {};
  return ::stat(c.c_str(), &st) == 0 ? st.st_size : -1;
}

bool existe(const std::string& c) {
  struct stat st {};
  return ::lstat(c.c_str(), &st) == 0;
}

// Each kind of call, made three times (the i-th on its own file: 0, 1, 2), first with no hook
// and then with one that fails the second: with none, each is the system call (its effect on
// the disk is there); with one, the hook sees all three with the name or the descriptor they
// work on, the second fails with the hook's error and changes nothing, the other two go ahead
// and the hook is told what they gave.
TEST(FaultHook, SeesEveryKindOfCallAndFailsTheNthOfAKind) {
  struct Caso {
    Call call;
    std::function<void(const std::string& p, int i)> prepara;
    // The call itself (-1 with errno on failure); the name it works on goes in `nome`, the
    // descriptor in `fd`.
    std::function<int(const std::string& p, int i, int fd)> faz;
    // Whether its effect is on the disk; nothing for a call that only looks.
    std::function<std::optional<bool>(const std::string& p, int i)> feito;
    const char* nome;  // the file a call by name works on ("" for a call on a descriptor)
  };
  const auto n = [](const char* base, int i) { return std::string(base) + std::to_string(i); };
  const auto cria = [](const std::string& c, const std::string& bytes = "") { escreve(c, bytes); };
  const Caso casos[] = {
      {Call::kWrite, [&](auto& p, int i) { cria(p + "/" + n("W", i)); },
       [](auto&, int i, int fd) { return (i == 1 ? fs::pwrite(fd, "x", 1, 0) : fs::write(fd, "x", 1)) == 1 ? 0 : -1; },
       [&](auto& p, int i) { return std::optional(tamanho(p + "/" + n("W", i)) == 1); }, ""},
      {Call::kSync, [&](auto& p, int i) { cria(p + "/" + n("S", i), "s"); },
       [](auto&, int i, int fd) { return i == 0 ? fs::fsync(fd) : i == 1 ? fs::fdatasync(fd) : fs::syncfs(fd); },
       [](auto&, int) { return std::optional<bool>(); }, ""},
      {Call::kTruncate, [&](auto& p, int i) { cria(p + "/" + n("T", i), "abc"); },
       [](auto&, int, int fd) { return fs::ftruncate(fd, 1); },
       [&](auto& p, int i) { return std::optional(tamanho(p + "/" + n("T", i)) == 1); }, ""},
      {Call::kCreate, [](auto&, int) {},
       [&](auto& p, int i, int) {
         const int f = fs::open((p + "/" + n("C", i)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
         if (f >= 0) ::close(f);
         return f < 0 ? -1 : 0;
       },
       [&](auto& p, int i) { return std::optional(existe(p + "/" + n("C", i))); }, "C"},
      {Call::kRemove, [&](auto& p, int i) { cria(p + "/" + n("R", i)); },
       [&](auto& p, int i, int) { return fs::unlink((p + "/" + n("R", i)).c_str()); },
       [&](auto& p, int i) { return std::optional(!existe(p + "/" + n("R", i))); }, "R"},
      {Call::kMakeFolder, [](auto&, int) {},
       [&](auto& p, int i, int) { return fs::mkdir((p + "/" + n("D", i)).c_str(), 0700); },
       [&](auto& p, int i) { return std::optional(existe(p + "/" + n("D", i))); }, "D"},
      {Call::kRemoveFolder, [&](auto& p, int i) { ::mkdir((p + "/" + n("E", i)).c_str(), 0700); },
       [&](auto& p, int i, int) { return fs::rmdir((p + "/" + n("E", i)).c_str()); },
       [&](auto& p, int i) { return std::optional(!existe(p + "/" + n("E", i))); }, "E"},
      {Call::kRename, [&](auto& p, int i) { cria(p + "/" + n("N", i)); },
       [&](auto& p, int i, int) {
         const std::string de = p + "/" + n("N", i), para = p + "/" + n("M", i);
         return i == 1 ? fs::renameNoReplace(de.c_str(), para.c_str()) : fs::rename(de.c_str(), para.c_str());
       },
       [&](auto& p, int i) { return std::optional(existe(p + "/" + n("M", i)) && !existe(p + "/" + n("N", i))); }, "M"},
      {Call::kLink, [&](auto& p, int i) { cria(p + "/" + n("L", i)); },
       [&](auto& p, int i, int) { return fs::link((p + "/" + n("L", i)).c_str(), (p + "/" + n("K", i)).c_str()); },
       [&](auto& p, int i) { return std::optional(existe(p + "/" + n("K", i))); }, "K"},
      {Call::kAttributes, [&](auto& p, int i) { cria(p + "/" + n("A", i)); ::chmod((p + "/" + n("A", i)).c_str(), 0600); },
       [&](auto& p, int i, int fd) {
         const timespec zero[2] = {{0, 0}, {0, 0}};
         return i == 0 ? fs::chmod((p + "/" + n("A", i)).c_str(), 0640) : i == 1 ? fs::fchmod(fd, 0640) : fs::futimens(fd, zero);
       },
       [&](auto& p, int i) {
         struct stat st {};
         ::stat((p + "/" + n("A", i)).c_str(), &st);
         return std::optional(i == 2 ? st.st_mtim.tv_sec == 0 : (st.st_mode & 07777) == 0640);
       },
       ""},
      {Call::kOpen, [&](auto& p, int i) { cria(p + "/" + n("O", i)); },
       [&](auto& p, int i, int) {
         const int f = fs::open((p + "/" + n("O", i)).c_str(), O_RDONLY | O_CLOEXEC);
         if (f >= 0) ::close(f);
         return f < 0 ? -1 : 0;
       },
       [](auto&, int) { return std::optional<bool>(); }, "O"},
      {Call::kStat, [&](auto& p, int i) { cria(p + "/" + n("P", i)); },
       [&](auto& p, int i, int fd) {
         struct stat st {};
         return i == 0 ? fs::stat((p + "/P0").c_str(), &st) : i == 1 ? fs::lstat((p + "/P1").c_str(), &st) : fs::fstat(fd, &st);
       },
       [](auto&, int) { return std::optional<bool>(); }, ""},
      {Call::kLock, [&](auto& p, int i) { cria(p + "/" + n("Q", i)); },
       [](auto&, int i, int fd) {
         struct flock l {};
         l.l_type = F_WRLCK;
         l.l_whence = SEEK_SET;
         l.l_len = 1;
         return i == 1 ? fs::lockFile(fd, LOCK_EX | LOCK_NB) : fs::lock(fd, F_OFD_SETLK, &l);
       },
       [](auto&, int) { return std::optional<bool>(); }, ""},
      {Call::kList, [&](auto& p, int i) { ::mkdir((p + "/" + n("F", i)).c_str(), 0700); },
       [&](auto& p, int i, int) {
         DIR* d = fs::opendir((p + "/" + n("F", i)).c_str());
         if (d != nullptr) ::closedir(d);
         return d == nullptr ? -1 : 0;
       },
       [](auto&, int) { return std::optional<bool>(); }, "F"},
      {Call::kClose, [&](auto& p, int i) { cria(p + "/" + n("X", i)); },
       [](auto&, int, int fd) { return fs::close(fd); },
       [](auto&, int) { return std::optional<bool>(); }, ""},
  };
  // The file a call on a descriptor works on: the one its case prepared.
  const auto arquivoDe = [](const std::string& p, const std::string& f, int i) {
    for (const char* b : {"W", "S", "T", "A", "P", "Q", "X"}) {
      const std::string c = p + "/" + b + std::to_string(i);
      if (existe(c) && f.empty()) return c;
    }
    return std::string();
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(support::callName(c.call)));
    for (const bool comGancho : {false, true}) {
      support::Pasta pasta("fault");
      const std::string& p = pasta.caminho();
      for (int i = 0; i < 3; ++i) c.prepara(p, i);
      std::optional<Contador> gancho;
      if (comGancho) gancho.emplace(c.call, 2);
      std::vector<int> fds;
      for (int i = 0; i < 3; ++i) {
        const std::string arquivo = arquivoDe(p, c.nome, i);
        const int fd = arquivo.empty() ? -1 : abre(arquivo);
        fds.push_back(fd);
        errno = 0;
        const int r = c.faz(p, i, fd);
        const bool falha = comGancho && i == 1;
        EXPECT_EQ(r, falha ? -1 : 0) << i << " " << std::strerror(errno);
        if (falha) {
          EXPECT_EQ(errno, EIO);
        }
        if (std::optional<bool> f = c.feito(p, i)) {
          EXPECT_EQ(*f, !falha) << i;
        }
        // A close that failed leaves the descriptor open; one that went ahead leaves nothing to close.
        if (fd >= 0 && !(c.call == Call::kClose && !falha)) ::close(fd);
      }
      if (!comGancho) continue;
      std::vector<Contador::Visto> dessa;
      for (const Contador::Visto& v : gancho->vistos)
        if (v.op.call == c.call) dessa.push_back(v);
      ASSERT_EQ(dessa.size(), 3U);
      for (int i = 0; i < 3; ++i) {
        if (*c.nome != '\0') {
          EXPECT_EQ(std::filesystem::path(dessa[i].path).filename(), n(c.nome, i));
        } else if (dessa[i].op.fd < 0) {  // chmod, stat and lstat by name
          EXPECT_EQ(std::filesystem::path(dessa[i].path).parent_path(), p);
        } else {
          EXPECT_EQ(dessa[i].op.fd, fds[static_cast<std::size_t>(i)]);
        }
      }
      if (c.call == Call::kRename || c.call == Call::kLink) {
        EXPECT_EQ(std::filesystem::path(dessa[0].from).filename(), c.call == Call::kRename ? "N0" : "L0");
      }
      if (c.call == Call::kWrite) {
        EXPECT_EQ(dessa[1].op.offset, 0);
        EXPECT_EQ(dessa[0].op.offset, -1);
      }
      // Told of the two that went ahead, not of the one failed.
      std::vector<Contador::Feito> feitos;
      for (const Contador::Feito& f : gancho->feitos)
        if (f.call == c.call) feitos.push_back(f);
      ASSERT_EQ(feitos.size(), 2U);
      EXPECT_EQ(feitos[0].error, 0);
      // A write's bytes, an open's descriptor.
      if (c.call == Call::kCreate || c.call == Call::kOpen) {
        EXPECT_GE(feitos[0].result, 0);
      } else {
        EXPECT_EQ(feitos[0].result, c.call == Call::kWrite ? 1 : 0);
      }
      EXPECT_EQ(std::count_if(gancho->vistos.begin(), gancho->vistos.end(),
                              [](const Contador::Visto& v) { return changesDisk(v.op.call); }),
                changesDisk(c.call) ? 3 : 0);
    }
  }
}

// With a hook, a call that fails on its own still says why (the hook's own work leaves errno
// alone) and the hook is told so; the removal of a folder with everything in it goes call by
// call through the seam, never through a link, and stops at a failed one.
TEST(FaultHook, ASystemFailureIsToldAndAFolderIsRemovedCallByCall) {
  support::Pasta pasta("fault");
  const std::string p = pasta.caminho();
  {
    Contador gancho(Call::kList, 99);
    errno = 0;
    EXPECT_EQ(fs::unlink((p + "/NADA").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
    ASSERT_EQ(gancho.feitos.size(), 1U);
    EXPECT_EQ(gancho.feitos[0].result, -1);
    EXPECT_EQ(gancho.feitos[0].error, ENOENT);
  }
  ::mkdir((p + "/FORA").c_str(), 0700);
  escreve(p + "/FORA/GUARDA", "g");
  ::mkdir((p + "/T").c_str(), 0700);
  ::mkdir((p + "/T/SUB").c_str(), 0700);
  escreve(p + "/T/A", "a");
  escreve(p + "/T/SUB/B", "b");
  ASSERT_EQ(::symlink((p + "/FORA").c_str(), (p + "/T/ELO").c_str()), 0);
  std::error_code erro;
  {
    Contador gancho(Call::kRemoveFolder, 2);  // the folder itself, after SUB
    EXPECT_FALSE(fs::removeAll(p + "/T", erro));
    EXPECT_EQ(erro.value(), EIO);
    EXPECT_TRUE(existe(p + "/T"));
    EXPECT_FALSE(existe(p + "/T/SUB"));
    EXPECT_EQ(std::count_if(gancho.vistos.begin(), gancho.vistos.end(),
                            [](const Contador::Visto& v) { return v.op.call == Call::kRemove; }),
              3);  // A, SUB/B and the link itself
  }
  EXPECT_TRUE(fs::removeAll(p + "/T", erro));
  EXPECT_FALSE(erro);
  EXPECT_FALSE(existe(p + "/T"));
  EXPECT_EQ(le(p + "/FORA/GUARDA"), "g");
  EXPECT_TRUE(fs::removeAll(p + "/T", erro));  // a missing one is gone already
}

}  // namespace
}  // namespace rt::fs
