// How the kit's queries wait for input: through the service layer, which takes the host's input
// in by its rule; a display the user closed meanwhile ends the program's run (display_closed.h).
#pragma once

#include "machine/host_input.h"

void AwaitInputFor(InputQuery query, bool mayWait);
