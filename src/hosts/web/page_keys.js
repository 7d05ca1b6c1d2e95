// Where the keys go: the host takes the program's keys from the browser (key_filter.cpp), from
// the canvas or, while the program reads typed text after a touch or pen press, from the field
// that brings up the on-screen keyboard, whose characters are handed over as typed. While the
// editor runs, a click anywhere but on the page's own controls or on text being selected leaves
// the keyboard with the editor; Tab leaves the canvas.

var PageKeys = (function () {
  "use strict";

  let readsText = false; // the program reads typed text
  // How long an Enter sent during a composition waits for the keyboard to commit the word.
  const CommitWaitMs = 300;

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
      // only what it commits is typed, once, and the field is emptied for the next. A composition
      // that ends is typed after its task, for the Enter that ended it may come in the same task,
      // still composing: some keyboards send it before they commit the word, which replaces the
      // composition. Such an Enter waits for the commit, and goes once the word is typed.
      const keys = PageScreen.byId("keys");
      let composing = false;
      let ended = null; // the timer that types an ended composition
      let heldEnter = null; // { timer } that gives up waiting for the commit
      let endTyped = false; // the composition's text was typed when the wait was given up
      const typeText = (text) => {
        for (const character of text) {
          Module._WebTypeCharacter(character.codePointAt(0));
        }
      };
      const typeField = () => {
        clearTimeout(ended);
        ended = null;
        typeText(keys.value);
        keys.value = "";
      };
      const letEnterGo = () => {
        clearTimeout(heldEnter.timer);
        heldEnter = null;
        keys.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", code: "Enter", bubbles: true,
                                                          cancelable: true }));
      };
      keys.addEventListener("compositionstart", () => {
        if (ended) {
          typeField();
        }
        composing = true;
      });
      keys.addEventListener("compositionend", () => {
        composing = false;
        if (endTyped) {
          endTyped = false;
          keys.value = "";
          return;
        }
        if (heldEnter) {
          typeField();
          letEnterGo();
          return;
        }
        ended = setTimeout(typeField, 0);
      });
      keys.addEventListener("input", (event) => {
        if (!composing && !event.isComposing && event.inputType !== "insertCompositionText") {
          typeField();
          if (heldEnter) {
            letEnterGo();
          }
        }
      });
      // Before the host's own listener on the field.
      document.addEventListener(
        "keydown",
        (event) => {
          if (event.target !== keys) {
            return;
          }
          // A word whose composition ended before this key is typed before it.
          if (ended && !event.isComposing) {
            typeField();
          }
          if (event.key !== "Enter" || !event.isComposing) {
            return;
          }
          event.preventDefault();
          event.stopPropagation();
          if (heldEnter) {
            return;
          }
          // An ended composition's text stays aside, for the commit to replace.
          const composed = composing ? "" : keys.value;
          if (!composing) {
            clearTimeout(ended);
            ended = null;
            keys.value = "";
          }
          heldEnter = {
            timer: setTimeout(() => {
              typeText(composed);
              endTyped = composing;
              typeField();
              letEnterGo();
            }, CommitWaitMs),
          };
        },
        true,
      );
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
