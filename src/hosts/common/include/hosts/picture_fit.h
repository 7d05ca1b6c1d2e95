// Where a window shows the 320x200 picture. The picture fills a 4:3 area, as on the monitor it
// was made for, so each pixel is 1.2 times as tall as it is wide; the area is centred with black
// bars.
#pragma once

struct PictureSize {
    int w, h;
};

struct PictureRect {
    int x, y, w, h;
};

// The picture at its own size, 320x200 shown as 320x240; no window is made smaller.
constexpr PictureSize SmallestPicture = {320, 240};

// The largest whole multiple of 320x240 that fits a room of that size; when not even one does,
// the largest 4:3 area that fits.
PictureSize PictureSizeFor(int roomW, int roomH);
// The size for about 85% of the usable desktop, by the rule above, and never below 320x240.
PictureSize FirstWindowSize(int usableW, int usableH);
// The largest 4:3 area centred in an output of that many pixels.
PictureRect FitPicture(int outW, int outH);
// The picture pixel under an output point, clamped to the picture; true when the point lies on it.
bool PicturePixelAt(const PictureRect& area, double outX, double outY, int& x, int& y);
// The output point at the centre of picture pixel (x, y).
void OutputPointOf(const PictureRect& area, int x, int y, double& outX, double& outY);
