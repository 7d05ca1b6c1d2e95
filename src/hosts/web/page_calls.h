// The web host's calls to the page's script (WebPage in page_bridge.js), made in page_calls.cpp.
// A yes or no comes back as 1 or 0; strings cross as UTF-8 with a NUL.
#pragma once

#include <cstdint>

extern "C" {

int PageCanShowGraphics();
int PageHasPointingDevice();
void PageOpen();
void PageClose();
// Shows the canvas-sized pixels (bytes R, G, B, A) in the count rectangles of x, y, w, h.
void PagePresent(const uint32_t* pixels, int width, int height, const int* rects, int count);
// Shows the RGBA pixels (bytes R, G, B, A), ratio of them to a CSS pixel, as the browser's
// pointer over the canvas with that hot spot, in CSS pixels.
void PageShowPointer(const uint32_t* pixels, int width, int height, double ratio, int xHot,
                     int yHot);
// The display's pixels to a CSS pixel.
double PageDevicePixelRatio();
// No pointer over the canvas, as the page's style sheet has it.
void PageHidePointer();
int PageRoomWidth();
int PageRoomHeight();
// Gives the canvas that size on the page; its pixels, as many as the display's, come back.
void PageSizeCanvas(int cssWidth, int cssHeight);
int PageCanvasWidth();
int PageCanvasHeight();
int PageTakeResized();
void PageReadsText(int reading);
int PagePointerOnScreen();
void PageShowEnded();
void PageShowFailure();
int PageTakeRestart();
void PageDownload(const char* name, const uint8_t* bytes, int count);
void PageSetReadLimit(int bytes);
// The file the user opened on the page and the program has not taken yet: its size in bytes and
// the size of its name in UTF-8, or -1 when there is none.
int PageHandedFileSize();
int PageHandedNameSize();
// Copies the file's name (and a NUL) and its bytes into the program's memory, and forgets it.
void PageTakeHandedFile(char* name, int nameSize, uint8_t* bytes);
void PageShowOpenMessage(const char* line);
void PageShowDownloadMessage(const char* line);
// The name of the format the user picked under "Download as", copied with its NUL into size bytes.
void PageDownloadFormat(char* name, int size);
int PageAsk(const char* question);
void PageSay(const char* text);
void PageShowPointerToTouch(int shown);
// Hands each press of the page's button with that id to WebPageButton while the program runs.
void PageListenToButton(const char* id);
// The id of the page's button pressed last, copied with its NUL into size bytes.
void PagePressedButton(char* id, int size);
// Ends a PageWaitForInput early.
void WakeFromWait();

} // extern "C"

// Gives the browser its turn until WakeFromWait runs or timeoutMs passes (< 0: no limit).
void PageWaitForInput(int timeoutMs);
