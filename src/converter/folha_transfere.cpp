#include "converter/folha_transfere.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "console/alerta.h"
#include "console/mensagens.h"
#include "console/pastas.h"
#include "converter/relato_conversor.h"
#include "rt/text/cp860.h"
#include "rt/text/strings.h"
#include "rt/text/transform.h"
#include "store/abertura.h"
#include "store/areas.h"
#include "store/busca_outro.h"
#include "store/cpf.h"
#include "store/pastas_dados.h"
#include "store/recusa.h"
#include "store/transfere.h"
#include "store/travas.h"

namespace converter {

using namespace rt::text::literals;
using rt::db::Table;
using rt::text::Decimal;
using store::Area;

namespace {

const Area kTabelas[] = {Area::IMP0110, Area::IMP0210, Area::IMP0610};

// The writes of one row of area `a` under its record lock, each put checked, the row written
// when the lock is released; the first failure is kept and said once, by `ok()` or by the
// lock's wait.
class Escrita {
 public:
  Escrita(store::Contexto& ctx, Area a) : ctx_(ctx), selecao_(ctx.areas, a), t_(*store::tabela(ctx.areas, a)) {
    travado_ = store::REC_LOCK(ctx, store::kEsperaTrava).isOk();
    if (!travado_) s_ = store::falhaDita(rt::Error::kLocked, t_.alias());  // said by the lock's wait
  }
  ~Escrita() { ok().ignoreTold(); }
  Escrita(const Escrita&) = delete;
  Escrita& operator=(const Escrita&) = delete;

  Table& t() { return t_; }
  bool travado() const { return travado_; }
  // Releases the row (written first); failed, and told once, when something was not written.
  rt::Status ok() {
    if (travado_) {
      travado_ = false;
      s_ = store::liberaGravacao(ctx_, t_, s_, t_.alias());
    }
    return s_;
  }

 private:
  store::Contexto& ctx_;
  store::SelecaoGuardada selecao_;
  Table& t_;
  bool travado_ = false;
  rt::Status s_;
};

// The description with a part added after "/" (none when the description is empty); an
// empty part adds nothing, so no description ends in separators.
std::string junta(std::string_view descricao, std::string_view parte) {
  const std::string d(rt::text::trim(descricao));
  const std::string p(rt::text::trim(parte));
  if (p.empty()) return d;
  return d.empty() ? p : d + "/" + p;
}

// A taxpayer's rows of one table as the journal holds them, read and written by field.
const rt::db::FieldDef& campoDe(const store::TabelaDiario& t, std::string_view nome) {
  for (const rt::db::FieldDef& f : t.campos)
    if (rt::text::upper(f.name) == rt::text::upper(nome)) return f;
  static const rt::db::FieldDef nenhum{};
  return nenhum;
}

rt::text::Value valor(const store::TabelaDiario& t, const std::string& r, std::string_view campo) {
  const rt::db::FieldDef& f = campoDe(t, campo);
  return rt::db::readField(f, std::string_view(r).substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width)));
}
std::string texto(const store::TabelaDiario& t, const std::string& r, std::string_view campo) {
  const rt::text::Value v = valor(t, r, campo);
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}
Decimal numero(const store::TabelaDiario& t, const std::string& r, std::string_view campo) {
  const rt::text::Value v = valor(t, r, campo);
  return std::holds_alternative<Decimal>(v) ? std::get<Decimal>(v) : Decimal();
}

// The values given to one row; the first that does not fit its field is kept.
class Linha {
 public:
  Linha(const store::TabelaDiario& t, std::string& r, rt::Status& s) : t_(t), r_(r), s_(s) {}
  void put(std::string_view campo, const rt::text::Value& v) {
    if (!s_) return;
    const rt::db::FieldDef& f = campoDe(t_, campo);
    if (f.width <= 0) {
      s_ = rt::Status(rt::Error::kBadField, std::string(campo));
      return;
    }
    auto bytes = rt::db::formatField(f, v);
    if (!bytes) {
      s_ = bytes.status();
      return;
    }
    r_.replace(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width), *bytes);
  }
  const std::string& r() const { return r_; }

 private:
  const store::TabelaDiario& t_;
  std::string& r_;
  rt::Status& s_;
};

// A new row of the table: blank, with the taxpayer's CPF.
std::string& novaLinha(store::TabelaDiario& t, const store::Cpf& cpf, rt::Status& s) {
  std::size_t largura = 0;
  for (const rt::db::FieldDef& f : t.campos) largura += static_cast<std::size_t>(f.width);
  t.registros.emplace_back(largura, ' ');
  Linha(t, t.registros.back(), s).put("CPF", cpf.chave());
  return t.registros.back();
}

