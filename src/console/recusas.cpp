#include "console/recusas.h"

#include <string>

#include "console/alerta.h"
#include "rt/text/cp860.h"

namespace console {

using namespace rt::text::literals;

namespace {

std::string texto(const rt::ui::Get& campo, rt::ui::Refusal recusa) {
  using rt::ui::Get;
  using rt::ui::Refusal;
  if (recusa == Refusal::TooLong)
    return std::string("Texto maior que o campo: no máximo "_cp) + std::to_string(campo.places()) + " caracteres.";
  if (recusa == Refusal::Negative)
    return std::string("Valor negativo não é aceito neste campo: digite-o sem o sinal de menos."_cp);
  if (recusa == Refusal::TooBig) {
    const rt::ui::AmountPlaces p = campo.amountPlaces();
    return std::string("Valor maior que o campo: até "_cp) + std::to_string(p.whole) + std::string(" algarismos antes da vírgula e "_cp) +
           std::to_string(p.decimals) + " depois.";
  }
  switch (campo.kind()) {
    case Get::Kind::Date:
      return std::string("Data inválida: informe dia, mês e ano de uma data que exista (dd/mm/aaaa)."_cp);
    case Get::Kind::Number:
      return std::string("Valor inválido: digite só algarismos, com vírgula para os centavos."_cp);
    default:
      return std::string("Caractere não aceito neste campo: digite só o que ele pede."_cp);
  }
}

}  // namespace

void DIZ_RECUSA(Contexto& ctx, const rt::ui::Get& campo, rt::ui::Refusal recusa) {
  AVISOSN(ctx, texto(campo, recusa), 0);
}

rt::ui::RefusalNotice avisoDeRecusa(Contexto& ctx) {
  return [&ctx](const rt::ui::Get& campo, rt::ui::Refusal recusa) { DIZ_RECUSA(ctx, campo, recusa); };
}

}  // namespace console
