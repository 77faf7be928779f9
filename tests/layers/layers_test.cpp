// The layer order of src/, read from every #include "..." of every source file, and the rule
// that code names its work areas (and its screens, frames, message codes and lock waits): a bare
// number handed to the work areas is a table nobody can see at a glance, and a typo in it still
// compiles.
//
// The order, lowest first (a folder may include itself and the folders before it; folders
// sharing a rank may include each other):
//   rt, platform, workareas, console, converter/receita, store, taxcalc, grid, gains,
//   {screens, print, export}, {office, converter}, shell, app
// A folder below another (converter/receita below converter) has its own place. The reader of
// the tax authority's files, converter/receita, is held closer still: of the layers below it,
// only rt/ and the console's pure document helpers, so it never reaches a context.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& ranks() {
  static const std::map<std::string, int> r = {
      {"rt", 0},      {"platform", 1}, {"workareas", 2}, {"console", 3}, {"converter/receita", 4},
      {"store", 5},   {"taxcalc", 6},  {"grid", 7},      {"gains", 8},   {"screens", 9},
      {"print", 9},   {"export", 9},   {"office", 10},   {"converter", 10}, {"shell", 11},
      {"app", 12},
  };
  return r;
}

// What a folder may include at most, where the order alone allows more: a header's path
// begins with one of these.
const std::map<std::string, std::vector<std::string>>& onlyIncludes() {
  static const std::map<std::string, std::vector<std::string>> r = {
      {"converter/receita", {"rt/", "console/documentos.h", "converter/receita/"}},
  };
  return r;
}

std::optional<int> rank(const std::string& folder) {
  const auto it = ranks().find(folder);
  if (it == ranks().end()) return std::nullopt;
  return it->second;
}

// The folder of the order a path of src/ lies in: the deepest one placed (converter/receita/x.h
// in converter/receita, converter/x.h in converter), else its first folder.
std::string topFolder(const std::string& path) {
  for (std::size_t fim = path.rfind('/'); fim != std::string::npos && fim > 0; fim = path.rfind('/', fim - 1))
    if (rank(path.substr(0, fim))) return path.substr(0, fim);
  return path.substr(0, path.find('/'));
}

// Whether a file of folder `from` may include the header `header` (a path of src/).
bool mayInclude(const std::string& from, const std::string& header) {
  const std::optional<int> a = rank(from), b = rank(topFolder(header));
  if (!a || !b || *b > *a) return false;
  const auto only = onlyIncludes().find(from);
  if (only == onlyIncludes().end()) return true;
  return std::any_of(only->second.begin(), only->second.end(),
                     [&](const std::string& p) { return header.starts_with(p); });
}

// Includes that run against the order, each as "file -> header": none today. An entry that no
// longer occurs fails the test, so the list never hides a new one.
const std::set<std::string> kUpwardIncludes = {};

// Bare work-area numbers allowed, as "file: the call".
// Still by number, until the store's functions take the area's name: the opener's request and the
// catalogue test's walk over the working copies.
const std::set<std::string> kBareAreas = {};

// The catalogue itself turns names into numbers.
const std::set<std::string> kCatalogue = {"workareas/areas.h"};

struct Source {
  std::string path;  // relative to src/
  std::vector<std::string> lines;
};

// The sources under `root`, named from it with `prefixo` before the name.
std::vector<Source> sourcesUnder(const fs::path& root, const std::string& prefixo) {
  std::vector<Source> out;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    Source s{prefixo + fs::relative(e.path(), root).generic_string(), {}};
    std::ifstream in(e.path(), std::ios::binary);
    for (std::string l; std::getline(in, l);) s.lines.push_back(l);
    out.push_back(std::move(s));
  }
  std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
  return out;
}

std::vector<Source> sources() { return sourcesUnder(TAVREN_SRC_DIR, ""); }

// The program's sources and the tests' (these named "tests/...").
std::vector<Source> sourcesAndTests() {
  std::vector<Source> v = sources();
  for (Source& s : sourcesUnder(TAVREN_TESTS_DIR, "tests/")) v.push_back(std::move(s));
  return v;
}

// The line without a trailing // comment (a "//" inside a string cuts the line short, which only
// hides text from the checks below, never makes them fail).
std::string code(const std::string& line) { return line.substr(0, line.find("//")); }

