#!/usr/bin/env bash
# Checks the tree's include graph: no file includes itself through others (no circle, found with
# tsort), and each part of src/ includes only the parts below it:
#   machine          the devices and the service layer: nothing else
#   kit              machine
#   hosts/common     machine
#   hosts/<name>     hosts/common, kit, machine
#   model            nothing else
#   export, import   model
#   screen           model, kit
#   shell            model, export, import, screen, kit; its two program entries also hosts/<name>
# Quoted includes are found beside the including file, then in each library's include folder,
# then from the tree's root. Prints every break of a rule and exits 1 when there is one.
# Usage: tools/check_include_graph.sh [TREE]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' \
    'tools/*.h' 'bench/*.cpp')
mapfile -t roots < <(ls -d src/*/include src/hosts/*/include 2>/dev/null)

# The part of src/ a file belongs to, or nothing for tests, tools and the benchmark.
part_of() {
    case $1 in
    src/hosts/*) local rest=${1#src/hosts/}; echo "hosts/${rest%%/*}" ;;
    src/*) local rest=${1#src/}; echo "${rest%%/*}" ;;
    esac
}

allowed() { # from to file
    local from=$1 to=$2 file=$3
    [[ -z $from || -z $to || $from == "$to" ]] && return 0
    case $from in
    kit | hosts/common) [[ $to == machine ]] ;;
    hosts/*) [[ $to == hosts/common || $to == kit || $to == machine ]] ;;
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

resolve() { # including-file included-name
    local candidate
    for candidate in "$(dirname "$1")/$2" "${roots[@]/%//$2}" "$2"; do
        if [[ -f $candidate ]]; then
            realpath --relative-to=. "$candidate"
            return
        fi
    done
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
status=0
for file in "${files[@]}"; do
    echo "$file $file" >>"$edges"
    while IFS= read -r name; do
        target=$(resolve "$file" "$name")
        [[ -n $target ]] || continue
        echo "$file $target" >>"$edges"
        if ! allowed "$(part_of "$file")" "$(part_of "$target")" "$file"; then
            echo "$file includes $target: $(part_of "$file") may not include $(part_of "$target")"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done
if ! loops=$(tsort "$edges" 2>&1 >/dev/null); then
    echo "the includes go round in a circle:"
    echo "$loops"
    status=1
fi
[[ $status -eq 0 ]] && echo "include graph: ${#files[@]} files, no circle, every part includes only what lies below it"
exit $status
