// A program folder whose code lists were filled from the earlier seed files, started with the
// lists this program ships: the shipped rows replaced, the office's rows kept (and the clerk told
// which new rows they kept out), the declarations untouched and listed for review; nothing
// happens at the next start; a kill at any step leaves the old lists or the new ones; two
// terminals starting at once do it once. Expectations come from the seeds built into the
// program, whatever lists they hold.
#include "store/listas_novas.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "rt/db/table.h"
#include "rt/text/cp860.h"
#include "rt/text/strings.h"
#include "store/abertura.h"
#include "store/arquivos.h"
#include "store/catalogo.h"
#include "store/diario_restauracao.h"
#include "store/fornecidas.h"
#include "store/semente.h"
#include "store/sementes_anteriores.h"
#include "store/sementes_embutidas.h"
#include "store_fixture.h"

namespace store::teste {
namespace {

namespace fs = std::filesystem;
using namespace rt::text::literals;

constexpr Area kListas[] = {Area::OCUPACAO, Area::CODNATUR, Area::DESPESA, Area::TABPAIS, Area::BANCOS, Area::UFIRM};

// A table's live rows, each its fields' trimmed texts joined by "|".
using Conteudo = std::multiset<std::string>;

std::string junta(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + "|";
  return s;
}

// A seed row as the table would hold it, by the catalogue's fields.
std::vector<std::string> linhaDe(const TabelaDef& t, const LinhaSemente& l) {
  std::vector<std::string> v(t.campos.size());
  for (std::size_t i = 0; i < t.campos.size(); ++i)
    for (const ValorSemente& s : l.valores)
      if (rt::text::upper(s.campo) == rt::text::upper(t.campos[i].nome)) v[i] = std::string(rt::text::alltrim(s.valor));
  return v;
}

// Quiet: counts what it is told and keeps the lines.
class RelatoGuardado final : public Relato {
 public:
  void alerta(std::span<const std::string> linhas) override {
    for (const std::string& l : linhas) texto += l + "\n";
    ++alertas;
  }
  std::string texto;
  int alertas = 0;
};

class ListasNovasTest : public StoreFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.NUSU = "01";
    ctx.defineRelato(&relato);
    for (const ArquivoEmbutido& a : sementesAnteriores()) escreveArquivo(anteriores / std::string(a.nome), a.texto);
    preparaListasNovas();
  }

  // The new lists: the ones built into the program; where one is still the earlier list (a
  // build whose lists were not yet replaced), a few rows of the published numbering stand in,
  // so that the change is seen whatever the build ships.
  void preparaListasNovas() {
    const std::map<std::string, std::string> substitutas = {
        {"OCUPACAO.csv", "CDPRO,OCUPACAO\n212,Engenheiro\n990,Perito judicial\n"},
        {"CODNATUR.csv",
         "CODAT,DESCRAT\n01,\"Empregado de empresa do setor privado, exceto financeira\"\n"
         "11,Profissional liberal ou autônomo sem vínculo de emprego\n"
         "12,Proprietário de empresa ou de firma individual\n51,Militar\n"
         "61,\"Aposentado, militar reformado ou pensionista\"\n62,Aposentado portador de moléstia grave\n"
         "72,Bolsista\n81,Espólio\n"},
        {"DESPESA.csv",
         "CODDES,DESCDOA\n1,Instrução no Brasil\n10,Médicos no Brasil\n11,Dentistas no Brasil\n"
         "20,Fonoaudiólogos no exterior\n21,\"Hospitais, clínicas e laboratórios no Brasil\"\n99,Outros\n"},
        {"UFIRM.csv", "ANOMES,SIMB_MOED,TJM\n200903,R$,0.97\n200904,R$,0.84\n200905,R$,0.77\n"}};
    for (const ArquivoEmbutido& a : sementesEmbutidas()) {
      std::string texto(a.texto);
      for (const ArquivoEmbutido& v : sementesAnteriores())
        if (v.nome == a.nome && v.texto == a.texto && substitutas.count(std::string(a.nome)))
          texto = substitutas.at(std::string(a.nome));
      escreveArquivo(listasNovas / std::string(a.nome), texto);
    }
    ctx.PASTA_SEMENTE = listasNovas.caminho();
  }
  void TearDown() override { ctx.defineRelato(nullptr); }

  std::string dbf(Area a) { return caminho(ctx, comExtensao(arquivoTabela(ctx, *tabela(a)), ".DBF")); }
  std::string marca() { return programa / std::string(kMarcaListas); }

