// The code lists of a program folder brought up to the lists this program ships
// (docs/seed-data.md, "A program folder made with the earlier lists").
//
// The shipped code tables (occupations, natures of occupation, payments, countries, banks and
// the monthly interest) are filled from the seed when they are created and then belong to the
// office. When the program ships new lists, a folder filled from the earlier ones gets them on
// its next start:
//   - a row still exactly as the earlier seed shipped it is replaced by the new list's row of
//     its code, or goes when the new list lacks the code;
//   - a row the office added or changed is kept, also where the new list has its code; the
//     clerk is told which of the new list's rows were not applied because of it;
//   - the new list's other rows are added.
// Every table that changes is prepared in a scratch folder and moved into place with the
// marker `LISTAS.VER` through the folder's restore journal (store/diario_restauracao.h), whose
// lock also keeps two terminals starting at once from both doing it: a kill leaves the old
// lists or the new ones, never some of each, and the next start finishes what the journal
// holds. The marker says which lists the folder holds; a folder whose marker names this
// program's lists is not looked at again.
//
// Declarations are never changed: nothing tells a row typed with the earlier numbering from one
// imported with the published one. Instead the marker keeps a review pending, and the first
// start after the change lists the taxpayers whose nature of occupation or payments carry a
// code whose meaning changed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/base/result.h"
#include "store/contexto.h"

namespace store {

inline constexpr std::string_view kMarcaListas = "LISTAS.VER";

// What a start did to the folder's lists.
struct AtualizacaoListas {
  bool feita = false;       // this terminal moved the new lists in
  bool anteriores = false;  // the folder held rows as the earlier lists shipped them
  // The new list's rows not applied because the office's row of that code was kept:
  // "CODNATUR 11", "UFIRM 200904".
  std::vector<std::string> naoAplicadas;
};

// Start-up, after the check pass and the journals' recovery: brings the program folder's code lists up
// to the shipped ones when its marker does not name them. Tells the clerk what was done (the
// rows not applied) and, when it could not be done now, that the next start does it. `passo`,
// when given, is called after each step of the change (tests stop the process there).
rt::Result<AtualizacaoListas> atualizaListas(Contexto& ctx, const std::function<void(int)>& passo = {});

// The marker's text for the lists this program ships (without the pending review).
std::string marcaListasAtual(const Contexto& ctx);

// One code of a declaration whose meaning changed with the lists.
struct CodigoARevisar {
  std::string pasta;   // the data folder, as the folder list holds it
  std::string cpf;     // 11 digits
  std::string nome;    // NOMECONTR, trimmed
  bool natureza = false;  // the nature of occupation (CODAT); else a payment (I6_3)
  int codigo = 0;
  std::string antes;   // its meaning in the earlier list
  std::string agora;   // its meaning in the new list ("" when the new list lacks it)
};

// The codes to review in the declarations of the folders of the terminal's folder list (and
// the current data folder): natures of occupation 11, 12, 21, 22, 31, 51 and payments 11, 20
// and 21, whose numbers mean otherwise in the published lists. Nothing is written.
std::vector<CodigoARevisar> codigosARevisar(Contexto& ctx);

// Takes the review the last change left pending: true for the one terminal that takes it (the
// marker then no longer holds it), false when none is pending or another terminal took it.
rt::Result<bool> tomaRevisao(Contexto& ctx);

}  // namespace store
