#include "support/scratch_dir.h"
#include "console/pastas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "rt/term/keys.h"
#include "rt/text/cp860.h"

namespace {

using namespace rt::text::literals;
namespace fs = std::filesystem;
namespace key = rt::term::key;

class PastasTest : public ::testing::Test, protected console::teste::ConsoleFixture {
 protected:
  void SetUp() override {
    const std::string pasta = support::makeScratchDir("pastas-");
    ASSERT_FALSE(pasta.empty());
    dir = pasta;
    ctx.unidades.setDrive('C', dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST(Barras, TrailingSeparators) {
  EXPECT_EQ(console::BAR_DIR("C:\\"), "C:\\");
  EXPECT_EQ(console::BAR_DIR("C:\\DADOS"), "C:\\DADOS\\");
  EXPECT_EQ(console::BAR_DIR("/srv/dados"), "/srv/dados/");
  EXPECT_EQ(console::BAR_FORA("C:\\DADOS\\"), "C:\\DADOS");
  EXPECT_EQ(console::BAR_FORA("C:\\DADOS"), "C:\\DADOS");
  EXPECT_EQ(console::TIRA_DIR("C:\\DADOS\\IMP0110.DBF"), "IMP0110.DBF");
  EXPECT_EQ(console::TIRA_DIR("IMP0110.DBF"), "IMP0110.DBF");
}

TEST_F(PastasTest, VerdirTestsTheDrivesRootAndFindsFoldersInAnyCase) {
  fs::create_directory(dir / "dados");
  EXPECT_TRUE(console::VERDIR(ctx, "C:\\"));
  EXPECT_TRUE(console::VERDIR(ctx, "C:\\DADOS\\"));
  EXPECT_TRUE(console::VERDIR(ctx, "  C:\\dados  "));
  EXPECT_FALSE(console::VERDIR(ctx, "C:\\OUTRA"));
  EXPECT_FALSE(console::VERDIR(ctx, "   "));
}

TEST_F(PastasTest, MissingFolderMessages) {
  EXPECT_FALSE(console::CONFER_DIR(ctx, "C:\\X"));
  EXPECT_EQ(linha(24).substr(1, 47), "<Dir> C:\\Xnão encontrado. Assumiremos o default"_cp);
  term.press(key::Enter);
  EXPECT_FALSE(console::CONF_DIR(ctx, "C:\\X"));
  EXPECT_TRUE(term.contains("<Dir> C:\\Xnão encontrado."_cp));
  EXPECT_TRUE(console::CONF_DIR(ctx, "C:\\"));
}

TEST_F(PastasTest, DriveNeedsItsColon) {
  term.press(key::Enter);
  EXPECT_FALSE(console::ESPCIF(ctx, "A"));
  EXPECT_TRUE(term.contains("Especifique o drive com ':' após a letra"_cp));
  EXPECT_TRUE(console::ESPCIF(ctx, " A: "));
  EXPECT_TRUE(console::ESPCIF(ctx, "/mnt/backup"));
  EXPECT_FALSE(term.exhausted());
}

TEST_F(PastasTest, CriNdirCreatesLevelByLevelAfterAsking) {
  fs::create_directory(dir / "A");
  term.press('n');
  EXPECT_FALSE(console::CRI_NDIR(ctx, "C:\\A\\B\\C", "dados"));
  EXPECT_TRUE(term.contains("Diretório novo para dados? Cria-o ?"_cp));
  EXPECT_FALSE(fs::exists(dir / "A" / "B"));
  term.press('s');
  EXPECT_TRUE(console::CRI_NDIR(ctx, "C:\\A\\B\\C\\", "dados"));
  EXPECT_TRUE(fs::is_directory(dir / "A" / "B" / "C"));
  EXPECT_TRUE(console::CRI_NDIR(ctx, "C:\\a\\b\\c", "dados"));  // exists: no question
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_FALSE(term.exhausted());
}

TEST_F(PastasTest, CriNdirTellsAFailure) {
  std::ofstream(dir / "ARQ") << "x";
  term.press('s').press(key::Enter);
  EXPECT_FALSE(console::CRI_NDIR(ctx, "C:\\ARQ\\SUB", "backup"));
  EXPECT_TRUE(term.contains("Problemas ao criar a pasta C:\\ARQ\\SUB"));
  EXPECT_FALSE(term.exhausted());
}

TEST_F(PastasTest, FilesAndFolders) {
  std::ofstream(dir / "imp0110.dbf") << "dados";
  EXPECT_TRUE(console::LF_ISFILE(ctx, "C:\\IMP0110.DBF"));
  EXPECT_FALSE(console::LF_ISFILE(ctx, "C:\\IMP0110.DBF", true));
  EXPECT_TRUE(console::LF_ISFILE(ctx, "C:\\", true));
  EXPECT_TRUE(console::CRIADIR(ctx, "C:\\NOVA"));
  EXPECT_FALSE(console::CRIADIR(ctx, "C:\\NOVA"));
  rt::UniqueFd fd = console::LF_FOPEN(ctx, "C:\\Imp0110.dbf");
  ASSERT_TRUE(fd.valid());
  char buf[5];
  EXPECT_EQ(::read(fd.get(), buf, 5), 5);
  EXPECT_FALSE(console::LF_FOPEN(ctx, "C:\\NADA.DBF").valid());
  const std::string antes = console::GETDIR();
  EXPECT_TRUE(console::ALTDIR(ctx, "C:\\NOVA"));
  EXPECT_EQ(fs::current_path(), fs::canonical(dir / "NOVA"));
  EXPECT_EQ(console::ALTDIR(ctx, "C:\\NADA").code(), rt::Error::kNotFound);
  fs::current_path(antes);
}

// A typed folder name (console bytes) is one folder on disk, its UTF-8 name, whichever helper
// meets it; a folder an earlier version made under the console's bytes is still that folder;
// and a name on disk under both spellings is told, never one of the two taken.
TEST_F(PastasTest, TypedNamesWithAccentsAreOneFolderOnDisk) {
  const std::string cacao("CAÇÃO"_cp), acucar("AÇÚCAR"_cp), marco("MARÇO"_cp);
  ASSERT_EQ(cacao, "CA\x80\x8EO");
  // Made by an earlier version: the console's bytes.
  fs::create_directory(dir / "A\x80\x96" "CAR");
  std::ofstream(dir / "A\x80\x96" "CAR" / "IMP0910.DBF") << "x";
  // Both spellings of one name.
  fs::create_directory(dir / "MAR\xC3\x87O");
  fs::create_directory(dir / "MAR\x80O");

  struct Caso {
    std::string digitado;
    std::string noDisco;  // what caminhoLinux gives, under dir
  };
  const Caso casos[] = {
      {"C:\\" + cacao, "CA\xC3\x87\xC3\x83O"},                                  // new: its UTF-8 name
      {"C:\\" + cacao + "\\IMP0110.DBF", "CA\xC3\x87\xC3\x83O/IMP0110.DBF"},
      {"C:\\" + acucar, "A\x80\x96" "CAR"},                                      // old bytes found
      {"C:\\" + acucar + "\\imp0910.dbf", "A\x80\x96" "CAR/IMP0910.DBF"},
      {"C:\\" + acucar + "\\NOVO.DBF", "A\x80\x96" "CAR/NOVO.DBF"},              // made in the old one
  };
  for (const Caso& c : casos) EXPECT_EQ(console::caminhoLinux(ctx, c.digitado), (dir / c.noDisco).string()) << c.digitado;
  EXPECT_EQ(ctx.unidades.toLinux("C:\\" + cacao + "\\"), dir.string() + "/CA\xC3\x87\xC3\x83O/");

  // Made through the dialog's helper under its UTF-8 name, and found again by every helper.
  term.press('s');
  EXPECT_TRUE(console::CRI_NDIR(ctx, "C:\\" + cacao, "dados"));
  EXPECT_TRUE(fs::is_directory(dir / "CA\xC3\x87\xC3\x83O"));
  EXPECT_FALSE(fs::exists(dir / "CA\x80\x8EO"));
  EXPECT_TRUE(console::VERDIR(ctx, "C:\\" + cacao));
  EXPECT_TRUE(console::CRIADIR(ctx, "C:\\" + cacao + "\\" + marco));
  EXPECT_TRUE(fs::is_directory(dir / "CA\xC3\x87\xC3\x83O" / "MAR\xC3\x87O"));
  // The old folder is used as it is: no question, no second folder.
  EXPECT_TRUE(console::CRI_NDIR(ctx, "C:\\" + acucar, "dados"));
  EXPECT_TRUE(console::LF_ISFILE(ctx, "C:\\" + acucar + "\\IMP0910.DBF"));
  EXPECT_FALSE(fs::exists(dir / "A\xC3\x87\xC3\x9A" "CAR"));
  EXPECT_EQ(term.pending(), 0u);

  // Both spellings: told, naming the folder, and refused by the helpers that ask or make.
  EXPECT_TRUE(console::duasGrafias(ctx, "C:\\" + marco + "\\IMP0110.DBF"));
  EXPECT_FALSE(console::duasGrafias(ctx, "C:\\" + acucar));
  term.press(key::Enter);
  EXPECT_FALSE(console::CONF_DIR(ctx, "C:\\" + marco));
  EXPECT_TRUE(term.contains("A pasta C:\\" + marco)) << term.dump();
  EXPECT_TRUE(term.contains("existe no disco com dois nomes: um com acentos e outro com")) << term.dump();
  term.press(key::Enter);
  EXPECT_FALSE(console::CRI_NDIR(ctx, "C:\\" + marco + "\\2010", "dados"));
  EXPECT_FALSE(fs::exists(dir / "MAR\xC3\x87O" / "2010"));
  EXPECT_FALSE(fs::exists(dir / "MAR\x80O" / "2010"));
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_FALSE(term.exhausted());
}

}  // namespace
