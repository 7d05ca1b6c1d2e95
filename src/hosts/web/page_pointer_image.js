// The driver's pointer as the browser's own over the canvas, drawn by the host
// (src/hosts/web/pointer_image.cpp) and given to the canvas as its CSS cursor; and, where the
// program asks while the page is used by touch or pen, which see no pointer, as an image over the
// canvas's centre.

var PagePointerImage = (function () {
  "use strict";

  const shown = { image: "", xHot: 0, yHot: 0, toTouch: false };

  function showToTouch() {
    const image = PageScreen.byId("touch-pointer");
    const canvas = PageScreen.screen();
    const visible = shown.toTouch && shown.image !== "" && PagePointerEvents.pressedWith() !== "mouse";
    image.hidden = !visible;
    if (visible) {
      image.src = shown.image;
      image.style.left = `${canvas.offsetLeft + canvas.offsetWidth / 2 - shown.xHot}px`;
      image.style.top = `${canvas.offsetTop + canvas.offsetHeight / 2 - shown.yHot}px`;
    }
  }

  return {
    calls: {
      // The RGBA pixels of the image and its size in the display's pixels, ratio of them to a
      // CSS pixel, its hot spot in CSS pixels. A browser that takes no image-set() keeps the image
      // scaled to CSS pixels.
      showPointer(bytes, width, height, ratio, xHot, yHot) {
        const image = document.createElement("canvas");
        image.width = width;
        image.height = height;
        image.getContext("2d").putImageData(
          new ImageData(new Uint8ClampedArray(bytes.buffer), width, height), 0, 0);
        const plain = document.createElement("canvas");
        plain.width = Math.max(xHot + 1, Math.round(width / ratio));
        plain.height = Math.max(yHot + 1, Math.round(height / ratio));
        const context = plain.getContext("2d");
        context.imageSmoothingEnabled = false;
        context.drawImage(image, 0, 0, plain.width, plain.height);
        const style = PageScreen.screen().style;
        const plainUrl = plain.toDataURL("image/png");
        style.cursor = `url(${plainUrl}) ${xHot} ${yHot}, auto`;
        if (ratio !== 1) {
          const sharp = `image-set(url(${image.toDataURL("image/png")}) ${ratio}x)`;
          style.cursor = `${sharp} ${xHot} ${yHot}, auto`;
        }
        Object.assign(shown, { image: plainUrl, xHot, yHot });
        showToTouch();
      },

      hidePointer() {
        PageScreen.screen().style.cursor = "";
        shown.image = "";
        showToTouch();
      },

      showPointerToTouch(toTouch) {
        shown.toTouch = toTouch;
        showToTouch();
      },
    },
  };
})();