// "file -> header" for every include that runs against the order.
std::vector<std::string> upwardIncludes(const std::vector<Source>& srcs) {
  static const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
  std::vector<std::string> out;
  for (const Source& s : srcs)
    for (const std::string& l : s.lines) {
      std::smatch m;
      if (!std::regex_search(l, m, include)) continue;
      const std::string header = m[1];
      if (!mayInclude(topFolder(s.path), header)) out.push_back(s.path + " -> " + header);
    }
  return out;
}

// "file: the call" for every work area given by a bare number: `ctx.areas.select(9)`,
// `areas_.close(46)`, `ctx.areas.open(3, ...)` (shown as `ctx.areas.open(3)`), and for every
// constant that names an area by its number (`constexpr int kAreaFonte = 71` shown as
// `kAreaFonte(71)`).
std::vector<std::string> bareAreas(const std::vector<Source>& srcs) {
  static const std::regex call(
      R"(([\w.>-]*areas\w*(?:\.|->)(?:table|select|isOpen|close|open|release))\(\s*([0-9]+)\s*[,)]|)"
      R"(\bint\s+(\w*[Aa]rea\w*)\s*=\s*([0-9]+)\b)");
  std::vector<std::string> out;
  for (const Source& s : srcs) {
    // The catalogue turns names into numbers, the engine numbers its areas, and this test
    // plants numbers to see them found.
    if (kCatalogue.contains(s.path) || s.path.starts_with("rt/") || s.path.starts_with("tests/rt/") ||
        s.path == "tests/layers/layers_test.cpp")
      continue;
    for (const std::string& l : s.lines) {
      const std::string c = code(l);
      for (auto it = std::sregex_iterator(c.begin(), c.end(), call); it != std::sregex_iterator(); ++it)
        out.push_back(s.path + ": " + ((*it)[1].matched ? (*it)[1].str() + "(" + (*it)[2].str()
                                                         : (*it)[3].str() + "(" + (*it)[4].str()) + ")");
    }
  }
  return out;
}

// "file:line" for every loop whose condition looks at a table's end and not at how its moves
// went: a move whose pending row cannot be written stays on that row, so such a loop never ends
// on a full disk. rt/ is the engine, whose own walks go through its cursors.
std::vector<std::string> walksWithoutStatus(const std::vector<Source>& srcs) {
  static const std::regex loop(R"(\b(for|while)\s*\(.*(\.|->)eof\(\))");
  std::vector<std::string> out;
  for (const Source& s : srcs) {
    if (topFolder(s.path) == "rt") continue;
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
      const std::string c = code(s.lines[i]);
      if (std::regex_search(c, loop) && c.find("status()") == std::string::npos)
        out.push_back(s.path + ":" + std::to_string(i + 1));
    }
  }
  return out;
}

// "file: the call" for every screen, frame, message code or lock wait given by a bare number:
// `EDITA(ctx, g, 45)`, `MTELA1(ctx, 9)`, `itensMoldura(ctx, Familia::MTELA2, 6)`,
// `MENS(ctx, 11, ...)`, `REC_LOCK(ctx, 5)` (each shown up to its number).
std::vector<std::string> bareCodes(const std::vector<Source>& srcs) {
  static const std::regex call(
      R"(\b(EDITA\([^,()]+,(\s*[^,()]+,)?|MENS\([^,()]+,|MTELA(?:[0-9]+|VER)\([^,()]+,(\s*[^,()]+,)?|Familia::\w+,|)"
      R"((?:REC_LOCK|ADD_REC|FIL_LOCK)\([^,()]+,)\s*([0-9]+)\b)");
  std::vector<std::string> out;
  for (const Source& s : srcs)
    for (const std::string& l : s.lines) {
      const std::string c = code(l);
      for (auto it = std::sregex_iterator(c.begin(), c.end(), call); it != std::sregex_iterator(); ++it)
        out.push_back(s.path + ": " + (*it)[1].str() + " " + (*it)[4].str());
    }
  return out;
}

// The one file that makes the calls that change the disk; everything else, rt/fs included,
// goes through it.
constexpr std::string_view kSeam = "rt/fs/faults.cpp";

// The arguments of the call whose "(" is at `open` in `text`, up to its ")" (or the end).
std::string argumentsOf(const std::string& text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    else if (text[i] == ')' && --depth == 0) return text.substr(open + 1, i - open - 1);
  }
  return text.substr(std::min(open + 1, text.size()));
}

