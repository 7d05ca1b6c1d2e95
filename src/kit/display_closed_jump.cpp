// A closed display ends the run by a jump to its entry. A page's program is built without C++
// exceptions, whose tables and call wrappers would make it a third larger; the frames jumped over
// hold only a few strings, lost once per closed run.
#include <csetjmp>
#include <cstdlib>

#include "display_closed.h"
#include "kit/kit.h"

namespace {

std::jmp_buf RunEntry;
bool RunGoing = false;

} // namespace

void LeaveClosedDisplay() {
    if (!RunGoing) {
        std::abort();
    }
    RunGoing = false;
    std::longjmp(RunEntry, 1);
}

bool RunUntilDisplayClosed(void (*body)()) {
    if (setjmp(RunEntry) != 0) {
        return true;
    }
    RunGoing = true;
    body();
    RunGoing = false;
    return false;
}
