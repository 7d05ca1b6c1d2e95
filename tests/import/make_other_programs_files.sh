#!/usr/bin/env bash
# Makes cursor files with other programs from the shape in shape.txt (16 lines of 16 characters:
# K black, W white, '.' clear) in the current directory: the PNGs Pillow draws of it at 16, 32,
# 48 and 64 pixels and of a second frame, and from them the files of xcursorgen, icotool,
# ImageMagick's convert, Pillow and atobm. icotool writes 1-bit images of black and white
# pixels unless told the depth, and is told 4, 8 and 24 bits for three more. Where a file has a
# hot spot it is the cell (3, 5) at every size.
set -euo pipefail
/usr/bin/python3 - <<'PY'
from PIL import Image
rows = open("shape.txt").read().split()
colour = {"K": (0, 0, 0, 255), "W": (255, 255, 255, 255), ".": (0, 0, 0, 0)}
def drawn(size, flip=False):
    image = Image.new("RGBA", (size, size))
    f = size // 16
    for y in range(size):
        for x in range(size):
            col = x // f
            image.putpixel((x, y), colour[rows[y // f][15 - col if flip else col]])
    return image
for size in (16, 32, 48, 64):
    drawn(size).save(f"arrow{size}.png")
drawn(16, True).save("other16.png")
drawn(32).convert("LA").save("pillow_grey_alpha.png")
p = drawn(48).convert("RGBA")
pal = Image.new("P", p.size)
pal.putpalette([0, 0, 0, 255, 255, 255, 0, 255, 0])
for y in range(48):
    for x in range(48):
        r, g, b, a = p.getpixel((x, y))
        pal.putpixel((x, y), 2 if a == 0 else (1 if r else 0))
pal.save("pillow_palette.png", transparency=2)
drawn(32).save("pillow_png.ico", sizes=[(16, 16), (32, 32)], append_images=[drawn(16)])
drawn(32).save("pillow_bmp.ico", sizes=[(16, 16), (32, 32)], append_images=[drawn(16)],
               bitmap_format="bmp")
PY
printf '16 3 5 arrow16.png\n32 6 10 arrow32.png\n48 9 15 arrow48.png\n' >sizes.cfg
xcursorgen sizes.cfg xcursorgen_sizes.xcur
printf '32 6 10 arrow32.png\n64 12 20 arrow64.png\n' >multiples.cfg
xcursorgen multiples.cfg xcursorgen_multiples.xcur
printf '16 3 5 arrow16.png 50\n16 3 5 other16.png 50\n16 3 5 arrow16.png 50\n' >frames.cfg
xcursorgen frames.cfg xcursorgen_animated.xcur
icotool -c -o icotool.ico arrow16.png arrow32.png
for bits in 4 8 24; do
    icotool -c -b "$bits" -o "icotool$bits.ico" arrow32.png
done
icotool -c --cursor -X 6 -Y 10 -o icotool.cur arrow32.png
icotool -c --cursor -X 3 -Y 5 -r arrow16.png -o icotool_png.cur
icotool -c --cursor -X 3 -Y 5 -o other.cur other16.png
# No Debian program writes an animated cursor: icotool's two frames go into the RIFF file as
# Windows lays it out, the header chunk, then the list of frames.
/usr/bin/python3 - <<'PY'
import struct
frames = [open(name, "rb").read() for name in ("icotool_png.cur", "other.cur")]
def chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + b"\0" * (len(data) % 2)
header = struct.pack("<9I", 36, len(frames), len(frames), 0, 0, 0, 0, 10, 1)
body = b"ACON" + chunk(b"anih", header) + chunk(b"LIST", b"fram" + b"".join(chunk(b"icon", f) for f in frames))
open("frames.ani", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY
convert arrow32.png convert.ico
convert arrow48.png convert.cur
convert arrow64.png PNG8:convert_palette.png
# Grey without alpha: the clear pixels become the white behind them.
convert arrow32.png -background white -alpha remove -colorspace Gray convert_grey.png
# atobm reads '#' as 1 and '-' as 0: the bitmap is black, the mask what shows.
sed "y/KW./#--/" shape.txt >bits.txt
sed "y/KW./##-/" shape.txt >mask.txt
atobm -name atobm -xhot 3 -yhot 5 bits.txt >atobm.xbm
atobm -name atobm_mask mask.txt >atobm_mask.xbm
