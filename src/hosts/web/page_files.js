// The files that cross the page: the one the user opens with "Open…" or drops on the canvas,
// handed over to the host (page_files.cpp), which gives it to the program; those Save writes and
// those made for "Download as", offered as downloads; the program's word on them; and the
// question before the page is left with work that nothing kept.

var PageFiles = (function () {
  "use strict";

  let readLimit = 0;
  let handed = null; // the file opened on the page that the program has not taken: name, bytes
  let downloadFormat = ""; // the format last picked under "Download as", as --export names it
  let leftUnopened = ""; // the page's word on the files dropped with the one handed over

  async function handOver(file) {
    if (!file) {
      return;
    }
    try {
      const bytes = new Uint8Array(await file.slice(0, readLimit).arrayBuffer());
      handed = { name: file.name, bytes };
      PageScreen.wake();
    } catch (error) {
      calls.showOpenMessage(`${file.name}: ${error.message}`);
    }
  }

  // "Download as": the program makes the picked format's files of the shape on the grid while the
  // editor runs; the choice then shows its prompt again and the keys go back to the editor. A
  // choice moved with the arrow keys on the closed list is taken on Enter, and dropped when the
  // list loses the focus; one picked from the open list, or with the mouse, at once.
  function listenToDownloadAs() {
    const choice = PageScreen.byId("download-as");
    let movedByKey = false;
    const take = () => {
      movedByKey = false;
      downloadFormat = choice.value;
      choice.selectedIndex = 0;
      if (PageScreen.isRunning() && downloadFormat !== "") {
        Module._WebDownloadAs();
        PageKeys.calls.focusScreen();
      }
    };
    choice.addEventListener("keydown", (event) => {
      if (!event.altKey && /^(Arrow(Up|Down|Left|Right)|Home|End|PageUp|PageDown)$/.test(event.key)) {
        movedByKey = true;
      } else if (event.key === "Enter" && movedByKey) {
        event.preventDefault();
        take();
      }
    });
    choice.addEventListener("change", () => {
      if (!movedByKey) {
        take();
      }
    });
    choice.addEventListener("blur", () => {
      movedByKey = false;
      choice.selectedIndex = 0;
    });
  }

  const calls = {
    download(name, bytes) {
      const blob = new Blob([bytes], { type: "application/octet-stream" });
      const url = URL.createObjectURL(blob);
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      link.style.display = "none";
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    },

    setReadLimit(bytes) {
      readLimit = bytes;
    },

    handedFile() {
      return handed;
    },

    takeHandedFile() {
      const file = handed;
      handed = null;
      return file;
    },

    // The program's word on the file opened last, in place of the note, and the page's on the files
    // dropped with it; an empty line clears it.
    showOpenMessage(line) {
      const message = PageScreen.byId("open-message");
      const shown = [line, leftUnopened].filter((part) => part !== "").join(" ");
      leftUnopened = "";
      message.textContent = shown;
      message.hidden = shown === "";
      message.classList.toggle("notice", line === "");
      document.querySelector("#tools .note").hidden = shown !== "";
    },

    // What a download under "Download as" tells, such as a PNG's CSS line, in the same place.
    showDownloadMessage(line) {
      calls.showOpenMessage(line);
      PageScreen.byId("open-message").classList.add("notice");
    },

    downloadFormat() {
      return downloadFormat;
    },
  };

  return {
    calls,

    listen() {
      window.addEventListener("beforeunload", (event) => {
        if (PageScreen.isRunning() && Module._WebLeavingLosesWork() !== 0) {
          event.preventDefault();
          event.returnValue = "";
        }
      });
      const canvas = PageScreen.screen();
      if (canvas) {
        canvas.addEventListener("dragover", (event) => {
          event.preventDefault();
          event.dataTransfer.dropEffect = "copy";
        });
        canvas.addEventListener("drop", (event) => {
          event.preventDefault();
          const files = event.dataTransfer.files;
          leftUnopened = files.length > 1
            ? `Only ${files[0].name} was opened: drop one file at a time.`
            : "";
          handOver(files[0]);
        });
      }
      // A file dropped beside the canvas would make the browser leave the page, and the shape.
      window.addEventListener("dragover", (event) => event.preventDefault());
      window.addEventListener("drop", (event) => event.preventDefault());
      const chooser = PageScreen.byId("open-file");
      PageScreen.byId("open").addEventListener("click", () => {
        chooser.value = "";
        chooser.click();
        if (PageScreen.isRunning()) {
          PageKeys.calls.focusScreen();
        }
      });
      chooser.addEventListener("change", () => handOver(chooser.files[0]));
      listenToDownloadAs();
    },
  };
})();
