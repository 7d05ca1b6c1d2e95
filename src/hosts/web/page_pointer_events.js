// The pointer events of mouse, touch and pen, handed over to the host (page_events.cpp): a press
// on the canvas, and moves and releases anywhere; a long touch or pen press where the program says
// (its grid) is the right button.

var PagePointerEvents = (function () {
  "use strict";

  let pressedWith = "mouse"; // the kind of pointer of the last press on the canvas
  let touchPress = null; // a touch or pen press not handed over yet: where, its timer, its button
  let touchButton = -1; // the DOM button a touch or pen press became
  const LongPressMs = 500;
  const LongPressSlop = 8; // CSS pixels a finger may wander and still hold still

  // Where the event is on the canvas as the page was laid out when it came: a touch press is
  // handed over later, maybe once the page has been laid out anew for a phone turned meanwhile.
  function placeOf(event) {
    const r = PageScreen.screen().getBoundingClientRect();
    return { x: event.clientX - r.left, y: event.clientY - r.top, width: r.width, height: r.height };
  }

  function handPlace(place) {
    Module._WebPointerAt(place.x, place.y, place.width, place.height);
  }

  function press(place, domButton) {
    handPlace(place);
    Module._WebButton(domButton, 1);
  }

  // A touch or pen press is handed over as the left button once it moves or ends, and as the
  // right one when it is held still for a while.
  function holdTouchPress(event) {
    const place = Object.assign(placeOf(event), {
      pointerId: event.pointerId,
      moves: [], // the places it passed while it still held still
    });
    place.timer = setTimeout(() => {
      touchPress = null;
      touchButton = 2;
      press(place, 2);
    }, LongPressMs);
    touchPress = place;
  }

  function releaseTouchPress(asLeft) {
    clearTimeout(touchPress.timer);
    if (asLeft) {
      touchButton = 0;
      press(touchPress, 0);
      touchPress.moves.forEach(handPlace);
    }
    touchPress = null;
  }

  // Only where the program says, as on its grid, a held press is the right button.
  function holdIsRightButton(event) {
    const r = PageScreen.screen().getBoundingClientRect();
    return Module._WebHoldIsRightButton(event.clientX - r.left, event.clientY - r.top, r.width,
                                        r.height) !== 0;
  }

  function onPointerDown(event) {
    pressedWith = event.pointerType || "mouse";
    PageKeys.calls.focusScreen();
    if (pressedWith === "mouse" || event.button !== 0) {
      press(placeOf(event), event.button);
      return;
    }
    if (!holdIsRightButton(event)) {
      touchButton = 0;
      press(placeOf(event), 0);
      return;
    }
    if (touchPress) {
      releaseTouchPress(false);
    }
    holdTouchPress(event);
  }

  // The bit of event.buttons for each DOM button.
  const buttonBits = [1, 4, 2];

  function onPointerMove(event) {
    const place = placeOf(event);
    if (touchPress && event.pointerId === touchPress.pointerId) {
      if (Math.hypot(place.x - touchPress.x, place.y - touchPress.y) < LongPressSlop) {
        touchPress.moves.push(place);
        return;
      }
      releaseTouchPress(true);
    }
    handPlace(place);
    // Another mouse button pressed or released while one is held comes as a move.
    if (event.button >= 0 && event.button < buttonBits.length) {
      Module._WebButton(event.button, (event.buttons & buttonBits[event.button]) !== 0 ? 1 : 0);
    }
  }

  function onPointerUp(event) {
    let button = event.button;
    if (event.pointerType !== "mouse") {
      if (touchPress && event.pointerId === touchPress.pointerId) {
        releaseTouchPress(true);
      }
      button = touchButton;
      touchButton = -1;
    }
    handPlace(placeOf(event));
    Module._WebButton(button, 0);
  }

  return {
    pressedWith() {
      return pressedWith;
    },

    notePressedWith(kind) {
      pressedWith = kind;
    },

    calls: {
      pointerOnScreen() {
        return PageScreen.screen().matches(":hover");
      },
    },

    listen() {
      const canvas = PageScreen.screen();
      if (!canvas) {
        return;
      }
      canvas.addEventListener("contextmenu", (event) => event.preventDefault());
      // The canvas keeps the focus a press gives it, and a drag from it selects no text.
      canvas.addEventListener("mousedown", (event) => event.preventDefault());
      canvas.addEventListener("pointerdown", onPointerDown);
      canvas.addEventListener("pointerenter", () => Module._WebPointerOnPicture(1));
      canvas.addEventListener("pointerleave", () => Module._WebPointerOnPicture(0));
      window.addEventListener("pointermove", onPointerMove);
      window.addEventListener("pointerup", onPointerUp);
      window.addEventListener("pointercancel", onPointerUp);
    },
  };
})();
