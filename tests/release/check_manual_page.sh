#!/usr/bin/env bash
# Formats the manual page with every warning on (as lintian does) and fails on any warning; then
# checks that the texts a user meets in the program appear in it exactly, that FILES says where
# Save writes after a start with a file, and that EXIT STATUS gives --export's statuses.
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
# After a start with a file, Save writes beside it, not in the current directory.
files=$(sed -n '/^FILES/,/^[A-Z]/p' <<<"$text" | tr '\n' ' ' | tr -s ' ')
for phrase in "written in that file's directory" "FILE itself is replaced under its exact name"; do
    grep -qF -- "$phrase" <<<"$files" || { echo "FILES lacks: $phrase"; status=1; }
done
if grep -qiF -- "always written in the current directory" <<<"$text"; then
    echo "the page says Save always writes in the current directory"
    status=1
fi
# --export ends with 0 once its files are written and 1 when one cannot be.
exit_status=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$text")
for code in 0 1; do
    entry=$(awk -v code="$code" '/^ [0-9] / { shown = $1 == code } shown' <<<"$exit_status" |
        tr '\n' ' ')
    grep -qF -- "--export" <<<"$entry" || { echo "EXIT STATUS $code lacks --export"; status=1; }
done
exit $status
