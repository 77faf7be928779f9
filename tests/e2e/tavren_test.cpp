// tavren as an office starts it: the README's command on a fresh folder, in tmux. The test
// reads the banner and the top bar, opens every pad by its Alt letter and by the mouse, reads
// every item's help line, and leaves by "Sair"; the terminal's settings are then in CONFIG and
// its data folder is DADOS2010 inside the program folder. A program folder whose name would
// not fit the folder fields is refused. A program folder filled from the earlier code lists
// gets the new ones at its next start, says so, and lists once the declarations to review.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "programa_e2e.h"
#include "rt/db/table.h"
#include "store/sementes_anteriores.h"
#include "store/sementes_embutidas.h"
#include "tmux_session.h"

namespace {

using e2e::linha;
using e2e::TmuxSession;

struct Pad {
  std::string caption;  // as shown on the bar
  std::string alt;      // tmux key that opens it
  std::vector<std::string> ajudas;
};

// The help lines of each pad's items, in order (pad 3's captions follow the print choices).
const std::vector<Pad>& pads() {
  static const std::vector<Pad> p{
      {"Declaracao",
       "M-l",
       {"Inicia ou modifica uma declaração", "Prepara todos os lançamentos em um so local.",
        "Confere uma declaração antes de gerar o disquete",
        "Seleciona o Drive e a Pasta onde a declaracao ficara", "Elimina um contribuinte do banco de dados",
        "Importa os dados de declaracoes do ano anterior",
        "Sai do programa reorganizando os dados da pasta atual"}},
      {"Opcoes",
       "M-p",
       {"Seleciona drive e a pasta para guardar dados temporarios",
        "Transfere a declaracao de uma pasta para outra",
        "Retira, coloca ou modifica a senha para entrar no programa",
        "Seleciona as opcoes de ajustes nas cores e tonalidades do video",
        "Cadastra os valores para o calculo do custo da declaracao",
        "Quando e como o programa deve salvar os dados",
        "Cadastra ou altera o status ou o numero dos recibos", "Cadastra ou altera o valor da SELIC",
        "Refaz os indices e reinicia o banco de dados", "Modifica ou altera o CPF da declaracao inteira",
        "Copia uma declaracao ou parte dela para outra",
        "Exporta arquivos no formato TXT para uso em outros locais",
        "Configura,prepara ou gera um boleto para a cobranca", "Configura,prepara ou gera um email",
        "Verifica se existe atualizacoes na versao atual"}},
      {"Selecao",
       "M-s",
       {"Selecione O QUE será impresso.", "Selecione o tipo de papel a ser utilizado.",
        "Selecione a página ou páginas a ser(em) impressa(s).",
        "Escolha como selecionar o(s) contribuinte(s) para imprimir.",
        "Seleciona impressora e redirecionamento de impressão.",
        "Como usar a impresao com impressora que NAO imprime no MS-DOS",
        "Informe o numero de vias a ser impressa."}},
      {"Impressao",
       "M-i",
       {"Inicia a Impressao conforme a selecao",
        "Imprime o arquivo gerado na impressao se impressora selecionada foi a NAO-DOS",
        "Edita cartas ou texto para serem enviadas aos clientes"}},
      {"Env Receita",
       "M-e",
       {"Transfere para a receita ao terminar a declaracao",
        "Tranfere p/receita ao terminar so aquelas com o Estatus selecionado",
        "Seleciona um CPF para transferir para a receita", "Envia para a receita os CPF selecionados",
        "Transfere todos os CPF dessa pasta", "Seleciona a pasta onde foi instalado o Programa da receita",
        "Recupera o indice do programa da Receita Java"}},
      {"Backup",
       "M-b",
       {"Faz a copia de seguranca dos arquivos em uma determinada pasta",
        "Recupera a copia de seguranca dos arquivos de uma pasta",
        "Faz a copia do bancos de dados de TODAS AS PASTAS",
        "Recupera a copia do bancos de dados de TODAS AS PASTAS",
        "Faz a copia compactadada apenas de UMA PASTA selecionada",
        "Recupera a copia dos bancos de dados de UMA PASTA selecionada."}},
      // Alt-R is the shortcut of "Sair" itself: this pad is opened by the mouse only.
      {"Sair", "", {"Sai do programa"}},
  };
  return p;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The help row (the last) holds the text, centred.
bool ajudaMostra(const std::string& tela, const std::string& texto) {
  return linha(tela, 24).find(texto) != std::string::npos;
}

class Tavren : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    home_ = raiz_.caminho() + "/tavren";  // the script makes it
  }
  // The README's command, on a build that is already there, with the program folder `home`.
  static std::string comando(const std::string& home) { return e2e::comandoTavren(home, {}, {}, 300); }
  e2e::RaizDeTeste raiz_;
  std::string home_;
};

