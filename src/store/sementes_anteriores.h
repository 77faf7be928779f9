// The seed files of the code lists as the program shipped them before the tax authority's
// published lists replaced them (data/seed/anteriores/*.csv), built into the program so that
// a program folder filled from them is recognised and brought up to the new lists: a row
// still exactly as one of these files gave it is the installation's, not the office's.
#pragma once

#include <span>

#include "store/sementes_embutidas.h"

namespace store {

std::span<const ArquivoEmbutido> sementesAnteriores();

}  // namespace store
