// The field rules of the identification and the balance screen on the real program in tmux:
// the taxpayer's own CPF refused as the spouse's, a receipt number with wrong check digits
// refused and ten digits completed, and screen 10 with its receipts and expenses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programa_e2e.h"
#include "rt/db/table.h"
#include "rt/text/strings.h"
#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

class JornadaRegras : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
  void teclas(const std::vector<std::string>& k) { e2e::teclas(*s_, k); }
  // Terminal 00 started, a new taxpayer included and his identification screen shown.
  void abreIdentificacao() {
    s_ = std::make_unique<TmuxSession>(e2e::comandoTavren(pasta_.caminho() + "/tavren", "00"), 80, 25);
    TmuxSession& s = *s_;
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitForText("Terminal 00", e2e::kPartida)) << s.capture();
    teclas({"M-l", "Enter"});
    ASSERT_TRUE(s.waitForText("Pasta atual")) << s.capture();
    s.text("12345678909");
    ASSERT_TRUE(s.waitForText("Esse Contribuinte")) << s.capture();
    teclas({"S"});
    ASSERT_TRUE(s.waitForText("IDENTIFICAÇÃO DO CONTRIBUINTE")) << s.capture();
  }
  e2e::RaizDeTeste pasta_;
  std::unique_ptr<TmuxSession> s_;
};

TEST_F(JornadaRegras, IdentificationRulesAndTheBalance) {
  ASSERT_NO_FATAL_FAILURE(abreIdentificacao());
  TmuxSession& s = *s_;

  teclas({"N"});
  s.text("fulano");
  teclas({"Enter", "Enter", "Enter"});  // name, birth date, voter's title
  s.text("12345678909");                // his own CPF as the spouse's
  ASSERT_TRUE(s.waitForText("O CPF do cônjuge não pode ser o do próprio contribuinte.")) << s.capture();
  // The alert closed, the field emptied (Home shows nothing when the cursor is there already).
  teclas({"Enter"});
  s.keys({"Home"});
  teclas({"C-y", "Enter", "Enter", "Enter"});  // empty; joint; rectifying
  s.text("123456789000");
  ASSERT_TRUE(s.waitForText("Numero do recibo invalido")) << s.capture();
  teclas({"Enter"});
  s.keys({"Home"});
  teclas({"C-y"});
  s.text("1234567890");
  teclas({"Enter"});
  ASSERT_TRUE(s.waitForText("1234567890-91")) << s.capture();

  teclas({"F10"});
  ASSERT_TRUE(s.waitForText(" R E C E I T A S")) << s.capture();
  EXPECT_TRUE(s.waitForText("Total das receitas")) << s.capture();
  EXPECT_TRUE(s.waitForText("Deficit de")) << s.capture();
  teclas({"Escape"});
  ASSERT_TRUE(s.waitForText("Termina  a  Declaração ?")) << s.capture();
  teclas({"S"});
  ASSERT_TRUE(s.waitForText("Pasta atual")) << s.capture();
}

// The town of a state picked by its first letter: the state typed opens its towns, headed as
// towns; "S" goes to the state's first town with S (SABINO, not a town of another state nor the
// first row), Enter takes it with its code, and the declaration is saved with them.
TEST_F(JornadaRegras, ATypedLetterPicksTheTownOfTheState) {
  ASSERT_NO_FATAL_FAILURE(abreIdentificacao());
  TmuxSession& s = *s_;
  // Enter from field to field down to the state (row 12, column 48).
  for (int i = 0; i < 40 && s.format("#{cursor_y},#{cursor_x}") != "12,48"; ++i) teclas({"Enter"});
  ASSERT_EQ(s.format("#{cursor_y},#{cursor_x}"), "12,48") << s.capture();
  e2e::digita(s, "SP");
  ASSERT_TRUE(s.waitForText("Nome dos municípios")) << s.capture();
  EXPECT_EQ(s.capture().find("Nome dos Estados"), std::string::npos) << s.capture();
  ASSERT_TRUE(s.waitForText("ADAMANTINA")) << s.capture();
  e2e::digita(s, "S");
  ASSERT_TRUE(s.waitForText("SABINO")) << s.capture();
  teclas({"Enter"});
  ASSERT_TRUE(s.waitForText("Município SABINO")) << s.capture();
  EXPECT_TRUE(s.waitForText("Código 6993")) << s.capture();
  teclas({"Escape"});
  ASSERT_TRUE(s.waitForText("Termina  a  Declaração ?")) << s.capture();
  teclas({"S"});
  ASSERT_TRUE(s.waitForText("Pasta atual")) << s.capture();

  auto r = rt::db::Table::open(pasta_.caminho() + "/tavren/DADOS2010/IMP0910.DBF");
  ASSERT_TRUE(r);
  (*r)->goTop();
  ASSERT_FALSE((*r)->eof());
  EXPECT_EQ(rt::text::trim((*r)->getText("MUNICIPIO")), "SABINO");
  EXPECT_EQ((*r)->getText("CODMUNI"), "6993");
  EXPECT_EQ((*r)->getText("UF"), "SP");
}

}  // namespace
