// The page's half of the web host, placed in front of the compiled program after the other
// page_*.js files: WebPage, the calls the host makes to the page (page_calls.cpp), gathered from
// the parts that answer them, and the runtime's hooks: the console's lines, the program's
// loading, and the page's listeners, installed before the program runs.

var WebPage = (function () {
  "use strict";

  const parts = [PageScreen, PagePointerImage, PagePointerEvents, PageKeys, PageButtons, PageFiles,
                 PageSpoken];
  const page = {};
  for (const part of parts) {
    Object.assign(page, part.calls);
  }
  page.install = () => {
    for (const part of parts) {
      if (part.listen) {
        part.listen();
      }
    }
  };
  return page;
})();

Module["print"] = function (text) {
  console.log(text);
  PageScreen.noteLine(text);
};
Module["printErr"] = function (text) {
  console.warn(text);
};
Module["instantiateWasm"] = PageLoading.loadProgram;
Module["preRun"] = [
  function () {
    WebPage.install();
  },
];
