// Journeys on the real program in tmux through the keys that used to end it or freeze it: Esc
// in the empty town list of a state, and a character typed on the empty last row of the
// income, dependant, payment and asset grids; and through the keys that used to store a wrong
// amount without a word: an amount typed with its thousands point, and one with a letter whose
// refusal the keys typed after it must not close. Each journey ends the program normally, so a
// crash or a loop that reads no key fails it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programa_e2e.h"
#include "rt/db/table.h"
#include "tmux_session.h"

namespace {

using e2e::linha;
using e2e::teclas;
using e2e::TmuxSession;

class JornadaTeclas : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    home_ = pasta_.caminho() + "/tavren";
  }
  std::string comando() const { return e2e::comandoTavren(home_, {}, {}, 300); }
  static bool noMenu(TmuxSession& s) { return e2e::noMenu(s); }
  // Esc on its own: a key sent right after it would reach the program as Alt plus that key.
  static void esc(TmuxSession& s) { teclas(s, {"Escape"}); }
  // Declaração, a new CPF, "Sim" to register it once asked: its identification screen.
  static void novaDeclaracao(TmuxSession& s, const std::string& cpf) {
    teclas(s, {"M-l"});
    ASSERT_TRUE(s.waitForText("Inicia ou modifica uma declaração")) << s.capture();
    teclas(s, {"Enter"});
    ASSERT_TRUE(s.waitForText("Pasta atual")) << s.capture();
    s.text(cpf);
    ASSERT_TRUE(s.waitForText("Esse Contribuinte")) << s.capture();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitForText("IDENTIFICAÇÃO DO CONTRIBUINTE")) << s.capture();
  }
  // Esc, "Sim" to save, Esc at the next CPF and the exit: the program ends by itself.
  static void salvaESai(TmuxSession& s) {
    esc(s);
    ASSERT_TRUE(s.waitForText("Termina  a  Declaração ?")) << s.capture();
    teclas(s, {"S"});
    ASSERT_TRUE(s.waitForText("Pasta atual")) << s.capture();
    esc(s);
    ASSERT_TRUE(noMenu(s)) << s.capture();
    teclas(s, {"M-r"});
    ASSERT_TRUE(s.waitForText("Confirma saída do sistema")) << s.capture();
    s.keys({"S"});
    ASSERT_TRUE(s.waitForText("tavren-ended 0")) << s.capture();
  }
  e2e::RaizDeTeste pasta_;
  std::string home_;
};

// A state without towns in the table (here a town table without towns): the town list opens empty, and Esc
// leaves it with the town typed kept; the declaration is saved with it.
TEST_F(JornadaTeclas, EscInTheEmptyTownListKeepsTheTownTyped) {
  // The program folder comes with a town table that has no towns.
  std::filesystem::create_directories(home_);
  ASSERT_TRUE(rt::db::Table::create(
                  home_ + "/TABMUNI.DBF",
                  {{"NOMEMUNI", 'C', 30, 0, 0}, {"NROMUNI", 'C', 4, 0, 0}, {"UNIFED", 'C', 2, 0, 0}},
                  rt::db::CreateMode::kReplace)
                  .isOk());
  TmuxSession s(comando(), 80, 25);
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(noMenu(s)) << s.capture();
  novaDeclaracao(s, "11144477735");
  // Enter from field to field down to the state (row 12, column 48).
  for (int i = 0; i < 40 && s.format("#{cursor_y},#{cursor_x}") != "12,48"; ++i) teclas(s, {"Enter"});
  ASSERT_EQ(s.format("#{cursor_y},#{cursor_x}"), "12,48") << s.capture();
  // The two letters fill the field and leave it; no town typed yet: the state's towns (none
  // here), in a list headed for them.
  s.text("SP");
  ASSERT_TRUE(s.waitForText("Nome dos municípios")) << s.capture();
  EXPECT_EQ(s.capture().find("Nome dos Estados"), std::string::npos) << s.capture();
  esc(s);
  ASSERT_TRUE(s.waitFor([](const std::string& t) {
    return t.find("Nome dos municípios") == std::string::npos;
  })) << s.capture();
  s.text("SAO PAULO");
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitForText("Nome dos municípios")) << s.capture();
  esc(s);
  ASSERT_TRUE(s.waitFor([](const std::string& t) {
    return t.find("Nome dos municípios") == std::string::npos &&
           t.find("Município SAO PAULO") != std::string::npos;
  })) << s.capture();
  EXPECT_NE(linha(s.capture(), 12).find("UF SP"), std::string::npos) << s.capture();
  salvaESai(s);
  auto r = rt::db::Table::open(home_ + "/DADOS2010/IMP0910.DBF");
  ASSERT_TRUE(r);
  (void)(*r)->goTop();
  ASSERT_FALSE((*r)->eof());
  EXPECT_EQ((*r)->getText("MUNICIPIO").substr(0, 9), "SAO PAULO");
  EXPECT_EQ((*r)->getText("UF"), "SP");
}

