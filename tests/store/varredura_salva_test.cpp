// The save swept by a failing disk: the final save and the autosave (with the register row
// they write) run once to count their calls that change the disk, then again from a fresh
// data folder with call n failing (EIO, ENOSPC) or write n cut short. Each run completes or
// says why it failed; afterwards, and after the journals' recovery a start makes, the
// taxpayer's rows are the old ones or the new ones, the other taxpayers' are untouched, every
// table and index of the data folder reads and keeps its order (and dbfread reads the tables,
// on a sample of runs), and the same save run again without faults completes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "declaracao_fixture.h"
#include "rt/db/table.h"
#include "store/arquivos.h"
#include "store/catalogo.h"
#include "store/copia_trabalho.h"
#include "store/diario_gravacao.h"
#include "store/relato.h"
#include "store/salva.h"
#include "store_fixture.h"
#include "support/dbfread.h"
#include "support/disk_sweep.h"

namespace store::teste {
namespace {

using rt::text::Decimal;

const std::string kA = "11111111111", kB = "22222222222", kC = "33333333333";

// What the store told the clerk: its errors and alerts, and its lines.
class Ouvinte final : public Relato {
 public:
  std::vector<std::string> erros, linhas;
  void erro(std::string_view t) override { erros.emplace_back(t); }
  void linha(std::string_view t, bool) override { linhas.emplace_back(t); }
  void alerta(std::span<const std::string> l) override {
    std::string t;
    for (const std::string& s : l) t += s + " ";
    erros.push_back(t);
  }
};

// The tables the save writes, and the register.
std::vector<int> tabelasDoContribuinte() {
  std::vector<int> v = tabelasDeclaracao();
  v.push_back(9);
  return v;
}

// A data folder with three taxpayers, the declaration of the second open on terminal 03 and
// every one of its working copies changed (a row changed, one deleted, one added; a new name
// in the register row): what a save then has to write.
struct Cenario : StoreFixture {
  using StoreFixture::ctx;
  Declaracao dec;
  Ouvinte ouvinte;
  std::map<int, std::vector<std::string>> antes, depois;

  Cenario() {
    ctx.NUSU = "03";
    preencheDeclaracoes(ctx, {kA, kB, kC}, 3);
    dec.espelho.CPF = kB;
    EXPECT_TRUE(INIC_VAR(ctx, dec, 0, 1));
    antes = marcas();
    depois = antes;
    for (auto& [n, m] : mudaCopias(ctx, kB)) depois[n] = std::move(m);
    dec.espelho.tabela01.txt("I3_12D", "MUDADO");
    depois[1] = {"MUDADO"};
    dec.espelho.registro.txt("NOMECONTR", "NOME NOVO");
    depois[9] = {"NOME NOVO"};
    ctx.defineRelato(&ouvinte);
  }
  ~Cenario() { ctx.defineRelato(nullptr); }

  std::map<int, std::vector<std::string>> marcas() {
    std::map<int, std::vector<std::string>> m;
    for (int n : tabelasDoContribuinte()) {
      std::vector<std::string> v = marcasNaTabela(ctx, n, kB);
      // The register's mark is its name, padded; only its start is ours.
      if (n == 9)
        for (std::string& s : v) s = s.substr(0, s.find_last_not_of(' ') + 1);
      m[n] = std::move(v);
    }
    return m;
  }

  // The other taxpayers' rows, as they were filled.
  void confereOutros() {
    for (int n : tabelasDoContribuinte()) {
      const int k = (n == 1 || n == 9 || n == 15) ? 1 : 3;
      for (const std::string& cpf : {kA, kC}) {
        std::vector<std::string> v;
        for (int i = 0; i < k; ++i) v.push_back(marca(n, cpf, i));
        EXPECT_EQ(marcasNaTabela(ctx, n, cpf), v) << "table " << n << " of " << cpf;
      }
    }
  }

