#!/usr/bin/env bash
# Checks that an installed tree under PREFIX holds every file where a Linux desktop looks for
# it: the executable on the path, the menu entry, the icon at each size in the hicolor theme
# (a PNG of that size, named as the menu entry's Icon key says), the compressed manual page, and
# the copyright file and compressed changelog where Debian keeps a package's documentation, and
# the AppStream metadata that software centres list it by, valid to appstreamcli.
# Usage: check_layout.sh PREFIX
set -euo pipefail
prefix=$1
status=0
fail() {
    echo "$prefix: $*"
    status=1
}
[[ -f "$prefix/bin/cursor-editor" && -x "$prefix/bin/cursor-editor" ]] ||
    fail "no executable bin/cursor-editor"
entry="$prefix/share/applications/rasterkin-cursor-editor.desktop"
icon=rasterkin-cursor-editor
if [[ -f "$entry" ]]; then
    desktop-file-validate "$entry" >/dev/null || fail "the installed desktop entry is not valid"
    icon=$(sed -n 's/^Icon=//p' "$entry")
else
    fail "no desktop entry share/applications/rasterkin-cursor-editor.desktop"
fi
for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    if [[ ! -f "$png" ]]; then
        fail "no icon ${png#"$prefix/"}"
        continue
    fi
    # The PNG signature, then the IHDR chunk's width and height as big-endian words.
    signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    width=$((16#$(od -An -tx1 -j16 -N4 "$png" | tr -d ' \n')))
    height=$((16#$(od -An -tx1 -j20 -N4 "$png" | tr -d ' \n')))
    [[ "$signature" == 89504e470d0a1a0a ]] || fail "${png#"$prefix/"} is not a PNG"
    [[ $width -eq $size && $height -eq $size ]] ||
        fail "${png#"$prefix/"} is ${width}x${height}, not ${size}x${size}"
done
man_page="$prefix/share/man/man1/cursor-editor.1.gz"
if [[ -f "$man_page" ]]; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$man_page" 2>/dev/null | grep -q "cursor-editor" ||
        fail "the installed manual page does not format"
else
    fail "no manual page share/man/man1/cursor-editor.1.gz"
fi
doc="$prefix/share/doc/rasterkin-cursor-editor"
if [[ -f "$doc/copyright" ]]; then
    head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
        fail "the copyright file is not in the machine-readable format"
    grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file names no Expat licence"
else
    fail "no copyright file share/doc/rasterkin-cursor-editor/copyright"
fi
if [[ -f "$doc/changelog.gz" ]]; then
    gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q '^rasterkin-cursor-editor (' ||
        fail "the changelog is not a Debian changelog"
else
    fail "no changelog share/doc/rasterkin-cursor-editor/changelog.gz"
fi
metainfo="$prefix/share/metainfo/example.c-seed-1483c5da.CursorEditor.metainfo.xml"
if [[ -f "$metainfo" ]]; then
    command -v appstreamcli >/dev/null || { echo "appstreamcli is not installed (appstream)"; exit 1; }
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
        fail "the AppStream metadata does not validate: $report"
    grep -q '<launchable type="desktop-id">rasterkin-cursor-editor.desktop</launchable>' \
        "$metainfo" || fail "the AppStream metadata names no launchable menu entry"
else
    fail "no AppStream metadata ${metainfo#"$prefix/"}"
fi
exit $status
