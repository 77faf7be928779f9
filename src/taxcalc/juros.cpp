#include "taxcalc/juros.h"

#include <algorithm>

#include "rt/text/cp860.h"
#include "rt/text/strings.h"
#include "taxcalc/linhas.h"

namespace taxcalc {

using namespace rt::text::literals;
using rt::text::Decimal;

int mesCorrido(int ano, int mes) { return ano * 12 + mes - 1; }

TaxasJuros taxasJuros(rt::db::Table& ufirm) {
  TaxasJuros r;
  const int anomes = ufirm.fieldIndex("ANOMES"), tjm = ufirm.fieldIndex("TJM");
  if (anomes < 0 || tjm < 0) return r;
  Varredura(ufirm).cada([&](rt::db::Table& t, std::uint32_t) {
    const std::string am(rt::text::alltrim(texto(t, anomes)));
    if (am.size() != 6 || !std::all_of(am.begin(), am.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    const int ano = std::stoi(am.substr(0, 4)), mes = std::stoi(am.substr(4, 2));
    // A month appended but not given its rate yet is as missing as one never appended: no
    // month's rate is 0.
    if (mes < 1 || mes > 12 || numero(t, tjm).isZero()) return;
    r[mesCorrido(ano, mes)] = numero(t, tjm);
  });
  return r;
}

JurosMeses jurosEntre(const TaxasJuros& taxas, int de, int ate) {
  JurosMeses j;
  if (de > ate) return j;
  j.fator = Decimal(1);
  for (int m = de + 1; m < ate; ++m) {
    const auto it = taxas.find(m);
    if (it == taxas.end())
      j.faltam.push_back(m);
    else
      j.fator += it->second;
  }
  return j;
}

void juntaFaltam(std::vector<int>& todos, const std::vector<int>& mais) {
  todos.insert(todos.end(), mais.begin(), mais.end());
  std::sort(todos.begin(), todos.end());
  todos.erase(std::unique(todos.begin(), todos.end()), todos.end());
}

namespace {

std::string mesAno(int corrido) {
  const int mes = corrido % 12 + 1;
  return (mes < 10 ? "0" : "") + std::to_string(mes) + "/" + std::to_string(corrido / 12);
}

}  // namespace

std::string avisoFaltamJuros(const std::vector<int>& faltam) {
  if (faltam.empty()) return {};
  const int primeiro = faltam.front(), ultimo = faltam.back();
  const bool seguidos = ultimo - primeiro + 1 == static_cast<int>(faltam.size());
  std::string meses;
  if (primeiro == ultimo)
    meses = std::string("o mês "_cp) + mesAno(primeiro);
  else if (seguidos)
    meses = "os meses " + mesAno(primeiro) + " a " + mesAno(ultimo);
  else
    meses = std::to_string(faltam.size()) + " meses de " + mesAno(primeiro) + " a " + mesAno(ultimo);
  return std::string("Atenção! Tabela de juros sem "_cp) + meses + ": juros incompletos.";
}

}  // namespace taxcalc
