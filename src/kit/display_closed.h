// How a query that finds the display closed leaves the program: by DisplayClosed on the desktop,
// by a jump back to RunUntilDisplayClosed on a page.
#pragma once

[[noreturn]] void LeaveClosedDisplay();