TEST_F(Tavren, FirstStartMenuHelpLinesAndSair) {
  const auto inicio = std::chrono::steady_clock::now();
  TmuxSession s(comando(home_), 80, 25);
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.waitFor([](const std::string& t) { return linha(t, 0).find("Sair") != std::string::npos; },
                        e2e::kPartida))
      << s.capture();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
  std::printf("first start to the menu: %lld ms\n", static_cast<long long>(ms.count()));
  const std::string tela = s.capture();
  EXPECT_NE(tela.find("Versão Lib D"), std::string::npos) << tela;
  EXPECT_NE(tela.find("Terminal 00"), std::string::npos) << tela;
  const std::string barra = linha(tela, 0);
  std::vector<int> colunas;
  for (const Pad& p : pads()) {
    const auto c = barra.find(p.caption);
    ASSERT_NE(c, std::string::npos) << p.caption << "\n" << barra;
    colunas.push_back(static_cast<int>(c));
  }

  // Each pad by its Alt letter: every item's help line, moving down the pop-up.
  for (const Pad& p : pads()) {
    if (p.alt.empty()) continue;
    s.keys({p.alt});
    for (std::size_t i = 0; i < p.ajudas.size(); ++i) {
      if (i > 0) s.keys({"Down"});
      const std::string& ajuda = p.ajudas[i];
      EXPECT_TRUE(s.waitFor([&](const std::string& t) { return ajudaMostra(t, ajuda); })) << ajuda << "\n"
                                                                                          << s.capture();
    }
    s.keys({"Escape"});
  }

  // Each pad by the mouse: a press on its caption opens it on its first item.
  for (std::size_t i = 0; i < pads().size(); ++i) {
    const Pad& p = pads()[i];
    s.bytes("\x1b[<0;" + std::to_string(colunas[i] + 1) + ";1M");
    s.bytes("\x1b[<0;" + std::to_string(colunas[i] + 1) + ";1m");
    EXPECT_TRUE(s.waitFor([&](const std::string& t) { return ajudaMostra(t, p.ajudas[0]); }))
        << p.caption << "\n"
        << s.capture();
  }

  // The last pad is open on "Sair ".
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitForText("Confirma saída do sistema")) << s.capture();
  s.keys({"S"});
  ASSERT_TRUE(s.waitForText("tavren-ended 0")) << s.capture();

  auto config = rt::db::Table::open(home_ + "/CONFIG.DBF");
  ASSERT_TRUE(config);
  auto& t = **config;
  t.goTop();
  ASSERT_TRUE(t.status());
  ASSERT_FALSE(t.eof());
  EXPECT_EQ(t.getText("NRO_TERM"), "00");
  // The data folder of its own, inside the program folder; the work folder is the program folder.
  const std::string dados = home_ + "/DADOS2010";
  EXPECT_EQ(rtrim(t.getText("ROTADOANO")), dados);
  EXPECT_EQ(rtrim(t.getText("DIRTRAB")), home_);
  EXPECT_EQ(t.getText("OPCIRPF"), "J");
  EXPECT_EQ(t.getNumber("OPTTRAN").wholePart(), 3);
  EXPECT_TRUE(std::filesystem::exists(dados + "/IMP0910.DBF"));
  EXPECT_FALSE(std::filesystem::exists(home_ + "/IMP0910.DBF"));
  auto diret = rt::db::Table::open(home_ + "/DIRET00.DBF");
  ASSERT_TRUE(diret);
  std::vector<std::string> escolhidas;
  (*diret)->goTop();
  ASSERT_TRUE((*diret)->status());
  for (; !(*diret)->eof(); (void)(*diret)->skip())
    if ((*diret)->getText("SELEC") == "S") escolhidas.push_back(rtrim((*diret)->getText("DIRETOR")));
  EXPECT_EQ(escolhidas, std::vector<std::string>{dados});
}