// How many arguments those are (commas outside brackets, plus one; 0 for none).
int argumentCount(const std::string& args) {
  int depth = 0, commas = 0;
  for (char c : args) {
    if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    else if (c == ',' && depth == 0) ++commas;
  }
  return args.find_first_not_of(' ') == std::string::npos ? 0 : commas + 1;
}

// "file:line: the call" for every call that changes a file or a folder made other than through
// rt/fs: a system call by its global name (`::write(`, `::rename(`, `std::rename(`, the
// unambiguous ones also bare: `fsync(fd)`), an open that may create or empty a file, a
// std::filesystem call that changes the disk, a C++ stream or a stdio file opened for writing,
// and libarchive writing to a file of its own. Member functions (`t.write(`, `f->truncate(`),
// other namespaces' functions (`rt::text::truncate(`) and declarations (`Status write(`) are
// not calls of the system.
std::vector<std::string> directDiskCalls(const std::vector<Source>& srcs) {
  // Named only with "::" or "std::" (the bare names are also common member and helper names).
  static const std::regex qualified(
      R"((^|[^\w:])(::|std::)(write|pwrite|pwrite64|writev|pwritev|truncate|rename|remove|link|symlink|creat|chmod|utime|utimes)\s*\()");
  // Also bare.
  static const std::regex bare(
      R"((^|[^\w.>:])(::|std::)?(ftruncate|fsync|fdatasync|syncfs|sync_file_range|msync|fallocate|posix_fallocate|renameat|renameat2|unlink|unlinkat|mkdir|mkdirat|rmdir|linkat|symlinkat|fchmod|fchmodat|futimens|utimensat|mkstemp|mkostemp|mkdtemp|tmpfile)\s*\()");
  static const std::regex declaration(R"([\w>*&]\s+$)");
  static const std::regex opens(R"((^|[^\w.>:])(::)?(open|openat|open64)\s*\(|\bfopen\s*\()");
  static const std::regex creating(R"(\bO_(CREAT|TRUNC|TMPFILE)\b)");
  static const std::regex writingMode(R"("[^"]*[wa+][^"]*")");
  static const std::regex filesystem(
      R"((^|[^\w:])(std::)?(filesystem|fs)::(create_directory|create_directories|create_hard_link|create_symlink|)"
      R"(create_directory_symlink|copy|copy_file|copy_symlink|remove|remove_all|rename|resize_file|permissions)\s*\()");
  static const std::regex streams(R"(\b(std::)?(ofstream|fstream|basic_ofstream|basic_fstream)\b|\barchive_write_open_(fd|filename|FILE)\b)");
  static const std::regex returnWord(R"((^|[^\w])(return|co_return|else|do)\s+$)");
  std::vector<std::string> out;
  for (const Source& s : srcs) {
    if (s.path == kSeam) continue;
    // `fs::` is std::filesystem only in a file that says so.
    bool fsIsStd = false;
    for (const std::string& l : s.lines)
      if (l.find("namespace fs = std::filesystem") != std::string::npos) fsIsStd = true;
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
      const std::string c = code(s.lines[i]);
      if (c.find_first_not_of(' ') != std::string::npos && c[c.find_first_not_of(' ')] == '#') continue;
      // The statement from this line on, for an open whose flags come on the next lines.
      std::string statement = c;
      for (std::size_t j = i + 1; j < s.lines.size() && j < i + 4 && statement.find(';') == std::string::npos; ++j)
        statement += " " + code(s.lines[j]);
      const auto found = [&](const std::string& call) { out.push_back(s.path + ":" + std::to_string(i + 1) + ": " + call); };
      for (auto it = std::sregex_iterator(c.begin(), c.end(), qualified); it != std::sregex_iterator(); ++it) {
        const std::size_t paren = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
        // std::remove(first, last, value) is the algorithm, not the file's removal.
        if ((*it)[3] == "remove" && argumentCount(argumentsOf(c, paren)) != 1) continue;
        found((*it)[2].str() + (*it)[3].str());
      }
      for (auto it = std::sregex_iterator(c.begin(), c.end(), bare); it != std::sregex_iterator(); ++it) {
        const std::string before = c.substr(0, static_cast<std::size_t>(it->position(3)));
        if (!(*it)[2].matched && std::regex_search(before, declaration) && !std::regex_search(before, returnWord))
          continue;
        found((*it)[2].str() + (*it)[3].str());
      }
      for (auto it = std::sregex_iterator(c.begin(), c.end(), opens); it != std::sregex_iterator(); ++it) {
        const std::size_t at = static_cast<std::size_t>(it->position(0));
        const std::string args = argumentsOf(statement, statement.find('(', at));
        if (!std::regex_search(args, (*it)[3].matched ? creating : writingMode)) continue;
        const std::string before = c.substr(0, static_cast<std::size_t>(it->position(0) + (*it)[1].length()));
        if (!(*it)[2].matched && (*it)[3].matched && std::regex_search(before, declaration) &&
            !std::regex_search(before, returnWord))
          continue;
        found((*it)[3].matched ? (*it)[2].str() + (*it)[3].str() : "fopen");
      }
      for (auto it = std::sregex_iterator(c.begin(), c.end(), filesystem); it != std::sregex_iterator(); ++it) {
        if ((*it)[3] == "fs" && !(*it)[2].matched && !fsIsStd) continue;
        found((*it)[2].str() + (*it)[3].str() + "::" + (*it)[4].str());
      }
      for (auto it = std::sregex_iterator(c.begin(), c.end(), streams); it != std::sregex_iterator(); ++it)
        found(it->str());
    }
  }
  return out;
}