// Where in `t` the first row `aceita` takes is; none: the end.
std::vector<std::string>::iterator primeira(store::TabelaDiario& t, const std::function<bool(const std::string&)>& aceita) {
  return std::find_if(t.registros.begin(), t.registros.end(), aceita);
}

// Table 2: the payer's row of the taxpayer (I1_1 "J", I1_3 the payer's document) rewritten,
// or a new one.
void fontePagadora(store::TabelaDiario& t, const Lancamento& l, bool simples, rt::Status& s) {
  const std::string cnpj(rt::text::alltrim(l.CNPJFONTE));
  auto achado = primeira(t, [&](const std::string& r) {
    return texto(t, r, "I1_1") == "J" && std::string(rt::text::alltrim(texto(t, r, "I1_3"))) == cnpj;
  });
  const bool nova = achado == t.registros.end();
  std::string& r = nova ? novaLinha(t, l.CPF, s) : *achado;
  Linha e(t, r, s);
  if (nova) {
    e.put("I1_1", std::string("J"));
    e.put("I1_2", l.NOMEFONTE);
    e.put("I1_3", l.CNPJFONTE);
  }
  e.put("I1_4", l.RENDIMENT);
  e.put("I1_5", l.IRRETIDO);
  e.put("I1_6", l.PREVOFICA);
  e.put("I1_7", l.DECIMO3RO);
  e.put("I1_15", l.LUCRODIV);
  e.put("I1_16", l.SOCIO);
  e.put("I1_17", l.ISENTOAPO);
  e.put("I1_18", l.PENSAOREC);
  if (simples) e.put("I1_9", l.ISENTOAPO + l.DIARIAS + l.PENSAOREC + l.LUCRODIV + l.SOCIO + l.IDENIZA);
}

// A description longer than its field is cut when stored; the clerk is told which.
void notaCorte(const store::TabelaDiario& t, std::string_view campo, const std::string& descricao, const Lancamento& l,
               Cortes* cortes) {
  const rt::db::FieldDef& f = campoDe(t, campo);
  if (cortes == nullptr || f.width <= 0 || descricao.size() <= static_cast<std::size_t>(f.width)) return;
  cortes->push_back(rt::text::transform(l.CPF, "@R 999.999.999-99") + " " + std::string(campo) + ": " +
                    descricao.substr(0, static_cast<std::size_t>(f.width)));
}

// Table 1: the exempt and exclusively taxed amounts, added to or replacing what is there.
void rendimentos(store::TabelaDiario& t, const Lancamento& l, char resposta, Cortes* cortes, rt::Status& s) {
  if (resposta != 'A' && resposta != 'S') return;
  std::string& r = t.registros.empty() ? novaLinha(t, l.CPF, s) : t.registros.front();
  const std::string antes = r;
  Linha e(t, r, s);
  const bool diarias = l.DIARIAS > Decimal(), outros = l.VALOUTRO > Decimal();
  const std::string parte = diarias && outros ? "DIARIAS " + std::string(rt::text::trim(l.OUTROS))
                            : diarias         ? std::string("DIARIAS E AJUDA DE CUSTO")
                                              : std::string(rt::text::trim(l.OUTROS));
  const Decimal isento = (diarias ? l.DIARIAS : Decimal()) + (outros ? l.VALOUTRO : Decimal());
  const auto descreve = [&](std::string_view campo, const std::string& descricao) {
    notaCorte(t, campo, descricao, l, cortes);
    e.put(campo, descricao);
  };
  if (resposta == 'A') {
    e.put("I3_03", numero(t, antes, "I3_03") + l.IDENIZA);
    if (diarias || outros) {
      e.put("I3_12", numero(t, antes, "I3_12") + isento);
      descreve("I3_12D", junta(texto(t, antes, "I3_12D"), parte));
    }
    e.put("I4_05", numero(t, antes, "I4_05") + l.VALOUTRE);
    descreve("I4_05D", junta(texto(t, antes, "I4_05D"), l.OUTROSEXC));
  } else {
    e.put("I3_03", l.IDENIZA);
    if (diarias || outros) {
      e.put("I3_12", isento);
      descreve("I3_12D", parte);
    }
    e.put("I4_05", l.VALOUTRE);
    descreve("I4_05D", std::string(rt::text::trim(l.OUTROSEXC)));
  }
}

