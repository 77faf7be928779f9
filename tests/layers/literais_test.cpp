// Every text the program shows or writes is CP860 (Portuguese DOS) bytes, and the sources are
// UTF-8: a literal with accents that reaches the screen or a file without going through the
// "..."_cp converter shows its letters as two box characters each ("H├í" for "Há"), and no check
// for characters CP860 lacks can see it, since both bytes are CP860 characters. Read from the
// sources themselves: every string literal that holds a byte above 127 is converted with _cp,
// is the argument of a conversion at run time (utf8ToCp860, or the form's own cp), or is named
// below with the reason it may stay UTF-8. A literal with _cp whose text already is such a pair
// of box characters (a garbled text copied back into the source) is refused too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Literals that stay UTF-8, as "file: text" (the text between its quotes, as written), by reason.
// An entry that no longer occurs fails the test, so the list never hides a new literal.
const std::map<std::string, std::vector<std::string>>& permitidos() {
  static const std::map<std::string, std::vector<std::string>> r = {
      // Tables whose entries the code that shows them converts with utf8ToCp860.
      {"captions converted where they are shown",
       {"converter/folha_digita.cpp: Rendimentos (inclusive férias)",
        "converter/folha_digita.cpp: Contribuição previdenciária oficial",
        "converter/folha_digita.cpp: Contribuição à previdência privada",
        "converter/folha_digita.cpp: Pensão alimentícia paga",
        "converter/folha_digita.cpp: Diárias e ajudas de custo",
        "converter/folha_digita.cpp: Pensão e aposentadoria isentas",
        "converter/folha_digita.cpp: Pago a titular ou sócio de ME/EPP",
        "converter/folha_digita.cpp: Indenizações por rescisão",
        "converter/folha_digita.cpp: Décimo terceiro salário",
        "converter/molduras.cpp: ╔╦╗╔═╗╦  ╦╦═╗╔═╗╔╗╔",
        "converter/molduras.cpp:  ║ ╠═╣╚╗╔╝╠╦╝║╣ ║║║",
        "converter/molduras.cpp:  ╩ ╩ ╩ ╚╝ ╩╚═╚═╝╝╚╝",
        "office/editor_dialogos.cpp: Começo do Arquivo",
        "office/editor_dialogos.cpp: Começo da prox linha",
        "office/editor_dialogos.cpp: Insere tabulação",
        "office/editor_dialogos.cpp: Abre um arquivo já existente.",
        "office/editor_dialogos.cpp: Edição",
        "office/editor_dialogos.cpp: Seleciona o Menu de Edição",
        "office/editor_dialogos.cpp: Impressão",
        "office/editor_dialogos.cpp: Mostra descrição das teclas do Editor",
        "office/editor_dialogos.cpp: Mostra descrição dos Menus do Editor",
        "office/editor_menus.cpp: Tamanho da Página",
        "grid/telas_rendimentos.cpp: Descrição da despesa",
        "grid/telas_rendimentos.cpp: Nome da Previdência"}},
      // Written to the shell's terminal (stderr) before the console opens or instead of it.
      {"messages for stderr, which is UTF-8",
       {"rt/term/curses_terminal.cpp: o terminal já está em uso",
        "rt/term/curses_terminal.cpp: a variável TERM não está definida",
        "app/converte.cpp: converte: o número do terminal vai de 0 a 99 (%s)\\n",
        "app/principal.cpp: tavren: o número do terminal vai de 0 a 99 (%s)\\n"}},
  };
  return r;
}

struct Literal {
  std::size_t linha;     // from 1
  std::string texto;     // between the quotes, as written
  std::string sufixo;    // "_cp", or empty
  std::size_t inicio, fim;  // in the file: the opening quote's prefix, past the suffix
};