std::string lista(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& e : v) s += "\n  " + e;
  return s;
}

// The rule itself, on the cases that decide it: equal ranks, the ends of the order, and
// folders the order does not know.
TEST(Layers, TheOrderIsReadAsWritten) {
  struct Caso {
    const char* de;
    const char* para;
    bool pode;
  };
  const Caso casos[] = {
      {"console", "rt/x.h", true},     {"console", "workareas/x.h", true}, {"console", "store/x.h", false},
      {"rt", "platform/x.h", false},   {"workareas", "console/x.h", false}, {"screens", "print/x.h", true},
      {"print", "export/x.h", true},   {"export", "screens/x.h", true},    {"office", "converter/x.h", true},
      {"gains", "screens/x.h", false}, {"grid", "taxcalc/x.h", true},       {"taxcalc", "grid/x.h", false},
      {"shell", "office/x.h", true},   {"app", "shell/x.h", true},          {"shell", "app/x.h", false},
      {"store", "novidade/x.h", false}, {"novidade", "rt/x.h", false},
      // The reader: below the converter and the store, and of what lies below, only rt/ and the
      // console's document helpers.
      {"converter", "converter/receita/x.h", true},
      {"converter/receita", "converter/x.h", false},  {"converter/receita", "store/x.h", false},
      {"converter/receita", "rt/text/x.h", true},     {"converter/receita", "console/documentos.h", true},
      {"converter/receita", "console/contexto.h", false}, {"converter/receita", "workareas/x.h", false},
      {"converter/receita", "converter/receita/x.h", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(mayInclude(c.de, c.para), c.pode) << c.de << " -> " << c.para;
  EXPECT_EQ(topFolder("converter/receita/campos.h"), "converter/receita");
  EXPECT_EQ(topFolder("converter/receita_arquivo.h"), "converter");
  EXPECT_EQ(topFolder("rt/text/strings.h"), "rt");
}

// Every folder of src/ has its place in the order, and no include of src/ runs up it beyond
// the known exceptions, which all still occur.
TEST(Layers, IncludesFollowTheOrder) {
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(TAVREN_SRC_DIR))) {
    if (!e.is_directory()) continue;
    const std::string pasta = e.path().filename().string();
    EXPECT_TRUE(rank(pasta)) << "src/" << pasta << " has no place in the layer order";
  }
  const std::vector<Source> srcs = sources();
  ASSERT_GT(srcs.size(), 100U) << "the sources were not found under " << TAVREN_SRC_DIR;
  std::vector<std::string> novos;
  std::set<std::string> vistos;
  for (const std::string& i : upwardIncludes(srcs)) {
    vistos.insert(i);
    if (!kUpwardIncludes.contains(i)) novos.push_back(i);
  }
  EXPECT_TRUE(novos.empty()) << "includes against the layer order:" << lista(novos);
  std::vector<std::string> idos;
  for (const std::string& i : kUpwardIncludes)
    if (!vistos.contains(i)) idos.push_back(i);
  EXPECT_TRUE(idos.empty()) << "exceptions that no longer occur (take them off the list):" << lista(idos);
}

