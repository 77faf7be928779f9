// The review offered once after the program folder's code lists were brought up to the
// published ones: the taxpayers whose nature of occupation or payments carry a code whose
// meaning changed, with the old and the new meaning, for the clerk to correct by hand. Nothing
// is changed in the declarations.
#pragma once

#include "shell/programa.h"

namespace shell {

// Shows the list when the last change of the lists left its review pending and this terminal
// takes it; the clerk leaves it with Esc or Enter.
void revisaListas(Program& p);

}  // namespace shell