TEST_F(Tavren, AProgramFolderLongerThanTheFolderFieldsIsRefusedBeforeAnythingIsMade) {
  const std::string longa = home_ + "/uma-pasta-de-nome-bem-mais-longo";
  ASSERT_GT(longa.size(), 40u);
  TmuxSession s(comando(longa), 80, 25);
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.waitForText("tavren-ended 1")) << s.capture();
  const std::string tela = s.capture();
  EXPECT_NE(tela.find("A pasta do programa tem mais de 40 caracteres:"), std::string::npos) << tela;
  EXPECT_NE(tela.find(longa), std::string::npos) << tela;
  // The variable the user set is the one named.
  EXPECT_NE(tela.find("TAVREN_HOME"), std::string::npos) << tela;
  EXPECT_EQ(tela.find("DTAVREN"), std::string::npos) << tela;
  // Nothing was made: neither the folder nor its parent.
  EXPECT_FALSE(std::filesystem::exists(longa));
  EXPECT_FALSE(std::filesystem::exists(home_));
}

// The seed files of a list folder, each with `texto(name, bytes)`.
void escreveSementes(const std::string& pasta, std::span<const store::ArquivoEmbutido> arquivos,
                     const std::function<std::string(const store::ArquivoEmbutido&)>& texto) {
  std::filesystem::create_directories(pasta);
  for (const store::ArquivoEmbutido& a : arquivos) {
    std::FILE* f = std::fopen((pasta + "/" + std::string(a.nome)).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string b = texto(a);
    ASSERT_EQ(std::fwrite(b.data(), 1, b.size(), f), b.size());
    std::fclose(f);
  }
}

TEST_F(Tavren, AFolderOfTheEarlierListsGetsTheNewOnesAndOffersTheDeclarationsToReviewOnce) {
  // The earlier lists, and the new ones: those built into the program, or, while a list is
  // still the earlier one, a few rows of the published numbering in its place.
  const std::string antigas = raiz_.caminho() + "/antigas", novas = raiz_.caminho() + "/novas";
  escreveSementes(antigas, store::sementesAnteriores(), [](const auto& a) { return std::string(a.texto); });
  escreveSementes(novas, store::sementesEmbutidas(), [](const store::ArquivoEmbutido& a) {
    for (const store::ArquivoEmbutido& v : store::sementesAnteriores()) {
      if (v.nome != a.nome || v.texto != a.texto) continue;
      if (a.nome == "CODNATUR.csv") return std::string("CODAT,DESCRAT\n01,Empregado de empresa do setor privado\n11,Profissional liberal ou autônomo\n");
      if (a.nome == "DESPESA.csv") return std::string("CODDES,DESCDOA\n11,Dentistas no Brasil\n21,Hospitais no Brasil\n");
    }
    return std::string(a.texto);
  });

  {
    TmuxSession s(e2e::comandoTavren(home_, "00", "TAVREN_SEED_DIR=" + antigas), 80, 25);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(e2e::noMenu(s, e2e::kPartida)) << s.capture();
    std::string tela;
    ASSERT_TRUE(e2e::cadastraContribuinte(s, "12345678909", tela)) << tela;
    ASSERT_TRUE(e2e::sai(s)) << s.capture();
  }
  // The clerk had picked the earlier list's nature 11.
  {
    auto r = rt::db::Table::open(home_ + "/DADOS2010/IMP0910.DBF");
    ASSERT_TRUE(r) << r.status().message();
    (*r)->goTop();
    ASSERT_FALSE((*r)->eof());
    ASSERT_TRUE((*r)->lockRecord());
    ASSERT_TRUE((*r)->put("CODAT", std::string("11")));
    ASSERT_TRUE((*r)->flush());
    ASSERT_TRUE((*r)->close());
  }

  TmuxSession s(e2e::comandoTavren(home_, "00", "TAVREN_SEED_DIR=" + novas), 80, 25);
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.waitForText("As listas de códigos foram atualizadas:", e2e::kPartida)) << s.capture();
  e2e::teclas(s, {"Enter"});
  ASSERT_TRUE(s.waitForText("Declarações a revisar")) << s.capture();
  const std::string tela = s.capture();
  EXPECT_NE(tela.find("123.456.789-09"), std::string::npos) << tela;
  EXPECT_NE(tela.find("Natureza 11"), std::string::npos) << tela;
  EXPECT_NE(tela.find("era: Empregado do setor privado"), std::string::npos) << tela;
  e2e::teclas(s, {"Escape"});
  ASSERT_TRUE(e2e::noMenu(s)) << s.capture();
  ASSERT_TRUE(e2e::sai(s)) << s.capture();
  // The marker names the lists and no review is left pending.
  std::FILE* f = std::fopen((home_ + "/LISTAS.VER").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char b[512] = {};
  const std::size_t n = std::fread(b, 1, sizeof b - 1, f);
  std::fclose(f);
  EXPECT_GT(n, 0u);
  EXPECT_EQ(std::string(b).find("REVISAR"), std::string::npos) << b;
}

}  // namespace