// No work area is given by its number outside the catalogue.
TEST(Layers, WorkAreasAreNamed) {
  const std::vector<Source> amostra = {{"shell/x.cpp",
                                       {"  (void)ctx.areas.select(9);", "t = a.ctx.areas.table(22);",
                                        "areas_.close(46)", "ctx.areas.open(3, dbf, op);",
                                        "store::tabela(ctx.areas, Area::IMP0910);", "t->skip(1);",
                                        "// ctx.areas.select(9) in a comment", "s.select(2);"}},
                                      {"tests/store/x_test.cpp",
                                       {"ctx.areas.release(71);", "constexpr int kAreaFonte = 71;",
                                        "const int area = 50;", "int areas = 3;", "int linha = 9;"}}};
  EXPECT_EQ(bareAreas(amostra),
            (std::vector<std::string>{"shell/x.cpp: ctx.areas.select(9)", "shell/x.cpp: a.ctx.areas.table(22)",
                                      "shell/x.cpp: areas_.close(46)", "shell/x.cpp: ctx.areas.open(3)",
                                      "tests/store/x_test.cpp: ctx.areas.release(71)",
                                      "tests/store/x_test.cpp: kAreaFonte(71)", "tests/store/x_test.cpp: area(50)",
                                      "tests/store/x_test.cpp: areas(3)"}));

  std::vector<std::string> novos;
  std::set<std::string> vistos;
  for (const std::string& b : bareAreas(sourcesAndTests())) {
    vistos.insert(b);
    if (!kBareAreas.contains(b)) novos.push_back(b);
  }
  EXPECT_TRUE(novos.empty()) << "work areas by number (name them with workareas::Area):" << lista(novos);
  std::vector<std::string> idos;
  for (const std::string& b : kBareAreas)
    if (!vistos.contains(b)) idos.push_back(b);
  EXPECT_TRUE(idos.empty()) << "exceptions that no longer occur (take them off the list):" << lista(idos);
}

// Screens, frames, message codes and lock waits go by their names (grid::Tela, console::mtela1
// ..., console::mens, store::kEsperaTrava).
TEST(Layers, CodesAreNamed) {
  const std::vector<Source> amostra = {
      {"shell/x.cpp",
       {"grid::EDITA(ctx, g, 45);", "EDITA(ctx, 3);", "console::MTELA1(p, 9, {.versao = v});", "MTELA1(ctx, c, 7);",
        "console::itensMoldura(ctx, Familia::MTELA2, 6);", "console::MENS(ctx, 11, \"x\");",
        "if (!store::REC_LOCK(ctx, 5)) return;", "store::FIL_LOCK(ctx, 0)", "grid::EDITA(ctx, g, grid::Tela::Boletos);",
        "console::MENS(ctx, console::mens::Aviso, \"x\", {.linhas = 2});", "REC_LOCK(ctx, kEsperaTrava)",
        "console::MTELA4(ctx);", "// MENS(ctx, 11) in a comment"}}};
  EXPECT_EQ(bareCodes(amostra), (std::vector<std::string>{"shell/x.cpp: EDITA(ctx, g, 45", "shell/x.cpp: EDITA(ctx, 3",
                                                          "shell/x.cpp: MTELA1(p, 9", "shell/x.cpp: MTELA1(ctx, c, 7",
                                                          "shell/x.cpp: Familia::MTELA2, 6", "shell/x.cpp: MENS(ctx, 11",
                                                          "shell/x.cpp: REC_LOCK(ctx, 5", "shell/x.cpp: FIL_LOCK(ctx, 0"}));
  EXPECT_EQ(lista(bareCodes(sources())), "");
}

// Every walk over a table also stops on a failed move.
TEST(Layers, WalksStopOnAFailedMove) {
  const std::vector<Source> amostra = {{"store/x.cpp",
                                       {"for (t.goTop(); !t.eof(); t.skip(1)) {", "while (!t->eof() && x) {",
                                        "for (t.goTop(); t.status() && !t.eof(); t.skip(1))",
                                        "if (t.eof()) return;", "// while (!t.eof()) in a comment"}},
                                      {"rt/db/x.cpp", {"while (!source.eof()) {"}}};
  EXPECT_EQ(walksWithoutStatus(amostra), (std::vector<std::string>{"store/x.cpp:1", "store/x.cpp:2"}));
  EXPECT_EQ(lista(walksWithoutStatus(sources())), "");
}

