// Folder names typed in the transfer and backup dialogs: the entries take more than the 40
// characters that CONFIG.ROTABACK and the folder register keep, so a longer name is refused
// with an alert and asked again, never created and stored cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "declaracao_fixture.h"
#include "rt/term/keys.h"
#include "rt/text/cp860.h"
#include "rt/text/strings.h"
#include "store/abertura.h"
#include "store/backup.h"
#include "store/pastas_dados.h"
#include "store/transfere.h"
#include "store_fixture.h"

namespace store::teste {
namespace {

namespace key = rt::term::key;
namespace fs = std::filesystem;

class NomesPastaTest : public StoreFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.NUSU = "03";
    preencheDeclaracoes(ctx, {"11111111111"}, 1);
    configDoTerminal("03");
    (void)ctx.areas.closeAll();
    ctx.definePastaDados(dados.caminho());
    longa = outra / "uma-pasta-de-nome-longo-demais-para-o-campo";
    ASSERT_GT(longa.size(), 40u);
    // The alert is seen while it waits for its key (a pause queued before that key).
    con.setIdle([this] {
      if (term.contains("O nome da pasta tem mais de 40 caracteres.")) viuAlerta = true;
    });
  }
  std::string rotaBack() {
    auto t = abre(programa / "CONFIG.DBF");
    if (!t) return "?";
    t->goTop();
    if (!t->status()) return "?";
    return std::string(rt::text::alltrim(t->getText("ROTABACK")));
  }

  Pasta outra;
  std::string longa;
  bool viuAlerta = false;
};

TEST_F(NomesPastaTest, TransferToAFolderNameLongerThanTheFieldsIsAskedAgain) {
  term.pause().press(key::Enter);                  // origin: the year folder
  term.pause().type(longa).press(key::Enter);      // destination, too long
  term.pause().press(key::Enter);                  // the alert's Ok
  term.pause().press(key::Esc);                    // the dialog again: leave
  EXPECT_FALSE(TRANOME(ctx, 1));
  EXPECT_TRUE(viuAlerta);
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_FALSE(fs::exists(longa));
  (void)ctx.areas.closeAll();
  for (const std::string& p : pastasDoRegistro(ctx)) EXPECT_EQ(p.find("uma-pasta"), std::string::npos) << p;
}

TEST_F(NomesPastaTest, BackupCopyToAFolderNameLongerThanTheFieldIsAskedAgain) {
  term.pause().press(key::Enter);                  // origin: the year folder
  term.pause().type(longa).press(key::Enter);      // destination, too long
  term.pause().press(key::Enter);                  // the alert's Ok
  term.pause().press(key::Esc);
  EXPECT_FALSE(TRANOME(ctx, 2));
  EXPECT_TRUE(viuAlerta);
  EXPECT_FALSE(fs::exists(longa));
  EXPECT_EQ(rotaBack(), "");
}

TEST_F(NomesPastaTest, CompressedBackupToAFolderNameLongerThanTheFieldIsAskedAgain) {
  std::string origem, destino;
  term.pause().press(key::Enter);
  term.pause().type(longa).press(key::Enter);
  term.pause().press(key::Enter);
  // Asked again: a name that fits is taken.
  term.pause().press(key::Enter);
  term.pause().press(rt::term::ctrlKey('y')).type(outra.caminho()).press(key::Enter);
  ASSERT_TRUE(BUSCANOME(ctx, 1, origem, destino)) << term.dump();
  EXPECT_TRUE(viuAlerta);
  EXPECT_EQ(destino, outra.caminho());
  EXPECT_EQ(rotaBack(), outra.caminho());
  EXPECT_FALSE(fs::exists(longa));
}

// The transfer's dialog with folders typed with accents: a new one is made under its UTF-8
// name, one made under the console's bytes by an earlier version is taken as it is, and a name
// on disk under both spellings is told and asked again.
TEST_F(NomesPastaTest, TransferFoldersTypedWithAccentsAreTheirDiskNames) {
  using namespace rt::text::literals;
  fs::create_directory(outra / "A\x80\x96" "CAR");      // AÇÚCAR, old bytes
  fs::create_directory(outra / "MAR\xC3\x87O");         // MARÇO, both spellings
  fs::create_directory(outra / "MAR\x80O");
  bool viuDuas = false;
  con.setIdle([this, &viuDuas] {
    if (term.contains("existe no disco com dois nomes: um com acentos e outro com")) viuDuas = true;
  });
  struct Caso {
    std::string digitado;
    bool pergunta;  // a new folder: the dialog asks before making it
    std::string feita, naoFeita;
  };
  const Caso casos[] = {
      {outra.caminho() + "/" + std::string("CAÇÃO"_cp), true, "CA\xC3\x87\xC3\x83O", "CA\x80\x8EO"},
      {outra.caminho() + "/" + std::string("AÇÚCAR"_cp), false, "A\x80\x96" "CAR", "A\xC3\x87\xC3\x9A" "CAR"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.feita);
    term.pause().press(key::Enter);
    term.pause().type(c.digitado).press(key::Enter);
    if (c.pergunta) term.pause().press('S');
    PastasTransf p;
    ASSERT_TRUE(perguntaPastas(ctx, 1, p)) << term.dump();
    EXPECT_EQ(p.destino, c.digitado);
    EXPECT_TRUE(fs::is_directory(outra / c.feita));
    EXPECT_FALSE(fs::exists(outra / c.naoFeita));
    EXPECT_EQ(term.pending(), 0u);
  }
  term.pause().press(key::Enter);
  term.pause().type(outra.caminho() + "/" + std::string("MARÇO"_cp)).press(key::Enter);
  term.pause().press(key::Enter);  // the alert's Ok
  term.pause().press(key::Esc);    // the dialog again: leave
  PastasTransf p;
  EXPECT_FALSE(perguntaPastas(ctx, 1, p));
  EXPECT_TRUE(viuDuas);
  EXPECT_EQ(term.pending(), 0u);
}

}  // namespace
}  // namespace store::teste
