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
# A library is each folder of src/ with an include/ folder (src/kit, src/hosts/common, ...).
# From outside its folder it is included only through its include/ folder ("kit/kit.h"), never
# by a path from the including file ("../kit/drawing.h"), and its public headers include none
# of its private ones, which its users could not find.
#
# The platform's headers belong to the few files that speak to that platform:
#   SDL (SDL.h, SDL_*.h, SDL2/)        src/hosts/sdl; bench/, whose floors are bare SDL programs
#   Emscripten (emscripten.h, .../)    src/hosts/web; src/shell/web_main.cpp, the page's entry
#   X11 and xcb (X11/, xcb/)           src/hosts/sdl; the X tests: tests/e2e and bench/
#   GL and EGL (GL/, GLES*/, EGL/,     src/hosts/sdl, the desktop window
#     KHR/)
#   Wayland (wayland-*.h, xdg-*.h,     src/hosts/sdl; tests/wayland, whose virtual pointer is a
#     *-protocol.h)                    bare Wayland client
#   libpng (png.h, pngconf.h,          the PNG writers src/hosts/common/frame_png.cpp and
#     pnglibconf.h)                    tools/argb_png.cpp, tests/hosts/frame_png_test.cpp,
#                                      which reads the frames back with libpng, and the PNG
#                                      reader src/import/png_image_reader.cpp
#   zlib (zlib.h, zconf.h)             the exported PNG's compression src/export/zlib_stream.cpp,
#                                      and tests/export/png_file_test.cpp, which reads its rows
# Either bracket counts: a quoted platform header, such as a Wayland protocol's header made at
# build time, is held to the same places. An include whose header a macro names ("#include H")
# would hide any of them, so it is allowed only where every platform's headers are, and a macro
# defined with a platform header's name only where that platform's are.
# Prints every break of a rule, naming the file, and exits 1 when there is one.
# Usage: tools/check_include_graph.sh [TREE]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.c' 'src/*.h' 'tests/*.cpp' 'tests/*.c' \
    'tests/*.h' 'tools/*.cpp' 'tools/*.c' 'tools/*.h' 'bench/*.cpp' 'bench/*.c' 'bench/*.h')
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

# The library a file of src/ lies in: the folder of src/ (or of src/hosts/) that holds an
# include/ folder, or nothing.
library_of() { # file; sets library
    case $1 in
    src/hosts/*/*) library=${1#src/hosts/} library=src/hosts/${library%%/*} ;;
    src/*/*) library=${1#src/} library=src/${library%%/*} ;;
    *) library= ;;
    esac
    [[ -n $library && -n ${include_folders[$library/include]:-} ]] || library=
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

