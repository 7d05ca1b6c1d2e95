#!/usr/bin/env bash
# The command line as the program answers it, in the README and the manual page alike: the
# usage line, every option and argument that --help lists, its example, and what --version
# prints.
# Usage: check_command_line_docs.sh EXECUTABLE MANUAL_PAGE README
set -euo pipefail
exe=$1
page=$2
readme=$3
help=$("$exe" --help)
version=$("$exe" --version)
usage=$(head -n 1 <<<"$help")
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
status=0
lacks() {
    echo "$1 lacks: $2"
    status=1
}
[[ "$usage" == "Usage: cursor-editor "* ]] || { echo "--help does not start with the usage: $usage"; exit 1; }
grep -qF -- "\`$usage\`" "$readme" || lacks README "\`$usage\`"
synopsis=$(sed -n '/^SYNOPSIS/{n;p}' <<<"$manual" | sed 's/^ *//')
[[ "$synopsis" == "${usage#Usage: }" ]] || lacks "the manual's SYNOPSIS" "${usage#Usage: } (it has: $synopsis)"
options=$(sed -n 's/^  \(--[a-z-]*\|[A-Z][A-Z]*\) .*/\1/p' <<<"$help")
[[ -n "$options" ]] || { echo "--help lists no options"; exit 1; }
for option in $options; do
    grep -qF -- "| \`$option\`" "$readme" || lacks README "the option $option in its table"
    grep -qE -- "^ +$option( |$)" <<<"$manual" || lacks "the manual's OPTIONS" "$option"
done
example=$(sed -n 's/^Example: //p' <<<"$help")
[[ -n "$example" ]] || { echo "--help gives no example"; exit 1; }
grep -qxF -- "$example" "$readme" || lacks README "the example on a line of its own: $example"
grep -qE -- "^[[:space:]]+$example\$" <<<"$manual" || lacks "the manual's EXAMPLES" "$example"
grep -qF -- "$version" <<<"$manual" || lacks "the manual page" "$version"
grep -qF -- "\"$version\"" "$readme" || lacks README "\"$version\""
exit $status