  // The folder as an earlier version left it: the six lists from the earlier seeds, an
  // occupation the office added, a rate it typed for a month the new list has, a shipped nature
  // it reworded, and two declarations typed with the earlier codes.
  void montaPastaAntiga() {
    ctx.areas.releaseAll();
    for (const auto& e : fs::directory_iterator(programa.caminho())) fs::remove_all(e.path());
    const fs::path semente = ctx.PASTA_SEMENTE;
    ctx.PASTA_SEMENTE = anteriores.caminho();
    for (Area a : kListas) ASSERT_TRUE(ABERTURA(ctx, a).isOk());
    ctx.areas.releaseAll();
    ctx.PASTA_SEMENTE = semente;
    acrescenta(Area::OCUPACAO, doEscritorio(Area::OCUPACAO));
    acrescenta(Area::UFIRM, doEscritorio(Area::UFIRM));
    auto t = abre(dbf(Area::CODNATUR), true);
    for (t->goTop(); !t->eof(); t->skip()) {
      if (rt::text::alltrim(t->getText("CODAT")) != "11") continue;
      ASSERT_TRUE(t->put("DESCRAT", std::string("Empregado do setor privado (escritório)"_cp)).isOk());
    }
    ASSERT_TRUE(t->close().isOk());
    // The fixture wrote past the index files; the opener builds them again.
    for (const std::string& n : programa.arquivos())
      if (n.ends_with(".CDX")) fs::remove(programa / n);
    if (!fs::exists(dados / "IMP0910.DBF")) criaDeclaracoes();
    antes = {{"IMP0910", leArquivo(dados / "IMP0910.DBF")}, {"IMP0610", leArquivo(dados / "IMP0610.DBF")}};
  }
  void acrescenta(Area a, const std::vector<std::pair<std::string, std::string>>& valores) {
    auto t = abre(dbf(a), true);
    ASSERT_TRUE(t->appendBlank().isOk());
    for (const auto& [campo, valor] : valores)
      ASSERT_TRUE(t->put(campo, valorDeTexto(store::campo(estrutura(a), campo)->tipo, valor)).isOk());
    ASSERT_TRUE(t->close().isOk());
  }
  void criaDeclaracoes() {
    ASSERT_TRUE(rt::db::Table::create(dados / "IMP0910.DBF", camposDbf(estrutura(Area::IMP0910))).isOk());
    ASSERT_TRUE(rt::db::Table::create(dados / "IMP0610.DBF", camposDbf(estrutura(Area::IMP0610))).isOk());
    auto r = abre(dados / "IMP0910.DBF", true);
    for (const auto& [cpf, nome, nat] : {std::tuple{"11111111111", "ANA", "11"}, std::tuple{"22222222222", "BRUNO", "51"}}) {
      ASSERT_TRUE(r->appendBlank().isOk());
      ASSERT_TRUE(r->put("CPF", std::string(cpf)).isOk());
      ASSERT_TRUE(r->put("NOMECONTR", std::string(nome)).isOk());
      ASSERT_TRUE(r->put("CODAT", std::string(nat)).isOk());
    }
    ASSERT_TRUE(r->close().isOk());
    auto p = abre(dados / "IMP0610.DBF", true);
    for (const auto& [cpf, codigo] : {std::pair{"11111111111", 20}, std::pair{"22222222222", 11}, std::pair{"22222222222", 10}}) {
      ASSERT_TRUE(p->appendBlank().isOk());
      ASSERT_TRUE(p->put("CPF", std::string(cpf)).isOk());
      ASSERT_TRUE(p->put("I6_3", rt::text::Decimal(codigo)).isOk());
    }
    ASSERT_TRUE(p->close().isOk());
  }

  Semente nova(Area a) { return sementeDe(ctx, *tabela(a)); }
  // The new list's month the office typed a rate for: its first one (a month of 2009 when the
  // list has none).
  std::string mesDoEscritorio() {
    const Semente s = nova(Area::UFIRM);
    return s.linhas.empty() ? "200904" : linhaDe(*tabela(Area::UFIRM), s.linhas.front())[0];
  }

  Conteudo conteudo(Area a) {
    Conteudo c;
    const TabelaDef& t = *tabela(a);
    auto tb = abre(dbf(a));
    if (!tb) return c;
    tb->setDeletedHidden(true);
    for (tb->goTop(); tb->status() && !tb->eof(); tb->skip()) {
      std::vector<std::string> v;
      for (const CampoDef& f : t.campos) v.emplace_back(rt::text::alltrim(tb->raw(tb->fieldIndex(f.nome))));
      c.insert(junta(v));
    }
    return c;
  }
  std::map<Area, Conteudo> todas() {
    std::map<Area, Conteudo> m;
    for (Area a : kListas) m[a] = conteudo(a);
    return m;
  }