// Table 6: the statement's payment of code `codigo`, named by COMPLENTA. Its earlier posting
// (the row of that code and payee) is rewritten; so is one made under `antigo`, the code the
// transfer used before, recognised by payee and amount, which takes the right code; else a new
// row. A row's person number (I6_6) is the clerk's to fill, as in any row typed without it.
void pagamento(store::TabelaDiario& t, const Lancamento& l, int codigo, int antigo, Decimal quanto, rt::Status& s) {
  if (quanto <= Decimal()) return;
  const std::string favorecido(rt::text::alltrim(l.COMPLENTA));
  const auto doFavorecido = [&](const std::string& r) {
    return std::string(rt::text::alltrim(texto(t, r, "I6_1"))) == favorecido;
  };
  auto achado = primeira(t, [&](const std::string& r) {
    return numero(t, r, "I6_3") == Decimal::fromInt(codigo) && doFavorecido(r);
  });
  if (achado == t.registros.end())
    achado = primeira(t, [&](const std::string& r) {
      return numero(t, r, "I6_3") == Decimal::fromInt(antigo) && doFavorecido(r) && numero(t, r, "I6_4") == quanto;
    });
  const bool nova = achado == t.registros.end();
  std::string& r = nova ? novaLinha(t, l.CPF, s) : *achado;
  Linha e(t, r, s);
  if (nova) e.put("I6_1", l.COMPLENTA);
  e.put("I6_3", Decimal::fromInt(codigo));
  e.put("I6_4", quanto);
}

bool abreTabelas(store::Contexto& ctx) {
  for (Area a : kTabelas)
    if (!store::aberta(ctx.areas, a) && !store::ABERTURA(ctx, a)) return false;
  return true;
}

void fechaTabelas(store::Contexto& ctx) {
  // Each row was written and checked when its lock was released.
  for (Area a : kTabelas) store::solta(ctx.areas, a);
}

// The posting answer, asked once: "A", "S" or "N" (Esc).
char respostaLancamento(store::Contexto& ctx) {
  const int b = console::alerta(ctx,
                                {std::string("Encontrando valores já lançados!"_cp), " Acrescente esse novo valor     ",
                                 " Substituia o valor com esse.   ", std::string(" Não lançe o esse valor         "_cp)},
                                {"Acrescente", "Substituia", "Nao"});
  return b == 1 ? 'A' : b == 2 ? 'S' : 'N';
}

enum class Ausente { Inclui, Salta, Todos, Abandona };

Ausente perguntaAusente(store::Contexto& ctx, const std::string& cpf) {
  const int b = console::alerta(ctx,
                                {"O CPF " + cpf + std::string(" não está cadastrado   "_cp), std::string("  em nenhum dos diretórios indicado! "_cp)},
                                {"Inclui", "Salta", "Todos", "Abandona"});
  return b == 1 ? Ausente::Inclui : b == 2 ? Ausente::Salta : b == 3 ? Ausente::Todos : Ausente::Abandona;
}

bool simplificada(store::Contexto& ctx) {
  const Table* r = store::tabela(ctx.areas, Area::IMP0910);
  return r != nullptr && !r->eof() && r->getText("SO_SIMPLES") == "S";
}

// Back to the folder the transfer started in: its register, its tables and its mark in the
// folder list.
bool voltaPasta(store::Contexto& ctx, const std::string& inicio) {
  fechaTabelas(ctx);
  if (!store::MUDADIR(ctx, inicio)) return false;
  if (Table* lista = store::tabela(ctx.areas, Area::DIRET)) {
    const store::SelecaoGuardada selecao(ctx.areas, Area::DIRET);
    for (lista->goTop(); lista->status() && !lista->eof(); lista->skip(1))
      if (store::mesmaPasta(ctx, lista->getText("DIRETOR"), console::BAR_FORA(inicio))) break;
    if (!lista->eof()) (void)store::TROCASIM(ctx, 0);  // only the marks; says its own failure
  }
  return abreTabelas(ctx);
}

// At the end of a transfer, however it ends: the descriptions that were cut.
void dizCortes(store::Contexto& ctx, const Cortes& cortes) {
  if (cortes.empty()) return;
  constexpr std::size_t kLinhas = 8;  // what an alert holds on the screen
  std::vector<std::string> linhas{std::string("Descrições maiores que o campo, cortadas (CPF, campo: como ficou):"_cp)};
  for (std::size_t i = 0; i < cortes.size() && i < kLinhas; ++i) linhas.push_back(cortes[i]);
  if (cortes.size() > kLinhas) linhas.push_back("e mais " + std::to_string(cortes.size() - kLinhas) + ".");
  console::AVISOSN(ctx, linhas, 0);
}

