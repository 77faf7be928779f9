// The payment codes (I6_3) whose meaning the computation, the checks, the document formatting
// and the export share: the tax authority's numbering, plus the program's own education codes
// 3-6 that the import of the tax authority's files writes.
#pragma once

namespace console {

// Health: speech therapists, doctors, dentists, psychologists, physiotherapists and
// occupational therapists in Brazil (9-14) and abroad (15-20), hospitals in Brazil (21) and
// abroad (22), health plans (26). The totals have always taken the whole 8-26 as health.
constexpr int kSaudeDe = 8;
constexpr int kSaudeAte = 26;

constexpr bool pagamentoSaude(int codigo) {
  return codigo >= kSaudeDe && codigo <= kSaudeAte;
}

// Education: 1 in Brazil and 2 abroad; 3 and 4 the same paid for a dependant, 5 and 6 for an
// alimony beneficiary (I6_6 names the person either way).
constexpr bool pagamentoInstrucao(int codigo) {
  return codigo >= 1 && codigo <= 6;
}

// The published code of an education payment: 3 and 5 are education in Brazil (1), 4 and 6
// abroad (2). Any other code is its own.
constexpr int codigoPublicado(int codigo) {
  if (codigo == 3 || codigo == 5) return 1;
  if (codigo == 4 || codigo == 6) return 2;
  return codigo;
}

}  // namespace console