# The platform whose header an include names, or nothing for the C and C++ libraries' and the
# system's, and the files its headers belong to, as the message says it.
platforms=(SDL Emscripten 'X11 and xcb' 'GL and EGL' Wayland libpng zlib)
platform_of() { # header; sets platform and home
    case $1 in
    SDL.h | SDL_*.h | SDL2/*) platform=SDL home="src/hosts/sdl and bench/" ;;
    emscripten.h | emscripten/*)
        platform=Emscripten home="src/hosts/web and src/shell/web_main.cpp"
        ;;
    X11/* | xcb/*) platform='X11 and xcb' home="src/hosts/sdl, tests/e2e and bench/" ;;
    GL/* | GLES*/* | EGL/* | KHR/*) platform='GL and EGL' home="src/hosts/sdl" ;;
    wayland-*.h | xdg-*.h | *-protocol.h)
        platform=Wayland home="src/hosts/sdl and tests/wayland"
        ;;
    png.h | pngconf.h | pnglibconf.h) platform=libpng home="the PNG writers, their test and the PNG reader" ;;
    zlib.h | zconf.h) platform=zlib home="the exported PNG's compression and its test" ;;
    *) platform='' home='' ;;
    esac
}

platform_allowed() { # platform file
    case $1 in
    SDL) [[ $2 == src/hosts/sdl/* || $2 == bench/* ]] ;;
    Emscripten) [[ $2 == src/hosts/web/* || $2 == src/shell/web_main.cpp ]] ;;
    'X11 and xcb') [[ $2 == src/hosts/sdl/* || $2 == tests/e2e/* || $2 == bench/* ]] ;;
    'GL and EGL') [[ $2 == src/hosts/sdl/* ]] ;;
    Wayland) [[ $2 == src/hosts/sdl/* || $2 == tests/wayland/* ]] ;;
    libpng)
        [[ $2 == src/hosts/common/frame_png.cpp || $2 == tools/argb_png.cpp ||
            $2 == tests/hosts/frame_png_test.cpp || $2 == src/import/png_image_reader.cpp ]]
        ;;
    zlib) [[ $2 == src/export/zlib_stream.cpp || $2 == tests/export/png_file_test.cpp ]] ;;
    *) return 0 ;;
    esac
}

every_platform_allowed() { # file
    local each
    for each in "${platforms[@]}"; do
        platform_allowed "$each" "$1" || return 1
    done
}

# A path with its "." and ".." steps taken.
normalize() { # path; sets normal
    local step IFS=/
    local -a steps kept=()
    read -ra steps <<<"$1"
    for step in "${steps[@]}"; do
        case $step in
        . | '') ;;
        ..) ((${#kept[@]})) && unset 'kept[-1]' ;;
        *) kept+=("$step") ;;
        esac
    done
    normal="${kept[*]}"
}

# Where a quoted include leads, and how it was found: beside the including file, in a library's
# include folder, or in another folder of the tree.
resolve() { # including-file included-name; sets target (empty when found nowhere) and found_by
    local candidate index=0
    local -a candidates=("${1%/*}/$2" "${roots[@]/%//$2}")
    [[ $1 == src/* ]] || candidates+=("${all_folders[@]/%//$2}")
    for candidate in "${candidates[@]}"; do
        [[ $candidate == *..* || $candidate == */./* ]] && normalize "$candidate" &&
            candidate=$normal
        if [[ -n ${tracked[$candidate]:-} ]]; then
            target=$candidate
            if ((index == 0)); then
                found_by=beside
            elif ((index <= ${#roots[@]})); then
                found_by=include
            else
                found_by=folder
            fi
            return
        fi
        ((++index))
    done
    target=
}

# A file that includes from a library reaches it through the library's include folder.
check_library() { # file included-name target
    local file=$1 name=$2 target=$3 library public
    library_of "$target"
    [[ -n $library ]] || return 0
    public=$library/include/
    if [[ $file != "$library"/* && $found_by == beside ]]; then
        if [[ $target == "$public"* ]]; then
            echo "$file includes \"$name\": other parts reach $library only through its include" \
                "folder, as \"${target#"$public"}\"" >&2
        else
            echo "$file includes \"$name\": $target is private to $library, which other parts" \
                "reach only through its include folder" >&2
        fi
        status=1
    elif [[ $file == "$public"* && $target != "$public"* ]]; then
        echo "$file includes $target: a public header of $library includes none of its" \
            "private ones" >&2
        status=1
    fi
}

# Reports a platform's header where it does not belong; true when name is a platform's header.
check_platform() { # file name as written
    platform_of "$2"
    [[ -n $platform ]] || return 1
    if ! platform_allowed "$platform" "$1"; then
        echo "$1 includes $3: $platform headers belong to $home only" >&2
        status=1
    fi
}

# Reports a macro defined with the name of a platform's header where it does not belong.
check_define() { # file macro definition
    local rest=$3
    while [[ $rest =~ $header_word ]]; do
        rest=${rest#*"${BASH_REMATCH[0]}"}
        platform_of "${BASH_REMATCH[0]}"
        if [[ -n $platform ]] && ! platform_allowed "$platform" "$1"; then
            echo "$1 defines $2 with ${BASH_REMATCH[0]}: $platform headers belong to $home" \
                "only" >&2
            status=1
        fi
    done
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
status=0
include_line='^([^:]*):[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*(.*)$'
define_line='^([^:]*):[[:space:]]*#[[:space:]]*define[[:space:]]+([A-Za-z0-9_]+)(.*)$'
header_word='[A-Za-z0-9_][A-Za-z0-9_./+-]*\.h'
angle_name='^<([^>]*)>'
quoted_name='^"([^"]*)"'
{
    for file in "${files[@]}"; do
        echo "$file $file"
    done
    while IFS= read -r line; do
        if [[ ! $line =~ $include_line ]]; then
            [[ $line =~ $define_line ]] && check_define "${BASH_REMATCH[@]:1}"
            continue
        fi
        file=${BASH_REMATCH[1]} argument=${BASH_REMATCH[3]}
        if [[ $argument =~ $angle_name ]]; then
            check_platform "$file" "${BASH_REMATCH[1]}" "<${BASH_REMATCH[1]}>" || true
            continue
        fi
        if [[ ! $argument =~ $quoted_name ]]; then
            if ! every_platform_allowed "$file"; then
                echo "$file includes ${argument%%[[:space:]]*}, a header named by a macro, which" \
                    "could be any platform's" >&2
                status=1
            fi
            continue
        fi
        name=${BASH_REMATCH[1]}
        resolve "$file" "$name"
        if [[ -z $target ]]; then
            normalize "$name"
            check_platform "$file" "$normal" "\"$name\"" && continue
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
        # Only a path with a folder in it, or a public header, can break the library rule.
        if [[ ($found_by == beside && $name == */*) || $file == src/*/include/* ]]; then
            check_library "$file" "$name" "$target"
        fi
    done < <(grep -HE '^[[:space:]]*#[[:space:]]*(include|define[[:space:]])' "${files[@]}")
} 2>&1 >"$edges"
if ! loops=$(tsort "$edges" 2>&1 >/dev/null); then
    echo "the includes go round in a circle:"
    echo "$loops"
    status=1
fi
[[ $status -eq 0 ]] && echo "include graph: ${#files[@]} files, no circle, every part includes only" \
    "what lies below it and each library through its include folder, every platform's headers" \
    "only where they belong"
exit $status