  // Every table the save touches reads, through a handle of its own, with its indexes in
  // order (an index a failed write left unfinished is rebuilt by the open, as the engine
  // does); with `dbfread`, the second reader reads as many records.
  void confereLegiveis(bool dbfread) {
    for (int n : tabelasDoContribuinte()) {
      const TabelaDef* def = tabela(static_cast<Area>(n));
      ASSERT_NE(def, nullptr);
      const std::string dbf = caminho(ctx, ctx.LOCARQ + nomeArquivo(*def, ctx.NUSU) + ".DBF");
      auto t = abre(dbf);
      ASSERT_NE(t, nullptr) << dbf;
      for (const IndiceDef& i : def->indices) {
        EXPECT_TRUE(t->openIndex(caminho(ctx, ctx.LOCARQ + nomeIndice(*def, i, ctx.NUSU)), i.chave)) << dbf;
      }
      for (int o = 1; o <= t->orderCount(); ++o) EXPECT_TRUE(t->checkOrder(o)) << dbf << " order " << o;
      if (dbfread) {
        const std::string comando =
            "/usr/bin/python3 -c \"import dbfread,sys\nprint(len(list(dbfread.DBF(sys.argv[1],raw=True,"
            "ignore_missing_memofile=True,load=True).records)))\" '" +
            dbf + "' 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> p(popen(comando.c_str(), "r"), pclose);
        ASSERT_TRUE(p);
        unsigned long lidos = 0;
        const bool leu = std::fscanf(p.get(), "%lu", &lidos) == 1;
        // dbfread leaves deleted records out.
        unsigned long vivos = 0;
        for (std::uint32_t r = 1; r <= t->recordCount(); ++r) {
          t->goTo(r);
          if (!t->isDeleted()) ++vivos;
        }
        EXPECT_TRUE(leu) << "dbfread could not read " << dbf;
        EXPECT_EQ(lidos, vivos) << dbf;
      }
    }
  }
};

struct Operacao {
  const char* nome;
  // Runs the save; whether it says it completed.
  std::function<bool(Cenario&)> roda;
  // Whether a save that went through closes the declaration.
  bool fecha;
};

const Operacao kOperacoes[] = {
    {"final save", [](Cenario& c) { return SALVATUDO(c.ctx, c.dec, 1).isOk(); }, true},
    {"autosave",
     [](Cenario& c) {
       c.dec.opcoes.TEMP_SAL = 15;
       SAL_DEC(c.ctx, c.dec);
       // An autosave says a failure, and only a failure, as an error.
       return c.ouvinte.erros.empty();
     },
     false},
};

// Runs in the suite per kind of fault; TAVREN_SWEEP_ALL=1 sweeps every call.
constexpr int kAmostra = 16;

TEST(VarreduraSalva, EachCallOfASaveFailingLosesNothingAndIsSaid) {
  for (const Operacao& op : kOperacoes) {
    SCOPED_TRACE(op.nome);
    int chamadas = 0, escritas = 0;
    {
      Cenario c;
      {
        support::ContaChamadas conta;
        ASSERT_TRUE(op.roda(c));
        chamadas = conta.chamadas();
        escritas = conta.escritas();
      }
      ASSERT_EQ(c.marcas(), c.depois);
      ASSERT_GT(chamadas, 0);
    }
    const std::vector<support::Rodada> rodadas = support::rodadas(chamadas, escritas, kAmostra);
    std::printf("[ sweep    ] %s: %d calls (%d writes), %zu runs\n", op.nome, chamadas, escritas, rodadas.size());
    int k = 0;
    for (const support::Rodada& r : rodadas) {
      SCOPED_TRACE(r.label());
      Cenario c;
      bool completou = false;
      {
        support::FalhaNaChamada falha(r);
        completou = op.roda(c);
        EXPECT_TRUE(falha.made());
      }
      if (completou) {
        // Told it completed: so it did, and nothing was said to fail.
        EXPECT_EQ(c.marcas(), c.depois);
        EXPECT_TRUE(c.ouvinte.erros.empty()) << ::testing::PrintToString(c.ouvinte.erros);
      } else {
        EXPECT_FALSE(c.ouvinte.erros.empty()) << "a failure untold";
        // A disk that failed is not said as something else (too many assets or debts).
        for (const std::string& e : c.ouvinte.erros) EXPECT_EQ(e.find("demais"), std::string::npos) << e;
      }

      // What a start finds: the journal completed or dropped, never half the rows.
      (void)recuperaDiarios(c.ctx);
      // The tables change together, through the journal; the register row is written in place
      // before it, so it may be the new one while the tables are the old ones.
      auto achou = c.marcas();
      const std::vector<std::string> registro = achou[9];
      EXPECT_TRUE(registro == c.antes[9] || registro == c.depois[9]) << ::testing::PrintToString(registro);
      achou[9] = c.antes[9];
      auto novas = c.depois;
      novas[9] = c.antes[9];
      EXPECT_TRUE(achou == c.antes || achou == novas) << ::testing::PrintToString(achou);
      c.confereOutros();
      c.confereLegiveis(k++ % 8 == 0 && support::temDbfread());
      // The same save again, with the disk well (a final save that went through closed the
      // declaration: it is opened again first, from the rows saved).
      const std::vector<std::string> ditos = c.ouvinte.erros;
      c.ouvinte.erros.clear();
      if (completou && op.fecha) {
        ASSERT_TRUE(INIC_VAR(c.ctx, c.dec, 0, 1));
      }
      EXPECT_TRUE(op.roda(c)) << "after " << ::testing::PrintToString(ditos) << ": "
                              << ::testing::PrintToString(c.ouvinte.erros);
      EXPECT_EQ(c.marcas(), c.depois);
      EXPECT_FALSE(rt::db::fileExists(caminhoDiario(c.ctx, kB)));
    }
  }
}

}  // namespace
}  // namespace store::teste