  // What the six tables must hold after the change: the new lists, but where the office's row
  // of a code was kept.
  // The office's own rows: an occupation it added, a rate it typed, a nature it reworded.
  std::vector<std::pair<std::string, std::string>> doEscritorio(Area a) {
    if (a == Area::OCUPACAO) return {{"CDPRO", "990"}, {"OCUPACAO", std::string("Perito do escritório"_cp)}};
    if (a == Area::UFIRM) return {{"ANOMES", mesDoEscritorio()}, {"SIMB_MOED", "R$"}, {"TJM", "9.99"}};
    if (a == Area::CODNATUR) return {{"CODAT", "11"}, {"DESCRAT", std::string("Empregado do setor privado (escritório)"_cp)}};
    return {};
  }
  // The same as the table holds it, by the catalogue's fields (numbers with their decimals).
  std::vector<std::string> linhaDoEscritorio(Area a) {
    std::vector<std::string> v;
    const auto valores = doEscritorio(a);
    for (const CampoDef& c : tabela(a)->campos) {
      std::string valor, motivo;
      for (const auto& [campo, texto] : valores)
        if (campo == c.nome) valor = c.tipo == 'N' && normalizaValor(c, texto, valor, motivo) ? valor : texto;
      v.emplace_back(rt::text::alltrim(valor));
    }
    return v;
  }

  std::map<Area, Conteudo> esperadas() {
    std::map<Area, Conteudo> m;
    for (Area a : kListas) {
      const TabelaDef& t = *tabela(a);
      const bool temDoEscritorio = !doEscritorio(a).empty();
      const std::vector<std::string> escritorio = linhaDoEscritorio(a);
      for (const LinhaSemente& l : nova(a).linhas) {
        const std::vector<std::string> v = linhaDe(t, l);
        if (!temDoEscritorio || v[0] != escritorio[0]) m[a].insert(junta(v));
      }
      if (temDoEscritorio) m[a].insert(junta(escritorio));
    }
    return m;
  }
  // The new list's rows the office's rows keep out.
  std::vector<std::string> naoAplicadas() {
    std::vector<std::string> v;
    for (const auto& [a, codigo] : {std::pair{Area::OCUPACAO, std::string("990")}, std::pair{Area::CODNATUR, std::string("11")},
                                    std::pair{Area::UFIRM, mesDoEscritorio()}})
      for (const LinhaSemente& l : nova(a).linhas)
        if (linhaDe(*tabela(a), l)[0] == codigo) v.push_back(tabela(a)->arquivo + " " + codigo);
    return v;
  }
  // The meaning of a code in a list.
  std::string significado(Area a, int codigo, bool anterior) {
    const TabelaDef& t = *tabela(a);
    Semente s;
    if (anterior) {
      for (const ArquivoEmbutido& f : sementesAnteriores())
        if (f.nome == t.arquivo + ".csv") s = leSemente(t, f.texto, f.nome);
    } else {
      s = nova(a);
    }
    for (const LinhaSemente& l : s.linhas) {
      const auto v = linhaDe(t, l);
      if (rt::text::Decimal::val(v[0]) == rt::text::Decimal(codigo)) return v[1];
    }
    return {};
  }

  // Every file of the six lists and the marker, by name.
  std::map<std::string, std::string> arquivosDasListas() {
    std::map<std::string, std::string> m;
    for (const std::string& n : programa.arquivos()) m[n] = fs::is_regular_file(programa / n) ? leArquivo(programa / n) : "";
    return m;
  }

  RelatoGuardado relato;
  Pasta anteriores{"lsant"}, listasNovas{"lsnov"};
  std::map<std::string, std::string> antes;
};

