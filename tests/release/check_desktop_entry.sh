#!/usr/bin/env bash
# Validates the desktop entry with desktop-file-validate (hints allowed, warnings and errors
# not) and checks the keys the menu and the installed files depend on.
set -euo pipefail
entry=$1
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate is not installed (desktop-file-utils)"; exit 1; }
report=$(desktop-file-validate "$entry" 2>&1) || { echo "$report"; exit 1; }
if grep -E ': (warning|error): ' <<<"$report"; then
    exit 1
fi
status=0
expect() {
    local line
    line=$(grep -E "^$1=" "$entry" || true)
    if [[ "$line" != "$1=$2" ]]; then
        echo "expected '$1=$2', found '${line:-nothing}'"
        status=1
    fi
}
expect Type Application
expect Name "Rasterkin Cursor Editor"
expect Exec "cursor-editor %f"
expect Icon rasterkin-cursor-editor
expect Terminal false
expect Categories "Development;"
expect StartupWMClass rasterkin-cursor-editor
exit $status
