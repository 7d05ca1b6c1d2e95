// The page's buttons the program listens to (ListenToPageButton in web_host.h): a press goes to
// the program while it runs, and the keys then go back to it.

var PageButtons = (function () {
  "use strict";

  let pressedButton = ""; // the id of the page's button the program was told of last

  return {
    calls: {
      listenToButton(id) {
        PageScreen.byId(id).addEventListener("click", (event) => {
          if (!PageScreen.isRunning()) {
            return;
          }
          // A finger's press, as on the canvas, brings the on-screen keyboard for typed text.
          if (event.pointerType) {
            PagePointerEvents.notePressedWith(event.pointerType);
          }
          pressedButton = id;
          Module._WebPageButton();
          PageKeys.calls.focusScreen();
        });
      },

      pressedButton() {
        return pressedButton;
      },
    },
  };
})();