// The statement's row `linha` of FOLHAPG deleted once posted.
rt::Status apagaComprovante(store::Contexto& ctx, std::uint32_t linha) {
  Table& folha = *store::tabela(ctx.areas, Area::FOLHAPG);
  folha.goTo(linha);
  RT_TRY(store::gravou(ctx, folha.status(), folha.alias()));
  Escrita e(ctx, Area::FOLHAPG);
  if (!e.travado()) return e.ok();
  const rt::Status s = e.t().markDeleted();
  if (!s) return store::gravou(ctx, s, e.t().alias());
  return e.ok();
}

// Whether row `linha` of FOLHAPG is deleted as the file holds it now: nullopt when it cannot be
// read.
std::optional<bool> comprovanteApagado(store::Contexto& ctx, std::uint32_t linha) {
  Table& folha = *store::tabela(ctx.areas, Area::FOLHAPG);
  folha.goTo(linha);
  if (!folha.status()) return std::nullopt;
  return folha.isDeleted();
}

// The taxpayer's rows of tables 1, 2 and 6 (in that order) in the current data folder, open.
rt::Result<std::vector<store::TabelaDiario>> linhasAtuais(store::Contexto& ctx, const store::Cpf& cpf) {
  std::vector<store::TabelaDiario> v;
  for (Area a : kTabelas) {
    Table& t = *store::tabela(ctx.areas, a);
    t.setOrder(1);
    auto linhas = store::linhasDoCpf(t, a, cpf);
    if (!linhas) return store::gravou(ctx, linhas.status(), t.alias());
    v.push_back(std::move(*linhas));
  }
  return v;
}

// The statement's amounts put into the taxpayer's rows `v` (tables 1, 2 and 6).
rt::Status calcula(const Lancamento& l, char resposta, bool simples, Cortes* cortes, std::vector<store::TabelaDiario>& v) {
  rt::Status s;
  fontePagadora(v[1], l, simples, s);
  if (simples) return s;
  rendimentos(v[0], l, resposta, cortes, s);
  // Alimony and private pension under their own codes (30, 36): under 12 and 14, inside the
  // medical range, the totals took them for medical expenses, the pension without its limit.
  pagamento(v[2], l, 30, 12, l.PENSAOPAG, s);
  pagamento(v[2], l, 36, 14, l.PREVPRIVA, s);
  return s;
}

// One statement posted to its taxpayer in the current data folder: his rows of tables 2, 1
// and 6 (and, `inclui`, his new register row) replaced through his save journal, all or none,
// and only then the statement's row `comprovante` deleted from FOLHAPG. When either step fails
// his rows are written back as they were, through the journal too, unless the statement is
// already gone: the statement then waits for the next transfer, which posts it once. A
// description cut is added to `cortes` once the statement is posted. Failed and told.
rt::Status posta(store::Contexto& ctx, const Lancamento& l, char resposta, bool simples, bool inclui,
                 std::optional<std::uint32_t> comprovante, Cortes* cortes) {
  const store::Cpf cpf(l.CPF);
  if (!abreTabelas(ctx)) return store::falhaDita(rt::Error::kInUse, "IMP0110");  // said by the opener
  auto antes = linhasAtuais(ctx, cpf);
  if (!antes) return antes.status();
  std::vector<store::TabelaDiario> depois = *antes;
  Cortes cortados;
  rt::Status s = calcula(l, resposta, simples, &cortados, depois);
  if (inclui && s) {
    store::TabelaDiario registro = store::tabelaVazia(Area::IMP0910);
    antes->push_back(registro);
    Linha e(registro, novaLinha(registro, cpf, s), s);
    e.put("NOMECONTR", l.NOMECONTR);
    e.put("ESTATUS", Decimal::fromInt(1));
    depois.push_back(std::move(registro));
  }
  const std::string quem = rt::text::transform(l.CPF, "@R 999.999.999-99");
  if (!s) return store::gravou(ctx, s, quem);
  // The journal has the tables alone, so this terminal lets go of them first.
  fechaTabelas(ctx);
  const std::string pasta = ctx.LOCARQ;
  s = store::gravou(ctx, store::gravaLinhas(ctx, pasta, cpf, depois), quem);
  bool apagado = false;
  if (s && comprovante) {
    s = apagaComprovante(ctx, *comprovante);
    // A deletion refused may still have reached the file: the statement is then posted.
    if (!s) apagado = comprovanteApagado(ctx, *comprovante).value_or(true);
  }
  if (!s && !apagado) (void)store::gravou(ctx, store::gravaLinhas(ctx, pasta, cpf, *antes), quem);
  if ((s || apagado) && cortes != nullptr) cortes->insert(cortes->end(), cortados.begin(), cortados.end());
  return s;
}

}  // namespace

