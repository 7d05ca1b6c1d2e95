// A query's wait for input, and the throw that unwinds a program whose display was closed.
#include "input_wait.h"

#include "kit/kit.h"

void AwaitInputFor(InputQuery query, bool mayWait) {
    PrepareInputFor(query, mayWait);
    if (HostAskedToClose()) {
        throw DisplayClosed{};
    }
}