// Up on the empty income, dependant, payment and asset grids leaves the append row; the first
// character typed then starts the new row, and the program goes on reading keys.
TEST_F(JornadaTeclas, ACharacterOnTheEmptyLastRowOfEachGridStartsTheRow) {
  TmuxSession s(comando(), 80, 25);
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(noMenu(s)) << s.capture();
  novaDeclaracao(s, "11144477735");
  struct Grade {
    std::vector<std::string> abre;  // the keys that open it
    const char* cabecalho;          // a heading it shows
    const char* digitado;
  };
  const Grade grades[] = {
      {{"F1"}, "Fonte pagadora", "HOSPITAL"},
      {{"F4"}, "Nome Completo", "HELENA"},
      {{"Tab"}, "Nome do beneficiário", "CLINICA"},
      {{"F5"}, "Discriminação", "7"},
  };
  for (const Grade& g : grades) {
    SCOPED_TRACE(g.cabecalho);
    teclas(s, g.abre);
    ASSERT_TRUE(s.waitForText(g.cabecalho)) << s.capture();
    // Up on the append row of an empty grid shows nothing: sent once the grid holds still.
    e2e::telaParada(s);
    e2e::teclasComPausa(s, {"Up"});
    s.text(g.digitado);
    teclas(s, {"Enter"});
    const std::string celula = std::string("│") + g.digitado;
    const std::string numero = std::string(" ") + g.digitado + "│";
    ASSERT_TRUE(s.waitFor([&](const std::string& t) {
      return t.find(celula) != std::string::npos || t.find(numero) != std::string::npos;
    })) << s.capture();
  }
  salvaESai(s);
}

// In the income grid "1.234,56" typed into the tax withheld is 1.234,56, and the 13th salary
// beside it keeps its 500,00. "35o,00" and two Enters typed in one go: the first Enter leaves
// the cell refused, the second, typed ahead of the alert, does not close it; the cell keeps the
// text until Esc drops it, and no part of it is stored.
TEST_F(JornadaTeclas, AnAmountIsReadWholeAndARefusalIsNotClosedByTheKeysTypedAhead) {
  TmuxSession s(comando(), 80, 25);
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(noMenu(s)) << s.capture();
  novaDeclaracao(s, "11144477735");
  teclas(s, {"F1"});
  ASSERT_TRUE(s.waitForText("Fonte pagadora")) << s.capture();
  e2e::telaParada(s);
  e2e::digita(s, "EMPRESA");
  teclas(s, {"Enter"});
  ASSERT_TRUE(s.waitForText("│EMPRESA")) << s.capture();
  // From the income (column 2) to the 13th salary (column 5), then back to the tax (4).
  teclas(s, {"Right", "Right", "Right"});
  e2e::digita(s, "500");
  teclas(s, {"Enter"});
  ASSERT_TRUE(s.waitForText("500,00")) << s.capture();
  teclas(s, {"Left", "Left"});
  e2e::digita(s, "1.234,56");
  teclas(s, {"Enter"});
  ASSERT_TRUE(s.waitFor([](const std::string& t) {
    return t.find("1.234,56│") != std::string::npos && t.find("500,00") != std::string::npos;
  })) << s.capture();
  teclas(s, {"Left"});
  s.keys({"3", "5", "o", ",", "0", "0", "Enter", "Enter"});
  ASSERT_TRUE(s.waitForText("Valor inválido")) << s.capture();
  e2e::telaParada(s);
  EXPECT_NE(s.capture().find("Valor inválido"), std::string::npos) << s.capture();
  teclas(s, {"Enter"});
  ASSERT_TRUE(s.waitFor([](const std::string& t) {
    return t.find("Valor inválido") == std::string::npos && t.find("35o,00") != std::string::npos;
  })) << s.capture();
  esc(s);
  ASSERT_TRUE(s.waitFor([](const std::string& t) {
    return t.find("35o,00") == std::string::npos && t.find("1.234,56") != std::string::npos;
  })) << s.capture();
  salvaESai(s);
  auto r = rt::db::Table::open(home_ + "/DADOS2010/IMP0210.DBF");
  ASSERT_TRUE(r);
  (void)(*r)->goTop();
  ASSERT_FALSE((*r)->eof());
  EXPECT_EQ((*r)->getNumber("I1_5"), rt::text::Decimal::fromRaw(123'456'000'000));
  EXPECT_EQ((*r)->getNumber("I1_7"), rt::text::Decimal::fromInt(500));
}

}  // namespace