bool identificador(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The string literals of a source file, comments and character literals skipped.
std::vector<Literal> literais(const std::string& s) {
  std::vector<Literal> out;
  std::size_t linha = 1;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\n') {
      ++linha, ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      i = std::min(s.find('\n', i), s.size());
    } else if (s.compare(i, 2, "/*") == 0) {
      const std::size_t f = std::min(s.find("*/", i + 2), s.size());
      linha += static_cast<std::size_t>(std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(f), '\n'));
      i = f + 2;
    } else if (c == '\'') {
      // A digit separator (1'000) is no character literal.
      if (i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])) != 0) {
        ++i;
        continue;
      }
      for (++i; i < s.size() && s[i] != '\''; i += s[i] == '\\' ? 2 : 1) {
      }
      ++i;
    } else if (c == '"') {
      Literal l{linha, {}, {}, i, 0};
      std::size_t f;
      if (i > 0 && s[i - 1] == 'R' && (i < 2 || !identificador(s[i - 2]) || s[i - 2] == '8' || s[i - 2] == 'u' ||
                                       s[i - 2] == 'U' || s[i - 2] == 'L')) {
        const std::size_t abre = s.find('(', i);
        const std::string fecha = ")" + s.substr(i + 1, abre - i - 1) + "\"";
        f = s.find(fecha, abre);
        l.texto = s.substr(abre + 1, f - abre - 1);
        f += fecha.size();
      } else {
        for (f = i + 1; f < s.size() && s[f] != '"'; f += s[f] == '\\' ? 2 : 1) {
        }
        l.texto = s.substr(i + 1, f - i - 1);
        ++f;
      }
      std::size_t g = f;
      while (g < s.size() && identificador(s[g])) ++g;
      l.sufixo = s.substr(f, g - f);
      l.fim = g;
      linha += static_cast<std::size_t>(std::count(l.texto.begin(), l.texto.end(), '\n'));
      out.push_back(std::move(l));
      i = g;
    } else {
      ++i;
    }
  }
  return out;
}

bool soBrancos(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; });
}

bool naoAscii(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Whether the literals begin as the argument of a conversion at run time: utf8ToCp860(...) or
// cp(...).
bool convertidoAoRodar(const std::string& s, std::size_t inicio) {
  std::size_t i = inicio;
  while (i > 0 && soBrancos(s.substr(i - 1, 1))) --i;
  if (i == 0 || s[i - 1] != '(') return false;
  std::size_t j = --i;
  while (j > 0 && identificador(s[j - 1])) --j;
  const std::string nome = s.substr(j, i - j);
  return nome == "utf8ToCp860" || nome == "cp";
}

// A letter shown as two box characters: the UTF-8 of "á" ("\xC3\xA1") read as CP860 is "├í",
// of "ª" ("\xC2\xAA") "┬ª". In the UTF-8 of the source: ├ or ┬ followed by a Latin letter
// (U+00AA, U+00BA, U+00C0 to U+00FF).
bool letraEmCaixas(std::string_view s) {
  for (std::string_view caixa : {"\u251C", "\u252C"})
    for (std::size_t p = s.find(caixa); p != std::string_view::npos; p = s.find(caixa, p + 1)) {
      const std::string_view resto = s.substr(p + caixa.size());
      if (resto.size() < 2 || static_cast<unsigned char>(resto[0]) < 0xC2 || static_cast<unsigned char>(resto[0]) > 0xC3)
        continue;
      const unsigned cp = ((static_cast<unsigned char>(resto[0]) & 0x1Fu) << 6) | (static_cast<unsigned char>(resto[1]) & 0x3Fu);
      if (cp == 0xAA || cp == 0xBA || cp >= 0xC0) return true;
    }
  return false;
}

struct Achados {
  std::vector<std::string> semConversao;  // "file:line: text"
  std::vector<std::string> emCaixas;      // "file:line: text"
  std::set<std::string> permitidosVistos;  // "file: text"
};

void examina(const std::string& nome, const std::string& s, const std::set<std::string>& permitido, Achados& a) {
  const std::vector<Literal> ls = literais(s);
  // Adjacent literals are one: a suffix on any of them converts them all.
  for (std::size_t k = 0; k < ls.size();) {
    std::size_t f = k + 1;
    while (f < ls.size() && soBrancos(std::string_view(s).substr(ls[f - 1].fim, ls[f].inicio - ls[f - 1].fim))) ++f;
    const bool cp = std::any_of(ls.begin() + static_cast<long>(k), ls.begin() + static_cast<long>(f),
                                [](const Literal& l) { return l.sufixo == "_cp"; });
    const bool aoRodar = convertidoAoRodar(s, ls[k].inicio);
    for (std::size_t i = k; i < f; ++i) {
      const Literal& l = ls[i];
      const std::string onde = nome + ":" + std::to_string(l.linha) + ": " + l.texto;
      if (letraEmCaixas(l.texto)) a.emCaixas.push_back(onde);
      if (cp || aoRodar || !naoAscii(l.texto)) continue;
      const std::string chave = nome + ": " + l.texto;
      if (permitido.contains(chave))
        a.permitidosVistos.insert(chave);
      else
        a.semConversao.push_back(onde);
    }
    k = f;
  }
}

std::string lista(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& e : v) s += "\n  " + e;
  return s;
}