TEST_F(ListasNovasTest, AFolderOfTheEarlierListsGetsTheNewOnesKeepsTheOfficesRowsAndListsTheDeclarations) {
  montaPastaAntiga();
  const auto velhas = todas();
  EXPECT_EQ(velhas.at(Area::CODNATUR).size(), 8u);  // the earlier list, as shipped

  auto r = atualizaListas(ctx);
  ASSERT_TRUE(r.isOk()) << r.status().message();
  EXPECT_TRUE(r->feita);
  EXPECT_TRUE(r->anteriores);
  EXPECT_EQ(r->naoAplicadas, naoAplicadas());
  const auto esperado = esperadas();
  for (Area a : kListas) EXPECT_EQ(conteudo(a), esperado.at(a)) << tabela(a)->arquivo;
  // The clerk is told once, with the rows the office's rows kept out.
  EXPECT_EQ(relato.alertas, 1) << relato.texto;
  EXPECT_NE(relato.texto.find("As listas de códigos foram atualizadas:"_cp), std::string::npos) << relato.texto;
  for (const std::string& n : naoAplicadas()) EXPECT_NE(relato.texto.find(n), std::string::npos) << relato.texto;
  // Nothing of the change is left beside the tables.
  for (const std::string& n : programa.arquivos()) {
    EXPECT_FALSE(n.starts_with(kPrefixoRestauracao)) << n;
    EXPECT_NE(n, kDiarioRestauracao);
  }
  // The declarations are as typed.
  EXPECT_EQ(leArquivo(dados / "IMP0910.DBF"), antes.at("IMP0910"));
  EXPECT_EQ(leArquivo(dados / "IMP0610.DBF"), antes.at("IMP0610"));

  // The review: each changed code of each taxpayer with both meanings; payment 10 kept its.
  const std::vector<CodigoARevisar> itens = codigosARevisar(ctx);
  std::vector<std::string> vistos;
  for (const CodigoARevisar& i : itens) {
    vistos.push_back(i.cpf + (i.natureza ? " N" : " P") + std::to_string(i.codigo));
    EXPECT_EQ(i.antes, significado(i.natureza ? Area::CODNATUR : Area::DESPESA, i.codigo, true));
    EXPECT_EQ(i.agora, significado(i.natureza ? Area::CODNATUR : Area::DESPESA, i.codigo, false));
    EXPECT_EQ(i.nome, i.cpf == "11111111111" ? "ANA" : "BRUNO");
  }
  EXPECT_EQ(vistos, (std::vector<std::string>{"11111111111 N11", "11111111111 P20", "22222222222 N51", "22222222222 P11"}));
  EXPECT_EQ(significado(Area::CODNATUR, 11, true), "Empregado do setor privado, exceto instituição financeira"_cp);
  // Offered once.
  auto tomada = tomaRevisao(ctx);
  ASSERT_TRUE(tomada.isOk());
  EXPECT_TRUE(*tomada);
  tomada = tomaRevisao(ctx);
  ASSERT_TRUE(tomada.isOk());
  EXPECT_FALSE(*tomada);

  // The next start changes nothing and says nothing.
  const auto arquivos = arquivosDasListas();
  relato.alertas = 0;
  r = atualizaListas(ctx);
  ASSERT_TRUE(r.isOk());
  EXPECT_FALSE(r->feita);
  EXPECT_EQ(relato.alertas, 0);
  EXPECT_EQ(arquivosDasListas(), arquivos);
}

TEST_F(ListasNovasTest, AFreshFolderIsMarkedWithoutAReviewAndKeepsItsLists) {
  for (Area a : kListas) ASSERT_TRUE(ABERTURA(ctx, a).isOk());
  ctx.areas.releaseAll();
  const auto novas = todas();
  auto r = atualizaListas(ctx);
  ASSERT_TRUE(r.isOk());
  EXPECT_TRUE(r->feita);
  EXPECT_FALSE(r->anteriores);
  EXPECT_TRUE(r->naoAplicadas.empty());
  EXPECT_EQ(relato.alertas, 0) << relato.texto;
  EXPECT_EQ(todas(), novas);
  EXPECT_EQ(leArquivo(marca()), marcaListasAtual(ctx));
  EXPECT_FALSE(*tomaRevisao(ctx));
}

TEST_F(ListasNovasTest, AListAnotherTerminalKeepsOpenLeavesEveryListAsItWasUntilTheNextStart) {
  montaPastaAntiga();
  const auto velhas = todas();
  {
    const std::string despesa = dbf(Area::DESPESA);
    OutroTerminal outro([despesa] {
      std::vector<std::unique_ptr<rt::db::Table>> v;
      v.push_back(abre(despesa));
      return v;
    });
    ASSERT_TRUE(outro.pronto());
    auto r = atualizaListas(ctx);
    EXPECT_FALSE(r.isOk());
    EXPECT_EQ(todas(), velhas);
    EXPECT_FALSE(fs::exists(marca()));
    EXPECT_NE(relato.texto.find("DESPESA.DBF está em uso em outro terminal."_cp), std::string::npos) << relato.texto;
    EXPECT_NE(relato.texto.find("Serão aplicadas no próximo início do programa."_cp), std::string::npos);
    outro.libera();
  }
  auto r = atualizaListas(ctx);
  ASSERT_TRUE(r.isOk());
  EXPECT_TRUE(r->feita);
  EXPECT_EQ(todas(), esperadas());
}

