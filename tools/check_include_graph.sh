#!/usr/bin/env bash
# Checks the tree's include graph: no file includes itself through others (no circle, found with
# tsort), and each part of src/ includes only the parts below it:
#   machine          the devices and the service layer: nothing else
#   kit              machine
#   hosts/common     machine
#   hosts/<name>     hosts/common, machine
#   model            nothing else
#   export, import   model
#   screen           model, kit
#   shell            model, export, import, screen, kit; its two program entries also hosts/<name>
# No file of src/ includes from tools/, tests/ or bench/; those may include any part.
#
# A quoted include is found beside the including file, then in each library's include folder;
# for tests, tools and the benchmark also in any folder of the tree, as their build files give
# them private folders. One found nowhere is a break: a check that skips it checks nothing.
#
# The platform's headers belong to the few files that speak to that platform:
#   SDL (SDL.h, SDL_*.h, SDL2/)        src/hosts/sdl; bench/, whose floors are bare SDL programs
#   Emscripten (emscripten.h, .../)    src/hosts/web; src/shell/web_main.cpp, the page's entry
#   X11 (X11/)                         src/hosts/sdl; the X tests: tests/e2e and bench/
#   Wayland (wayland-*.h and the       src/hosts/sdl, which speaks to the compositor beside SDL;
#   protocols' *-client-protocol.h)    the Wayland tests: tests/wayland
#   libpng (png.h, pngconf.h)          the PNG writers src/hosts/common/frame_png.cpp and
#                                      tools/argb_png.cpp, and tests/hosts/frame_png_test.cpp,
#                                      which reads the frames back with libpng
# Prints every break of a rule, naming the file, and exits 1 when there is one.
# Usage: tools/check_include_graph.sh [TREE]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' \
    'tools/*.h' 'bench/*.cpp' 'bench/*.h')
declare -A tracked=() folders=()
for file in "${files[@]}"; do
    tracked[$file]=1
    folders[${file%/*}]=1
done
all_folders=("${!folders[@]}")
declare -A include_folders=()
for folder in "${all_folders[@]}"; do
    [[ $folder == src/*/include/* ]] && include_folders[${folder%%/include/*}/include]=1
done
roots=("${!include_folders[@]}")

# The part a file belongs to: its part of src/, or tools, tests or bench.
part_of() { # file; sets part
    case $1 in
    src/hosts/*) part=${1#src/hosts/} part=hosts/${part%%/*} ;;
    src/*) part=${1#src/} part=${part%%/*} ;;
    *) part=${1%%/*} ;;
    esac
}

allowed() { # from to file
    local from=$1 to=$2 file=$3
    [[ $from == "$to" || $from == tools || $from == tests || $from == bench ]] && return 0
    case $from in
    kit | hosts/common) [[ $to == machine ]] ;;
    hosts/*) [[ $to == hosts/common || $to == machine ]] ;;
    export | import) [[ $to == model ]] ;;
    screen) [[ $to == model || $to == kit ]] ;;
    shell)
        [[ $to == model || $to == export || $to == import || $to == screen || $to == kit ]] &&
            return 0
        [[ $to == hosts/* && ($file == src/shell/main.cpp || $file == src/shell/web_main.cpp) ]]
        ;;
    *) return 1 ;;
    esac
}

# The platform whose header an angle-bracket include names, or nothing for the C++ library's,
# and the files its headers belong to, as the message says it.
platform_of() { # header; sets platform and home
    case $1 in
    SDL.h | SDL_*.h | SDL2/*) platform=SDL home="src/hosts/sdl and bench/" ;;
    emscripten.h | emscripten/*)
        platform=Emscripten home="src/hosts/web and src/shell/web_main.cpp"
        ;;
    X11/*) platform=X11 home="src/hosts/sdl, tests/e2e and bench/" ;;
    wayland-*.h | *-client-protocol.h) platform=Wayland home="src/hosts/sdl and tests/wayland" ;;
    png.h | pngconf.h) platform=libpng home="the PNG writers and their test" ;;
    *) platform= home= ;;
    esac
}

platform_allowed() { # platform file
    case $1 in
    SDL) [[ $2 == src/hosts/sdl/* || $2 == bench/* ]] ;;
    Emscripten) [[ $2 == src/hosts/web/* || $2 == src/shell/web_main.cpp ]] ;;
    X11) [[ $2 == src/hosts/sdl/* || $2 == tests/e2e/* || $2 == bench/* ]] ;;
    Wayland) [[ $2 == src/hosts/sdl/* || $2 == tests/wayland/* ]] ;;
    libpng)
        [[ $2 == src/hosts/common/frame_png.cpp || $2 == tools/argb_png.cpp ||
            $2 == tests/hosts/frame_png_test.cpp ]]
        ;;
    *) return 0 ;;
    esac
}

# A path with its "." and ".." steps taken.
normalize() { # path; sets normal
    local step
    local -a kept=()
    IFS=/ read -ra steps <<<"$1"
    for step in "${steps[@]}"; do
        case $step in
        . | '') ;;
        ..) ((${#kept[@]})) && unset 'kept[-1]' ;;
        *) kept+=("$step") ;;
        esac
    done
    normal=$(
        IFS=/
        echo "${kept[*]}"
    )
}

resolve() { # including-file included-name; sets target, empty when found nowhere
    local candidate
    local -a candidates=("${1%/*}/$2" "${roots[@]/%//$2}")
    [[ $1 == src/* ]] || candidates+=("${all_folders[@]/%//$2}")
    for candidate in "${candidates[@]}"; do
        [[ $candidate == *..* || $candidate == */./* ]] && normalize "$candidate" &&
            candidate=$normal
        if [[ -n ${tracked[$candidate]:-} ]]; then
            target=$candidate
            return
        fi
    done
    target=
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
status=0
include_line='^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]*)[">]'
{
    for file in "${files[@]}"; do
        echo "$file $file"
    done
    while IFS= read -r line; do
        [[ $line =~ $include_line ]] || continue
        file=${BASH_REMATCH[1]} bracket=${BASH_REMATCH[2]} name=${BASH_REMATCH[3]}
        if [[ $bracket == '<' ]]; then
            platform_of "$name"
            if ! platform_allowed "$platform" "$file"; then
                echo "$file includes <$name>: $platform headers belong to $home only" >&2
                status=1
            fi
            continue
        fi
        resolve "$file" "$name"
        if [[ -z $target ]]; then
            echo "$file includes \"$name\", which is in no folder it may include from" >&2
            status=1
            continue
        fi
        echo "$file $target"
        part_of "$file" && from=$part
        part_of "$target" && to=$part
        if ! allowed "$from" "$to" "$file"; then
            echo "$file includes $target: $from may not include $to" >&2
            status=1
        fi
    done < <(grep -H '^[[:space:]]*#[[:space:]]*include' "${files[@]}")
} 2>&1 >"$edges"
if ! loops=$(tsort "$edges" 2>&1 >/dev/null); then
    echo "the includes go round in a circle:"
    echo "$loops"
    status=1
fi
[[ $status -eq 0 ]] && echo "include graph: ${#files[@]} files, no circle, every part includes only" \
    "what lies below it, every platform's headers only where they belong"
exit $status
