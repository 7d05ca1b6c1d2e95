// What the program says for a screen reader (SayOnPage in web_host.h), put into the page's live
// region, which a screen reader reads out once the user is idle.

var PageSpoken = (function () {
  "use strict";

  return {
    calls: {
      say(text) {
        PageScreen.byId("spoken").textContent = text;
      },
    },
  };
})();