TEST_F(ListasNovasTest, AChangeKilledAtAnyStepOrMomentLeavesTheOldListsOrTheNewOnes) {
  montaPastaAntiga();
  const auto velhas = todas();
  const auto novas = esperadas();
  int velhasVistas = 0, novasVistas = 0;
  // A child's change killed, then what the next start finds and leaves.
  const auto confere = [&](const std::string& onde) {
    // What any next start does first with the folder's journal, then what it finds.
    (void)recuperaRestauracao(programa.caminho());
    const auto agora = todas();
    if (agora == velhas) {
      ++velhasVistas;
      EXPECT_FALSE(fs::exists(marca())) << onde;
    } else {
      ++novasVistas;
      for (Area a : kListas) EXPECT_EQ(agora.at(a), novas.at(a)) << onde << " " << tabela(a)->arquivo;
      EXPECT_TRUE(leArquivo(marca()).starts_with(marcaListasAtual(ctx))) << onde;
    }
    // And the start itself ends with the new lists.
    ASSERT_TRUE(atualizaListas(ctx).isOk()) << onde;
    EXPECT_EQ(todas(), novas) << onde;
  };

  // After each step: every table that changes prepared, the marker, each move. Each step twice:
  // the journal finished first (the data folder's recovery, when the program folder is one),
  // and the start alone.
  std::chrono::nanoseconds inteira{0};
  for (int k = 1; inteira.count() == 0; ++k) {
    for (const bool recupera : {true, false}) {
      montaPastaAntiga();
      const auto inicio = std::chrono::steady_clock::now();
      const pid_t pid = fork();
      if (pid == 0) {
        auto r = atualizaListas(ctx, [k](int passo) {
          if (passo == k) ::kill(::getpid(), SIGKILL);
        });
        _exit(r.isOk() ? 0 : 3);
      }
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      if (!WIFSIGNALED(status)) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_GT(k, 3);
        inteira = std::chrono::steady_clock::now() - inicio;
        break;
      }
      const std::string onde = "step " + std::to_string(k);
      if (recupera) {
        confere(onde);
        continue;
      }
      ASSERT_TRUE(atualizaListas(ctx).isOk()) << onde;
      EXPECT_EQ(todas(), novas) << onde;
      for (const std::string& n : programa.arquivos()) {
        EXPECT_FALSE(n.starts_with(kPrefixoRestauracao)) << onde << " " << n;
        EXPECT_NE(n, kDiarioRestauracao) << onde;
      }
    }
  }
  EXPECT_GT(velhasVistas, 0);
  EXPECT_GT(novasVistas, 0);

  // At moments spread over a whole change's time: within a write, a sync, a rename.
  std::mt19937 sorteio(20100430);
  const auto ate = std::chrono::duration_cast<std::chrono::microseconds>(inteira).count() + 1;
  for (int vez = 0; vez < 12; ++vez) {
    montaPastaAntiga();
    const auto pausa = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, ate)(sorteio));
    const pid_t pid = fork();
    if (pid == 0) _exit(atualizaListas(ctx).isOk() ? 0 : 3);
    std::this_thread::sleep_for(pausa);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    confere("killed after " + std::to_string(pausa.count()) + " us");
  }
}

TEST_F(ListasNovasTest, TwoTerminalsStartingAtOnceChangeTheListsOnce) {
  montaPastaAntiga();
  int partida[2];
  ASSERT_EQ(pipe(partida), 0);
  std::vector<pid_t> filhos;
  for (int n = 0; n < 2; ++n) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(partida[1]);
      char c;
      (void)!read(partida[0], &c, 1);
      // A terminal of its own, which waits for real.
      EsperaReal real;
      Contexto outro{con, relogio, real};
      outro.definePastaPrograma(programa.caminho());
      outro.definePastaDados(dados.caminho());
      outro.NUSU = n == 0 ? "01" : "02";
      outro.PASTA_SEMENTE = ctx.PASTA_SEMENTE;
      RelatoGuardado quieto;
      outro.defineRelato(&quieto);
      auto r = atualizaListas(outro);
      _exit(!r ? 3 : r->feita ? 1 : 0);
    }
    filhos.push_back(pid);
  }
  close(partida[0]);
  ASSERT_EQ(write(partida[1], "xx", 2), 2);
  close(partida[1]);
  std::multiset<int> saidas;
  for (pid_t pid : filhos) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    saidas.insert(WEXITSTATUS(status));
  }
  EXPECT_EQ(saidas, (std::multiset<int>{0, 1}));
  const auto novas = esperadas();
  for (Area a : kListas) EXPECT_EQ(conteudo(a), novas.at(a)) << tabela(a)->arquivo;
}

}  // namespace
}  // namespace store::teste
