// A host that shows the machine on a web page: the canvas with id "screen" is the display, its
// mouse and keyboard are the pointing device and the keyboard. Built with Emscripten only.
#pragma once

#include <string_view>

// Resets the whole kit and installs the web host.
void UseWebHost();
// After a run: "Program ended." with a button to start again, or, when start-up failed, its
// console line in place of the canvas.
void ShowPageEnded(bool startUpFailed);
// Gives the browser its turns until the user asks for the editor again.
void WaitForPageRestart();
// Offers the file the program wrote under that name as a download.
void OfferDownload(std::string_view name);