std::set<std::string> todosPermitidos() {
  std::set<std::string> r;
  for (const auto& [motivo, textos] : permitidos()) r.insert(textos.begin(), textos.end());
  return r;
}

TEST(Literais, TheScanTellsConvertedLiteralsFromUtf8Ones) {
  const std::string fonte =
      "// Há comentário\n"
      "/* não é literal */ f(\"Há uma PJ\"_cp, \"Há\" \"outra\"_cp, 'x', 1'000);\n"
      "g(\"A\"\n  \"linha lançada\");\n"
      "h(rt::text::utf8ToCp860(\"Página\"), cp( \"Edição\"), R\"(crú)\", \"a\\\"é\");\n"
      "i(\"H├í\"_cp, \"├─┐\"_cp, \"┬ª\"_cp);\n";
  Achados a;
  examina("x.cpp", fonte, {"x.cpp: a\\\"é"}, a);
  EXPECT_EQ(a.semConversao, (std::vector<std::string>{"x.cpp:4: linha lançada", "x.cpp:5: crú"}));
  EXPECT_EQ(a.emCaixas, (std::vector<std::string>{"x.cpp:6: H├í", "x.cpp:6: ┬ª"}));
  EXPECT_EQ(a.permitidosVistos, (std::set<std::string>{"x.cpp: a\\\"é"}));
}

// Every literal of src/ with accents or line characters is CP860 when it is shown or written.
TEST(Literais, EveryTextTheProgramShowsIsConvertedToTheConsoleCodePage) {
  const fs::path raiz = TAVREN_SRC_DIR;
  const std::set<std::string> permitido = todosPermitidos();
  Achados a;
  std::vector<fs::path> arquivos;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(raiz))
    if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
      arquivos.push_back(e.path());
  std::sort(arquivos.begin(), arquivos.end());
  for (const fs::path& p : arquivos) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    examina(fs::relative(p, raiz).generic_string(), bytes.str(), permitido, a);
  }
  EXPECT_TRUE(a.semConversao.empty()) << "literals shown or written as UTF-8 (add _cp):" << lista(a.semConversao);
  EXPECT_TRUE(a.emCaixas.empty()) << "letters written as the box characters of their UTF-8 bytes:" << lista(a.emCaixas);
  std::vector<std::string> velhos;
  std::set_difference(permitido.begin(), permitido.end(), a.permitidosVistos.begin(), a.permitidosVistos.end(),
                      std::back_inserter(velhos));
  EXPECT_TRUE(velhos.empty()) << "allowed literals no longer in the sources:" << lista(velhos);
}

}  // namespace
