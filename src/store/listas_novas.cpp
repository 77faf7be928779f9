#include "store/listas_novas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/paths.h"
#include "platform/temp_file.h"
#include "rt/db/file.h"
#include "rt/db/table.h"
#include "rt/text/cp860.h"
#include "rt/text/strings.h"
#include "store/abertura.h"
#include "store/arquivos.h"
#include "store/catalogo.h"
#include "store/diario_gravacao.h"
#include "store/diario_restauracao.h"
#include "store/fornecidas.h"
#include "store/pastas_dados.h"
#include "store/restaura_pasta.h"
#include "store/semente.h"
#include "store/sementes_anteriores.h"

namespace store {
namespace {

using namespace std::chrono_literals;
using namespace rt::text::literals;
using rt::Status;
using rt::db::Table;

// The marker's first line; then one line per list ("CODNATUR <FNV-1a of its seed>"), and
// "REVISAR" while the review of the declarations is pending.
constexpr std::string_view kMagico = "TVLST001";
constexpr std::string_view kRevisar = "REVISAR";

// The lists the program brings up to date, in the order they are done.
constexpr Area kListas[] = {Area::OCUPACAO, Area::CODNATUR, Area::DESPESA,
                            Area::TABPAIS,  Area::BANCOS,   Area::UFIRM};

// Natures of occupation and payment codes whose number means otherwise in the published lists.
constexpr int kNaturezasMudadas[] = {11, 12, 21, 22, 31, 51};
constexpr int kPagamentosMudados[] = {11, 20, 21};

std::string hex16(std::uint64_t v) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

std::string pastaProgramaLx(const Contexto& ctx) { return platform::withoutSeparator(pastaLinux(ctx, ctx.ARQDEF)); }

std::string caminhoMarca(const std::string& pastaLx) {
  auto r = platform::resolveExisting(platform::join(pastaLx, kMarcaListas));
  return r ? *r : platform::join(pastaLx, kMarcaListas);
}

std::string leMarca(const std::string& pastaLx) {
  auto f = rt::db::File::open(caminhoMarca(pastaLx), rt::db::File::Mode::kRead);
  if (!f) return {};
  auto n = f->size();
  if (!n || *n > 4096) return {};
  std::string b(static_cast<std::size_t>(*n), '\0');
  if (!f->readExact(0, b)) return {};
  return b;
}

// The marker without the pending review, and whether it held one.
std::string semRevisao(std::string_view marca, bool* pendente) {
  const std::string linha = std::string(kRevisar) + "\n";
  std::string s(marca);
  const std::size_t p = s.find(linha);
  if (pendente) *pendente = p != std::string::npos;
  if (p != std::string::npos) s.erase(p, linha.size());
  return s;
}

// A row as the comparison sees it: each catalogue field's text, trimmed.
using Linha = std::vector<std::string>;

Linha linhaDeSemente(const TabelaDef& t, const LinhaSemente& l) {
  Linha v(t.campos.size());
  for (std::size_t i = 0; i < t.campos.size(); ++i)
    for (const ValorSemente& s : l.valores)
      if (platform::equalsIgnoreCase(s.campo, t.campos[i].nome)) v[i] = std::string(rt::text::alltrim(s.valor));
  return v;
}

Linha linhaDoRegistro(const TabelaDef& t, const Table& tb) {
  Linha v(t.campos.size());
  for (std::size_t i = 0; i < t.campos.size(); ++i) {
    const int f = tb.fieldIndex(t.campos[i].nome);
    if (f >= 0) v[i] = std::string(rt::text::alltrim(tb.raw(f)));
  }
  return v;
}

// The field of the table's first key: the code each list is kept by.
std::size_t campoChave(const TabelaDef& t) {
  for (std::size_t i = 0; i < t.campos.size(); ++i)
    if (!t.indices.empty() && platform::equalsIgnoreCase(t.indices.front().chave, t.campos[i].nome)) return i;
  return 0;
}

Semente sementeAnterior(const TabelaDef& t) {
  const std::string nome = arquivoSemente("", t).filename().string();
  for (const ArquivoEmbutido& a : sementesAnteriores())
    if (a.nome == nome) return leSemente(t, a.texto, a.nome);
  return {};
}

// One list of the folder, held exclusively while it is looked at and replaced.
struct Lista {
  const TabelaDef* t = nullptr;
  std::unique_ptr<Table> tabela;
  std::string arquivo;  // "DESPESA.DBF", as the folder has it
  // What the new file holds: the new list's rows (by their index in the seed), then the
  // office's rows (by record number).
  std::vector<std::size_t> novas;
  std::vector<std::uint32_t> doEscritorio;
  bool muda = false;
};

// Which rows the new file holds; the office's rows that keep a new row out are added to
// `naoAplicadas`. Whether the table held rows as the earlier list shipped them.
bool compara(Lista& l, const Semente& nova, std::vector<std::string>& naoAplicadas) {
  const TabelaDef& t = *l.t;
  const std::size_t k = campoChave(t);
  std::set<Linha> anteriores;
  for (const LinhaSemente& s : sementeAnterior(t).linhas) anteriores.insert(linhaDeSemente(t, s));
  std::vector<Linha> novas;
  for (const LinhaSemente& s : nova.linhas) novas.push_back(linhaDeSemente(t, s));
  const std::set<Linha> conjuntoNovas(novas.begin(), novas.end());

  std::set<Linha> presentes;  // rows already as the new list has them
  std::set<std::string> chavesDoEscritorio;
  bool temAnteriores = false;
  std::uint32_t vivas = 0;
  Table& tb = *l.tabela;
  tb.setDeletedHidden(true);
  for (tb.goTop(); tb.status() && !tb.eof(); tb.skip()) {
    ++vivas;
    Linha r = linhaDoRegistro(t, tb);
    if (conjuntoNovas.count(r)) {
      presentes.insert(std::move(r));
    } else if (anteriores.count(r)) {
      temAnteriores = true;
      l.muda = true;
    } else {
      chavesDoEscritorio.insert(r[k]);
      l.doEscritorio.push_back(tb.recNo());
    }
  }
  std::set<Linha> postas;
  for (std::size_t i = 0; i < novas.size(); ++i) {
    if (postas.count(novas[i])) continue;
    if (!presentes.count(novas[i]) && chavesDoEscritorio.count(novas[i][k])) {
      naoAplicadas.push_back(t.arquivo + " " + novas[i][k]);
      continue;
    }
    if (!presentes.count(novas[i])) l.muda = true;
    postas.insert(novas[i]);
    l.novas.push_back(i);
  }
  // Rows given twice go to one.
  if (vivas != l.novas.size() + l.doEscritorio.size()) l.muda = true;
  return temAnteriores;
}

// The new file of a list, in the scratch folder.
Status preparaLista(const Lista& l, const Semente& nova, const std::string& arquivo) {
  const TabelaDef& t = *l.t;
  RT_TRY(Table::create(arquivo, camposDbf(t.campos), rt::db::CreateMode::kReplace));
  auto aberta = Table::open(arquivo, soParaMim());
  if (!aberta) return aberta.status();
  Table& novo = **aberta;
  for (std::size_t i : l.novas) RT_TRY(gravaValores(novo, t.campos, nova.linhas[i].valores));
  Table& velho = *l.tabela;
  velho.setDeletedHidden(false);
  for (std::uint32_t r : l.doEscritorio) {
    velho.goTo(r);
    RT_TRY(velho.status());
    RT_TRY(novo.appendBlank());
    for (const CampoDef& c : t.campos) {
      const int f = velho.fieldIndex(c.nome);
      // A blank stays blank: a number read from it would be written as 0.
      if (f < 0 || velho.fields()[static_cast<std::size_t>(f)].type != c.tipo ||
          rt::text::alltrim(velho.raw(f)).empty())
        continue;
      RT_TRY(novo.put(c.nome, velho.get(f)));
    }
    RT_TRY(novo.flush());
  }
  RT_TRY(novo.commit());
  return novo.close();
}

Status escreveArquivo(const std::string& caminho, std::string_view bytes) {
  auto f = rt::db::File::open(caminho, rt::db::File::Mode::kCreate);
  if (!f) return f.status();
  RT_TRY(f->writeAt(0, bytes));
  return f->sync();
}

// The name a file has in `pastaLx` (found in any case), or `nome` when there is none.
std::string nomeNaPasta(const std::string& pastaLx, const std::string& nome) {
  auto r = platform::resolveExisting(platform::join(pastaLx, nome));
  return r && rt::db::fileExists(*r) ? std::string(platform::lastComponent(*r)) : nome;
}

// The journal's lock of the program folder: another terminal holds it while it brings the
// lists up to date (or restores into the folder, when it is also a data folder). Waited for
// half a minute; nullopt after that.
rt::Result<std::optional<TravaRestauracao>> travaDaPasta(Contexto& ctx, const std::string& pastaLx) {
  for (int resta = 30;; --resta) {
    auto r = TravaRestauracao::tenta(pastaLx);
    if (!r || r->has_value() || resta <= 1) return r;
    ctx.espera.dorme(1000ms);
  }
}

void avisaAdiada(Contexto& ctx, std::string_view motivo) {
  ctx.relato().alerta({"As listas de códigos novas não foram aplicadas:"_cp, motivo,
                       "Serão aplicadas no próximo início do programa."_cp});
}

}  // namespace

std::string marcaListasAtual(const Contexto& ctx) {
  std::string s = std::string(kMagico) + "\n";
  for (Area a : kListas) {
    const TabelaDef* t = tabela(a);
    std::string texto;
    (void)sementeDe(ctx, *t, &texto);
    s += rt::text::upper(t->arquivo) + " " + hex16(hashDiario(texto)) + "\n";
  }
  return s;
}

rt::Result<AtualizacaoListas> atualizaListas(Contexto& ctx, const std::function<void(int)>& passo) {
  AtualizacaoListas feito;
  const std::string pastaLx = pastaProgramaLx(ctx);
  const std::string atual = marcaListasAtual(ctx);
  // A change killed after its marker moved left its journal: whoever takes it finishes it.
  if (semRevisao(leMarca(pastaLx), nullptr) == atual &&
      !rt::db::fileExists(platform::join(pastaLx, kDiarioRestauracao)))
    return feito;

  auto trava = travaDaPasta(ctx, pastaLx);
  if (!trava) {
    avisaAdiada(ctx, trava.status().message());
    return trava.status().markTold();
  }
  if (!trava->has_value()) {
    avisaAdiada(ctx, "Outro terminal está recuperando dados nesta pasta."_cp);
    return rt::Status(rt::Error::kInUse, std::string(kMarcaListas)).markTold();
  }
  // Another terminal may have done it while this one waited (or the journal just finished it).
  bool pendente = false;
  if (semRevisao(leMarca(pastaLx), &pendente) == atual) return feito;

  // Every list the folder has, held exclusively: no terminal reads one while it changes.
  std::vector<Lista> listas;
  // The tables and the journal let go before the clerk reads anything: other terminals wait
  // for them.
  const auto solta = [&] {
    listas.clear();
    trava->reset();
  };
  for (Area a : kListas) {
    Lista l;
    l.t = tabela(a);
    ctx.areas.release(a);
    const std::string dbf = caminho(ctx, comExtensao(arquivoTabela(ctx, *l.t), ".DBF"));
    if (!rt::db::fileExists(dbf)) continue;
    l.arquivo = std::string(platform::lastComponent(dbf));
    rt::Result<std::unique_ptr<Table>> aberta = Table::open(dbf, soParaMim());
    for (int resta = 10; !aberta && aberta.code() == rt::Error::kInUse && --resta > 0;) {
      ctx.espera.aguarda(1000ms, [&] {
        aberta = Table::open(dbf, soParaMim());
        return aberta.isOk();
      });
      if (!aberta) aberta = Table::open(dbf, soParaMim());
    }
    if (!aberta) {
      solta();
      avisaAdiada(ctx, aberta.code() == rt::Error::kInUse
                           ? l.arquivo + std::string(" está em uso em outro terminal."_cp)
                           : l.arquivo + ": " + aberta.status().message());
      return aberta.status().markTold();
    }
    l.tabela = std::move(*aberta);
    listas.push_back(std::move(l));
  }

  std::vector<Semente> novas;
  for (Lista& l : listas) {
    novas.push_back(sementeDe(ctx, *l.t));
    feito.anteriores = compara(l, novas.back(), feito.naoAplicadas) || feito.anteriores;
  }

  // The new files and the marker, ready in a scratch folder beside the tables; nothing of the
  // folder is touched yet.
  auto preparo = platform::createTempFolder(pastaLx, kPrefixoRestauracao);
  if (!preparo) {
    solta();
    avisaAdiada(ctx, preparo.status().message());
    return preparo.status().markTold();
  }
  const std::string scratch(platform::lastComponent(preparo->path()));
  std::vector<Troca> trocas;
  int k = 0;
  for (std::size_t i = 0; i < listas.size(); ++i) {
    const Lista& l = listas[i];
    if (!l.muda) continue;
    const std::string nome = rt::text::upper(l.t->arquivo) + ".DBF";
    if (Status s = preparaLista(l, novas[i], platform::join(preparo->path(), nome)); !s) {
      const std::string motivo = l.arquivo + ": " + s.message();
      solta();
      avisaAdiada(ctx, motivo);
      return s.markTold();
    }
    Troca t{scratch + "/" + nome, l.arquivo, {}};
    for (const IndiceDef& ind : indicesDe(ctx, *l.t))
      t.indices.push_back(nomeNaPasta(pastaLx, std::string(platform::lastComponent(ind.arquivo)) + ".CDX"));
    trocas.push_back(std::move(t));
    if (passo) passo(++k);
  }
  const std::string marca = atual + (feito.anteriores || pendente ? std::string(kRevisar) + "\n" : std::string());
  Status s = escreveArquivo(platform::join(preparo->path(), kMarcaListas), marca);
  if (s) s = platform::syncFolder(preparo->path());
  if (!s) {
    solta();
    avisaAdiada(ctx, s.message());
    return s.markTold();
  }
  if (passo) passo(++k);
  trocas.push_back(Troca{scratch + "/" + std::string(kMarcaListas), nomeNaPasta(pastaLx, std::string(kMarcaListas)), {}});
  // From here the journal owns the scratch folder: once the moves are journaled, the next
  // start needs what is left in it.
  preparo->keep();
  s = (*trava)->troca(trocas, [&](int m) {
    if (passo) passo(k + m);
  });
  solta();
  if (!s) {
    ctx.relato().alerta({"As listas de códigos novas não terminaram de ser aplicadas:"_cp, s.message(),
                         "A atualização termina no próximo início do programa."_cp});
    return s.markTold();
  }
  feito.feita = true;
  if (feito.anteriores || !feito.naoAplicadas.empty()) {
    std::vector<std::string> linhas{
        std::string("As listas de códigos foram atualizadas:"_cp),
        std::string("ocupações, naturezas, pagamentos, países, bancos e juros."_cp)};
    if (!feito.naoAplicadas.empty()) {
      for (std::string& l : linhasDeNomes("Mantidas as linhas do escritório; não aplicadas as novas de:"_cp,
                                          feito.naoAplicadas))
        linhas.push_back(std::move(l));
    }
    ctx.relato().alerta(linhas);
  }
  return feito;
}

rt::Result<bool> tomaRevisao(Contexto& ctx) {
  const std::string pastaLx = pastaProgramaLx(ctx);
  bool pendente = false;
  (void)semRevisao(leMarca(pastaLx), &pendente);
  if (!pendente) return false;
  auto trava = travaDaPasta(ctx, pastaLx);
  if (!trava) return trava.status();
  if (!trava->has_value()) return false;
  const std::string sem = semRevisao(leMarca(pastaLx), &pendente);
  if (!pendente) return false;
  // The marker rewritten whole under a scratch name and renamed over: a kill leaves one of the
  // two, both naming the same lists.
  const std::string alvo = caminhoMarca(pastaLx);
  auto novo = rt::db::ScratchFile::beside(alvo);
  if (!novo) return novo.status();
  RT_TRY(novo->file().writeAt(0, sem));
  RT_TRY(novo->file().sync());
  RT_TRY(novo->renameOver(alvo));
  RT_TRY(rt::db::syncDirectoryOf(alvo));
  return true;
}

std::vector<CodigoARevisar> codigosARevisar(Contexto& ctx) {
  // Meanings by code, before and now.
  std::map<int, std::string> natAntes, natAgora, pagAntes, pagAgora;
  const auto significados = [](const TabelaDef& t, const Semente& s, std::map<int, std::string>& m) {
    const std::size_t k = campoChave(t);
    const std::size_t d = k == 0 ? 1 : 0;
    for (const LinhaSemente& l : s.linhas) {
      const Linha v = linhaDeSemente(t, l);
      m[static_cast<int>(rt::text::Decimal::val(v[k]).wholePart())] = v[d];
    }
  };
  const TabelaDef& natureza = *tabela(Area::CODNATUR);
  const TabelaDef& despesa = *tabela(Area::DESPESA);
  significados(natureza, sementeAnterior(natureza), natAntes);
  significados(natureza, sementeDe(ctx, natureza), natAgora);
  significados(despesa, sementeAnterior(despesa), pagAntes);
  significados(despesa, sementeDe(ctx, despesa), pagAgora);
  const auto texto = [](const std::map<int, std::string>& m, int c) {
    auto i = m.find(c);
    return i == m.end() ? std::string() : i->second;
  };

  std::vector<std::string> pastas = pastasDoRegistro(ctx);
  pastas.push_back(std::string(rt::text::alltrim(ctx.LOCARQ)));
  std::vector<std::string> vistas;
  std::vector<CodigoARevisar> itens;
  for (const std::string& pasta : pastas) {
    const std::string lx = platform::withoutSeparator(pastaLinux(ctx, pasta));
    if (std::find(vistas.begin(), vistas.end(), lx) != vistas.end()) continue;
    vistas.push_back(lx);
    const auto abre = [&](std::string_view nome) -> std::unique_ptr<Table> {
      auto dbf = platform::resolveExisting(platform::join(lx, nome));
      if (!dbf || !rt::db::fileExists(*dbf)) return nullptr;
      auto t = Table::open(*dbf, soLeitura());
      return t ? std::move(*t) : nullptr;
    };
    std::unique_ptr<Table> registro = abre("IMP0910.DBF");
    if (!registro) continue;
    std::map<std::string, std::size_t> porCpf;  // CPF -> where its first item will go
    std::map<std::string, std::string> nomes;
    registro->setDeletedHidden(true);
    std::vector<CodigoARevisar> daPasta;
    for (registro->goTop(); registro->status() && !registro->eof(); registro->skip()) {
      const std::string cpf(rt::text::alltrim(registro->getText("CPF")));
      const std::string nome(rt::text::alltrim(registro->getText("NOMECONTR")));
      nomes[cpf] = nome;
      const std::string_view codat = rt::text::alltrim(registro->getText("CODAT"));
      const int c = codat.empty() ? 0 : static_cast<int>(rt::text::Decimal::val(codat).wholePart());
      if (std::find(std::begin(kNaturezasMudadas), std::end(kNaturezasMudadas), c) != std::end(kNaturezasMudadas))
        daPasta.push_back({pasta, cpf, nome, true, c, texto(natAntes, c), texto(natAgora, c)});
    }
    if (std::unique_ptr<Table> pagamentos = abre("IMP0610.DBF")) {
      pagamentos->setDeletedHidden(true);
      std::set<std::pair<std::string, int>> vistos;
      for (pagamentos->goTop(); pagamentos->status() && !pagamentos->eof(); pagamentos->skip()) {
        const std::string cpf(rt::text::alltrim(pagamentos->getText("CPF")));
        const int c = static_cast<int>(pagamentos->getNumber("I6_3").wholePart());
        if (std::find(std::begin(kPagamentosMudados), std::end(kPagamentosMudados), c) ==
                std::end(kPagamentosMudados) ||
            !vistos.insert({cpf, c}).second)
          continue;
        daPasta.push_back({pasta, cpf, nomes[cpf], false, c, texto(pagAntes, c), texto(pagAgora, c)});
      }
    }
    std::stable_sort(daPasta.begin(), daPasta.end(), [](const CodigoARevisar& a, const CodigoARevisar& b) {
      return std::tie(a.nome, a.cpf, b.natureza, a.codigo) < std::tie(b.nome, b.cpf, a.natureza, b.codigo);
    });
    for (CodigoARevisar& i : daPasta) itens.push_back(std::move(i));
  }
  return itens;
}

}  // namespace store
