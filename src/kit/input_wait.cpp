// A query's wait for input, and the end of a program whose display was closed meanwhile.
#include "input_wait.h"

#include "display_closed.h"

void AwaitInputFor(InputQuery query, bool mayWait) {
    PrepareInputFor(query, mayWait);
    if (HostAskedToClose()) {
        LeaveClosedDisplay();
    }
}
