// The editor's only event loop: reads each press of the left mouse button and runs the action
// of the first control whose hit rectangle holds it, and each key of the editor's key table.
#pragma once

// Returns once Exit has shut the program down.
void RunMainLoop();
