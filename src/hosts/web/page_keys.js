// Where the keys go: the host takes the program's keys from the browser (key_filter.cpp), from
// the canvas or, while the program reads typed text after a touch or pen press, from the field
// that brings up the on-screen keyboard, whose characters are handed over as typed. While the
// editor runs, a click anywhere but on the page's own controls or on text being selected leaves
// the keyboard with the editor; Tab leaves the canvas.

var PageKeys = (function () {
  "use strict";

  let readsText = false; // the program reads typed text

  // The element that takes the editor's keys: the canvas, or while the program reads typed text
  // after a touch or pen press, the field that brings up the on-screen keyboard.
  function keyTarget() {
    return readsText && PagePointerEvents.pressedWith() !== "mouse"
      ? PageScreen.byId("keys")
      : PageScreen.screen();
  }

  function isPageControl(element) {
    const controls = "button, input, select, textarea, a, label";
    return !!(element && element.closest && element.closest(controls));
  }

  const calls = {
    readsText(reading) {
      readsText = reading;
      const keys = PageScreen.byId("keys");
      if (document.activeElement === PageScreen.screen() || document.activeElement === keys) {
        keyTarget().focus({ preventScroll: true });
      }
    },

    focusScreen() {
      const target = keyTarget();
      if (target && document.activeElement !== target) {
        target.focus({ preventScroll: true });
      }
    },
  };

  return {
    calls,

    listen() {
      // A keyboard that offers words composes them in the field and shows each step as input;
      // only what it commits is typed, once, and the field is emptied for the next.
      const keys = PageScreen.byId("keys");
      let composing = false;
      const typeField = () => {
        for (const character of keys.value) {
          Module._WebTypeCharacter(character.codePointAt(0));
        }
        keys.value = "";
      };
      keys.addEventListener("compositionstart", () => {
        composing = true;
      });
      keys.addEventListener("compositionend", () => {
        composing = false;
        typeField();
      });
      keys.addEventListener("input", (event) => {
        if (!composing && !event.isComposing && event.inputType !== "insertCompositionText") {
          typeField();
        }
      });
      document.addEventListener(
        "click",
        (event) => {
          const selection = window.getSelection();
          if (PageScreen.isRunning() && !isPageControl(event.target) &&
              (!selection || selection.isCollapsed)) {
            calls.focusScreen();
          }
        },
        true,
      );
    },
  };
})();
