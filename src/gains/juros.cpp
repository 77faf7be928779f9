#include "gains/juros.h"

#include "taxcalc/juros.h"

namespace gains {

Juros ACHAJURO(rt::db::Table& ufirm, rt::text::Date vencimento, rt::text::Date pagamento, int modo, int mes) {
  const int de = modo == 2 ? taxcalc::mesCorrido(vencimento.year(), 4) : taxcalc::mesCorrido(vencimento);
  const int ate = modo == 2 ? taxcalc::mesCorrido(pagamento.year(), mes) : taxcalc::mesCorrido(pagamento);
  taxcalc::JurosMeses j = taxcalc::jurosEntre(taxcalc::taxasJuros(ufirm), de, ate);
  Juros r;
  r.DF_JURO = j.fator;
  r.alemDaTabela = !j.faltam.empty();
  r.faltam = std::move(j.faltam);
  return r;
}

}  // namespace gains