Lancamento leLancamento(const Table& f) {
  Lancamento l;
  l.CPF = f.getText("CPF");
  l.NOMECONTR = f.getText("NOMECONTR");
  l.NOMEFONTE = f.getText("NOMEFONTE");
  l.CNPJFONTE = f.getText("CNPJFONTE");
  l.COMPLENTA = f.getText("COMPLENTA");
  l.OUTROS = f.getText("OUTROS");
  l.OUTROSEXC = f.getText("OUTROSEXC");
  l.RENDIMENT = f.getNumber("RENDIMENT");
  l.PREVOFICA = f.getNumber("PREVOFICA");
  l.PREVPRIVA = f.getNumber("PREVPRIVA");
  l.PENSAOPAG = f.getNumber("PENSAOPAG");
  l.IRRETIDO = f.getNumber("IRRETIDO");
  l.ISENTOAPO = f.getNumber("ISENTOAPO");
  l.DIARIAS = f.getNumber("DIARIAS");
  l.PENSAOREC = f.getNumber("PENSAOREC");
  l.LUCRODIV = f.getNumber("LUCRODIV");
  l.SOCIO = f.getNumber("SOCIO");
  l.IDENIZA = f.getNumber("IDENIZA");
  l.DECIMO3RO = f.getNumber("DECIMO3RO");
  l.VALOUTRO = f.getNumber("VALOUTRO");
  l.VALOUTRE = f.getNumber("VALOUTRE");
  return l;
}

rt::Status GRAVA_VALOR(store::Contexto& ctx, const Lancamento& l, char resposta, bool simples,
                       Cortes* cortes) {
  return posta(ctx, l, resposta, simples, false, std::nullopt, cortes);
}

void TRANSFERE(store::Contexto& ctx, Conversor&) {
  Table* folha = store::tabela(ctx.areas, Area::FOLHAPG);
  // Every row is written and checked as its lock is released: the tables close with nothing
  // left to write.
  if (folha == nullptr || !store::ABERTURA(ctx, Area::IMP0910) || !abreTabelas(ctx)) {
    ctx.areas.releaseAll();
    return;
  }
  const char resposta = respostaLancamento(ctx);
  Cortes cortes;
  const std::string inicio = ctx.LOCARQ;
  const RelatoConversor relato(ctx);
  bool todos = false;
  std::vector<std::uint32_t> linhas;
  for (folha->goTop(); folha->status() && !folha->eof(); folha->skip(1)) linhas.push_back(folha->recNo());
  bool falhou = !store::gravou(ctx, folha->status(), folha->alias());
  for (std::uint32_t n : linhas) {
    if (falhou) break;
    folha->goTo(n);
    falhou = !store::gravou(ctx, folha->status(), folha->alias());
    if (falhou) break;
    const Lancamento l = leLancamento(*folha);
    const std::string cpf = rt::text::transform(l.CPF, "@R 999.999.999-99");
    console::MENS(ctx, console::mens::Linha, "Transferindo o cpf " + cpf + " " + rt::text::substr(l.NOMECONTR, 1, 20));
    ctx.console.refresh();
    Table& registro = *store::tabela(ctx.areas, Area::IMP0910);
    registro.setOrder(1);
    falhou = !store::gravou(ctx, registro.seek(store::Cpf(l.CPF).chave()), registro.alias());
    if (falhou) break;
    if (registro.found()) {
      falhou = !posta(ctx, l, resposta, simplificada(ctx), false, n, &cortes);
      continue;
    }
    fechaTabelas(ctx);
    if (store::BUSCA_OUTRO(ctx, l.CPF, 1, 0)) {
      // Posted in the folder where he is, and back to the starting folder for the next one.
      falhou = !posta(ctx, l, resposta, simplificada(ctx), false, n, &cortes);
      if (!voltaPasta(ctx, inicio)) falhou = true;
      continue;
    }
    falhou = !abreTabelas(ctx);
    if (falhou) break;
    Ausente a = todos ? Ausente::Todos : perguntaAusente(ctx, cpf);
    if (a == Ausente::Abandona) {
      ctx.areas.releaseAll();
      dizCortes(ctx, cortes);
      return;
    }
    if (a == Ausente::Salta) continue;
    if (a == Ausente::Todos) todos = true;
    falhou = !posta(ctx, l, resposta, false, true, n, &cortes);
  }
  ctx.areas.releaseAll();
  dizCortes(ctx, cortes);
  if (!falhou) console::MENS(ctx, console::mens::Espera, "Dados Transferidos");
  ctx.console.inkey(std::chrono::seconds(2));
  ctx.janelas.FECHAJAN(console::Jan::kMensagem);
}

}  // namespace converter
