// A host that shows the machine on a web page: the canvas with id "screen" is the display, its
// mouse and keyboard are the pointing device and the keyboard. Built with Emscripten only; the
// page's buttons, the keys taken and what becomes of the files are the program's to say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Installs the web host; the machine is left as it is.
void UseWebHost();
// After a run: "Program ended." with a button to start again, or, when start-up failed, its
// console line in place of the canvas.
void ShowPageEnded(bool startUpFailed);
// Gives the browser its turns until the user asks for the editor again, or opens a file that it
// is to start with.
void WaitForPageRestart();
// Offers the file the program wrote under that name as a download.
void OfferDownload(std::string_view name);

// Told each file the user opens on the page, with its Open button or by dropping it on the
// canvas: its name, and its bytes up to readLimit. True when the editor is to start again with
// it, which ends the run under way as a closed display does; false with the line the page then
// shows beside the button, or with an empty one.
using PageFileCall = bool (*)(std::string_view name, std::string_view bytes, std::string& message);
void SetPageFileHook(PageFileCall hook, size_t readLimit);
// Told the format the user picks under "Download as" on the page, by the name --export takes for
// it, while the editor runs; the hook writes the files, offered with OfferDownload, and gives the
// line the page then shows beside the buttons, or an empty one.
using PageDownloadCall = void (*)(std::string_view format, std::string& message);
void SetPageDownloadHook(PageDownloadCall hook);
// Asked whether the program acts at this moment on a keystroke, as the keyboard buffer would hold
// it, while it reads keys beside the mouse: the character code of a key that types a character,
// the scan code of one that types none, a key typed with Shift told by the codes it then types.
// The page takes from the browser only these; any other key stays the browser's.
using KeyActedOnCall = bool (*)(uint8_t charCode, uint8_t scanCode);
void SetPageKeysActedOn(KeyActedOnCall actsOn);
// A key as the page's keyboard events name it: their key and code values, the modifiers held.
struct PageKey {
    std::string_view key;
    std::string_view code;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};
// The key pressed on the canvas and let go with every modifier, taken by the rules of the
// browser's keys.
void PressKeyOnPage(const PageKey& key);
// While shown, a page used by touch or pen, which sees no pointer, shows the driver's pointer as
// an image over the canvas's centre.
void ShowPointerToTouch(bool shown);
// Where on the picture (picture pixels, both ends included) a touch or pen press held still is
// the right button; anywhere else such a press is the left one at once. None until set.
void SetPageHoldArea(int minX, int maxX, int minY, int maxY);
// Each press of the page's button with that element id, while the program runs, goes to the
// button hook; the keyboard then goes back to the canvas. Once per page for each button.
void ListenToPageButton(std::string_view button);
using PageButtonCall = void (*)(std::string_view button);
void SetPageButtonHook(PageButtonCall hook);
// Asked when the user leaves the page (reload, Back, closing the tab): true when that loses work
// nothing kept, and the browser then asks first.
using LosesWorkCall = bool (*)();
void SetLeavingLosesWork(LosesWorkCall losesWork);
// Asks the user a question in the browser's own dialog; true for yes.
bool AskOnPage(const std::string& question);
// Says the text in the page's live region, which a screen reader reads out when it can.
void SayOnPage(const std::string& text);
// Called each time the program waits for the user, once it has answered all input before.
using PageWaitCall = void (*)();
void SetPageWaitHook(PageWaitCall hook);
