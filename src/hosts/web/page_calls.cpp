/*
 * Each EM_JS body is JavaScript that runs inside the C call and passes it on to the page, turning
 * flags into 1 or 0, copying strings, and treating a C pointer as a byte offset into the heap. The
 * exception is waiting: PageWaitForInput suspends the program on a promise whose resolver is
 * parked in Module.wakeFromWait, and WakeFromWait, called from the event handlers, settles it.
 */
#include "page_calls.h"

#include <emscripten.h>

EM_JS(int, PageCanShowGraphics, (), { return WebPage.canShowGraphics() ? 1 : 0; });
EM_JS(int, PageHasPointingDevice, (), { return WebPage.hasPointingDevice() ? 1 : 0; });
EM_JS(void, PageOpen, (), { WebPage.open(); });
EM_JS(void, PageClose, (), { WebPage.close(); });
// HEAP32 counts in four-byte ints, so the byte address is divided by 4: rects at 4096 with count 2
// gives elements 1024 to 1031. The result is a view of the caller's memory, good only during the
// call.
EM_JS(void, PagePresent,
      (const uint32_t* pixels, int width, int height, const int* rects, int count), {
          WebPage.present(HEAPU8, pixels, width, height,
                          HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
      });
// slice copies the four bytes of each pixel, so the page may keep the image after the caller frees
// its own.
EM_JS(void, PageShowPointer,
      (const uint32_t* pixels, int width, int height, double ratio, int xHot, int yHot), {
          WebPage.showPointer(HEAPU8.slice(pixels, pixels + 4 * width * height), width, height,
                              ratio, xHot, yHot);
      });
// The fallback to 1 keeps the ratio from being zero, as the pointer image's size is divided by it.
EM_JS(double, PageDevicePixelRatio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, PageHidePointer, (), { WebPage.hidePointer(); });
EM_JS(int, PageRoomWidth, (), { return WebPage.roomWidth(); });
EM_JS(int, PageRoomHeight, (), { return WebPage.roomHeight(); });
EM_JS(void, PageSizeCanvas, (int cssWidth, int cssHeight),
      { WebPage.sizeCanvas(cssWidth, cssHeight); });
EM_JS(int, PageCanvasWidth, (), { return WebPage.canvasWidth(); });
EM_JS(int, PageCanvasHeight, (), { return WebPage.canvasHeight(); });
EM_JS(int, PageTakeResized, (), { return WebPage.takeResized() ? 1 : 0; });
EM_JS(void, PageReadsText, (int reading), { WebPage.readsText(reading != 0); });
EM_JS(int, PagePointerOnScreen, (), { return WebPage.pointerOnScreen() ? 1 : 0; });
EM_JS(void, PageShowEnded, (), { WebPage.showEnded(); });
EM_JS(void, PageShowFailure, (), { WebPage.showFailure(); });
EM_JS(int, PageTakeRestart, (), { return WebPage.takeRestart() ? 1 : 0; });
EM_JS(void, PageDownload, (const char* name, const uint8_t* bytes, int count),
      { WebPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + count)); });
EM_JS(void, PageSetReadLimit, (int bytes), { WebPage.setReadLimit(bytes); });
// An empty file gives 0, so only -1 means that there is none.
EM_JS(int, PageHandedFileSize, (),
      { return WebPage.handedFile() ? WebPage.handedFile().bytes.length : -1; });
EM_JS(int, PageHandedNameSize, (),
      { return WebPage.handedFile() ? lengthBytesUTF8(WebPage.handedFile().name) : -1; });
// The buffers must hold nameSize + 1 and the file's full length, both asked for beforehand, since
// taking the file forgets it.
EM_JS(void, PageTakeHandedFile, (char* name, int nameSize, uint8_t* bytes), {
    const file = WebPage.takeHandedFile();
    stringToUTF8(file.name, name, nameSize + 1);
    HEAPU8.set(file.bytes, bytes);
});
EM_JS(void, PageShowOpenMessage, (const char* line),
      { WebPage.showOpenMessage(UTF8ToString(line)); });
EM_JS(void, PageShowDownloadMessage, (const char* line),
      { WebPage.showDownloadMessage(UTF8ToString(line)); });
EM_JS(void, PageDownloadFormat, (char* name, int size),
      { stringToUTF8(WebPage.downloadFormat(), name, size); });
EM_JS(int, PageAsk, (const char* question),
      { return window.confirm(UTF8ToString(question)) ? 1 : 0; });
EM_JS(void, PageSay, (const char* text), { WebPage.say(UTF8ToString(text)); });
EM_JS(void, PageShowPointerToTouch, (int shown), { WebPage.showPointerToTouch(shown != 0); });
EM_JS(void, PageListenToButton, (const char* id), { WebPage.listenToButton(UTF8ToString(id)); });
EM_JS(void, PagePressedButton, (char* id, int size),
      { stringToUTF8(WebPage.pressedButton(), id, size); });
// Outside a wait there is no resolver, and the call does nothing.
EM_JS(void, WakeFromWait, (), {
    if (Module.wakeFromWait) {
        Module.wakeFromWait();
    }
});

namespace {

// An asynchronous call of the page is imported under a name of its own, so it has no
// declaration the host's other files could share.
EM_ASYNC_JS(void, WaitForTheBrowser, (int timeoutMs), {
    await new Promise(function(resolve) {
        Module.wakeFromWait = resolve;
        if (timeoutMs >= 0) {
            // An early wake leaves this timer running; it can only resolve its own settled
            // promise, so it never cuts a later wait short.
            setTimeout(resolve, timeoutMs);
        }
    });
    Module.wakeFromWait = null;
});

} // namespace

void PageWaitForInput(int timeoutMs) {
    WaitForTheBrowser(timeoutMs);
}
