#include "shell/revisao_listas.h"

#include <algorithm>

#include "console/janelas.h"
#include "rt/text/cp860.h"
#include "rt/text/strings.h"
#include "rt/ui/achoice.h"
#include "store/listas_novas.h"

namespace shell {

using namespace rt::text::literals;

namespace {

// The window by the windows' numbering (rows and columns from 1): its inside is screen rows
// kTopo to kBase - 2 and columns kEsquerda to kDireita - 2.
constexpr int kTopo = 2, kEsquerda = 1, kBase = 23, kDireita = 80;
constexpr int kLargura = kDireita - kEsquerda - 1;

std::string cpfFormatado(const std::string& cpf) {
  if (cpf.size() != 11) return cpf;
  return cpf.substr(0, 3) + "." + cpf.substr(3, 3) + "." + cpf.substr(6, 3) + "-" + cpf.substr(9, 2);
}

std::string corta(std::string s) { return rt::text::padr(s, kLargura); }

// Each code two lines: the taxpayer and the code, then the meanings; a heading per folder.
std::vector<std::string> linhas(const std::vector<store::CodigoARevisar>& itens) {
  std::vector<std::string> v;
  std::string pasta;
  for (std::size_t i = 0; i < itens.size(); ++i) {
    const store::CodigoARevisar& c = itens[i];
    if (i == 0 || c.pasta != pasta) {
      pasta = c.pasta;
      v.push_back(corta(" Pasta " + pasta));
    }
    const std::string codigo = (c.natureza ? std::string("Natureza ") : std::string("Pagamento ")) +
                               (c.codigo < 10 ? "0" : "") + std::to_string(c.codigo);
    v.push_back(corta(" " + cpfFormatado(c.cpf) + " " + rt::text::padr(c.nome, 40) + " " + codigo));
    v.push_back(corta("    era: " + c.antes));
    v.push_back(corta("   hoje: " + (c.agora.empty() ? std::string("(código sem uso)"_cp) : c.agora)));
  }
  return v;
}

}  // namespace

void revisaListas(Program& p) {
  auto tomada = store::tomaRevisao(p);
  if (!tomada) {
    // The review stays pending in the marker and is offered at the next start.
    p.relato().alerta({"A lista de declarações a revisar não pôde ser aberta:"_cp, tomada.status().message(),
                       "Ela será oferecida no próximo início."_cp});
    return;
  }
  if (!*tomada) return;
  const std::vector<store::CodigoARevisar> itens = store::codigosARevisar(p);
  if (itens.empty()) return;
  const std::vector<std::string> texto = linhas(itens);
  const console::Cores& c = p.cores;
  p.janelas.REDEFJAN(console::Jan::kLista, c.COR_TEL1, c.COR_TEL2, c.COR_TEL1, kTopo, kEsquerda, kBase, kDireita, 1);
  const console::JanelaAberta janela(p.janelas, console::Jan::kLista);
  auto& s = p.screen();
  const auto a = static_cast<rt::term::Attr>(c.COR_TEL2 & 0xFF);
  s.put(kTopo, kEsquerda,
        rt::text::padr(" Declarações a revisar: códigos que mudaram de sentido nas listas novas"_cp, kLargura), a);
  s.put(kTopo + 1, kEsquerda,
        rt::text::padr(" Nada foi mudado nas declarações: corrija à mão o que pedir.        Esc - sai"_cp, kLargura),
        a);
  rt::ui::AChoiceOptions op;
  const auto cor = [](int x) { return static_cast<rt::term::Attr>(x & 0xFF); };
  op.colours.entries = {cor(c.COR_TEL1), cor(c.COR_ESCOL), cor(c.COR_TEL2),
                        cor(c.COR_TEL1), cor(c.COR_TEL1),  cor(c.COR_TEL1)};
  (void)rt::ui::achoice(p.console, {kTopo + 2, kEsquerda, kBase - 2, kDireita - 2}, texto, op);
}

}  // namespace shell