// Every call that changes a file or a folder goes through the one seam of rt/fs, so that a test
// can count and fail any of them; none is made directly anywhere else.
TEST(Layers, EveryDiskChangeGoesThroughTheSeam) {
  const std::vector<Source> amostra = {
      {"store/x.cpp",
       {"if (::write(fd, p, n) < 0) return;", "  const ssize_t n = ::pwrite(fd.get(), b, 1, at);",
        "if (ftruncate(fd_, 0) != 0)", "(void)::fsync(fd);", "if (fdatasync(fd) != 0 || ::syncfs(fd) != 0)",
        "if (std::rename(a.c_str(), b.c_str()) != 0)", "::rename(a, b);", "::unlink(p.c_str());",
        "if (::mkdir(p, 0777) == 0 && ::rmdir(p) == 0)", "::link(a, b);", "std::remove(old.c_str());",
        "UniqueFd fd(::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));",
        "UniqueFd fd(::open(p.c_str(),", "                  O_RDWR | O_TRUNC));",
        "FILE* f = fopen(p, \"wb\");", "std::ofstream out(p);",
        "std::filesystem::remove_all(p, ec);", "std::filesystem::create_directories(p);",
        "std::filesystem::permissions(p, m, ec);", "std::filesystem::rename(a, b);",
        "archive_write_open_fd(a, fd);", "::fchmod(fd, 0600);", "(void)::futimens(fd, t);",
        // None of these changes the disk, or goes through the seam.
        "rt::fs::write(fd, p, n);", "if (rt::fs::rename(a, b) != 0)", "t.write(x);", "f->truncate(0);",
        "UniqueFd in(::open(p.c_str(), O_RDONLY | O_CLOEXEC));", "::open(\"/var/data\", O_RDONLY);", "FILE* f = fopen(p, \"rb\");",
        "std::ifstream in(p);", "v.erase(std::remove(v.begin(), v.end(), 'R'), v.end());",
        "Decimal truncate(Decimal x, int places);", "Status write(std::string_view bytes);",
        "return rt::text::truncate(x, 2);", "Status File::truncate(std::uint64_t size) const {",
        "std::filesystem::exists(p);", "rt::fs::removeAll(p, ec);", "// ::unlink(p) in a comment",
        "auto t = Table::open(p, o);", "fs::remove(p);", "#include <fstream>"}},
      {"export/y.cpp", {"namespace fs = std::filesystem;", "fs::remove(p, ec);"}},
      {"rt/fs/faults.cpp", {"return ::write(fd, data, size);"}},
      {"rt/fs/shared_files.cpp", {"::unlink(path.c_str());"}}};
  EXPECT_EQ(lista(directDiskCalls(amostra)),
            lista({"store/x.cpp:1: ::write", "store/x.cpp:2: ::pwrite", "store/x.cpp:3: ftruncate",
                   "store/x.cpp:4: ::fsync", "store/x.cpp:5: fdatasync", "store/x.cpp:5: ::syncfs",
                   "store/x.cpp:6: std::rename", "store/x.cpp:7: ::rename", "store/x.cpp:8: ::unlink",
                   "store/x.cpp:9: ::mkdir", "store/x.cpp:9: ::rmdir", "store/x.cpp:10: ::link",
                   "store/x.cpp:11: std::remove", "store/x.cpp:12: ::open", "store/x.cpp:13: ::open",
                   "store/x.cpp:15: fopen", "store/x.cpp:16: std::ofstream",
                   "store/x.cpp:17: std::filesystem::remove_all", "store/x.cpp:18: std::filesystem::create_directories",
                   "store/x.cpp:19: std::filesystem::permissions", "store/x.cpp:20: std::filesystem::rename",
                   "store/x.cpp:21: archive_write_open_fd", "store/x.cpp:22: ::fchmod", "store/x.cpp:23: ::futimens",
                   "export/y.cpp:2: fs::remove", "rt/fs/shared_files.cpp:1: ::unlink"}));
  EXPECT_EQ(lista(directDiskCalls(sources())), "") << "call them through rt/fs/faults.h";
}

}  // namespace
