#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks its control fields, unpacks it with
# dpkg -x into a scratch root and checks the layout under /usr.
# Usage: debian_package_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >cpack.log) ||
    { cat "$scratch/cpack.log"; exit 1; }
debs=("$scratch"/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "cpack made no single .deb"; exit 1; }
deb=${debs[0]}
status=0
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == rasterkin-cursor-editor ]] || { echo "Package: $(field Package)"; status=1; }
[[ "$(field Section)" == devel ]] || { echo "Section: $(field Section)"; status=1; }
[[ -n "$(field Maintainer)" ]] || { echo "no Maintainer"; status=1; }
dpkg -x "$deb" "$scratch/root"
# Every shared library the executable needs must come from a package the package depends on: the
# window's SDL and the exported PNG's zlib, and whatever else the executable names.
depends=$(field Depends)
exe="$scratch/root/usr/bin/cursor-editor"
needed_packages=(libsdl2-2.0-0 zlib1g)
if [[ -f "$exe" ]]; then
    for lib in $(objdump -p "$exe" | awk '$1 == "NEEDED" { print $2 }'); do
        path=$(ldd "$exe" | awk -v lib="$lib" '$1 == lib { print $3 }')
        [[ -n "$path" ]] || { echo "$lib is not found on this system"; status=1; continue; }
        owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || true)
        [[ -n "$owner" ]] || { echo "no package owns $path"; status=1; continue; }
        needed_packages+=("${owner%%:*}")
    done
fi
depended=$(sed 's/, */\n/g' <<<"$depends" | awk '{ print $1 }')
for package in "${needed_packages[@]}"; do
    grep -qxF "$package" <<<"$depended" || { echo "Depends lacks $package: $depends"; status=1; }
done
"$(dirname "$0")/check_layout.sh" "$scratch/root/usr" || status=1
# Nothing may land outside /usr.
extra=$(find "$scratch/root" -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z "$extra" ]] || { echo "files outside /usr: $extra"; status=1; }
exit $status
