#!/usr/bin/env bash
# Formats the manual page with every warning on (as lintian does) and fails on any warning; then
# checks that the texts a user meets in the program appear in it exactly.
set -euo pipefail
page=$1
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [[ -n "$warnings" ]]; then
    echo "$warnings"
    exit 1
fi
# Justified lines stretch their blanks; one blank each is what the phrases hold.
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b | tr -s ' ')
status=0
for phrase in "What a piece of crap hardware you got!" \
    "Sorry! Rasterkin Cursor Editor requires a rodent" \
    "Alt+Enter" "current directory" "EXIT STATUS" "NAME.PAS" "NAME.C" "NAME.FOR" "NAME.BAS" \
    "short mycursor[] = {0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF," \
    "light red" "standard error"; do
    if ! grep -qF -- "$phrase" <<<"$text"; then
        echo "the formatted page lacks: $phrase"
        status=1
    fi
done
exit $status
