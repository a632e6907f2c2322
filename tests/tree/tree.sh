#!/bin/sh
# tree.sh CASE SOURCE
#
# Checks of the source tree itself, each first tried on a small tree made to break it, so that
# a check that could not fail would fail here:
#   case-clash      no two paths differ only by case (on a case-insensitive file system, as on
#                   macOS or Windows, one would overwrite the other); folders count too
#   include-cycles  no unit of table/, game/, net/ or shell/ (a header with its source file)
#                   includes, through others or directly, a unit that includes it back; and no
#                   two units share a name, which the includes by bare name could not tell apart
#   main-header     the main window's header, shell/window/Main.h, is included only by the
#                   window's own files (Main.cpp, GameActions.cpp, NetworkActions.cpp,
#                   ViewActions.cpp) and by the program's start, which makes the window
set -eu

case=$1
source=$(realpath "$2")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The tracked files of the tree, one path a line; every file but the build trees when the tree
# is not a git checkout (an unpacked source archive).
tracked_paths() {
    if command -v git >/dev/null 2>&1 && git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$1" ls-files
    else
        (cd "$1" && find . \( -name '.git' -o -name 'build*' \) -prune -o -type f -print | sed 's|^\./||')
    fi
}

# Reads paths, one a line; prints every group of paths (files or the folders on their way)
# that differ only by case, one group a line.
case_clashes() {
    awk '{
        path = $0
        while (path != "") {
            seen[path] = 1
            if (index(path, "/") == 0) break
            sub(/\/[^\/]*$/, "", path)
        }
    }
    END {
        for (path in seen) {
            key = tolower(path)
            group[key] = (key in group) ? group[key] " " path : path
            count[key]++
        }
        for (key in group)
            if (count[key] > 1)
                print group[key]
    }'
}

# The units of the C++ files under the given folders of the tree (a unit is a path without
# its extension) and what each includes by name, as "UNIT INCLUDED-UNIT" lines; a unit whose
# name two units share is printed as "SHARED NAME".
include_edges() {
    root=$1
    shift
    folders=""
    for folder in "$@"; do
        [ -d "$root/$folder" ] && folders="$folders $folder"
    done
    # shellcheck disable=SC2086  # the folders are split into words on purpose
    (cd "$root" && find $folders \( -name '*.h' -o -name '*.cpp' \) -print) | sort | awk -v root="$root" '
    {
        file = $0
        unit = file
        sub(/\.(h|cpp)$/, "", unit)
        name = unit
        sub(/^.*\//, "", name)
        if (!(unit in units)) {
            units[unit] = 1
            if (name in byName && byName[name] != unit)
                print "SHARED " name
            byName[name] = unit
        }
        files[file] = unit
    }
    END {
        for (file in files) {
            while ((getline line < (root "/" file)) > 0)
                if (match(line, /^#include "[^"]*\.h"/)) {
                    included = substr(line, RSTART + 10, RLENGTH - 13)
                    if ((included in byName) && byName[included] != files[file])
                        print files[file], byName[included]
                }
            close(root "/" file)
        }
    }'
}

# Reads "UNIT INCLUDED-UNIT" lines; prints each cycle found, its units joined by " -> ".
include_cycles() {
    awk '
    $1 == "SHARED" { print "the name " $2 " is shared by two units"; next }
    { edges[$1] = edges[$1] " " $2; nodes[$1] = 1; nodes[$2] = 1 }
    # A depth-first walk: the units on the way from where it began are on the stack (state 1);
    # an include of one of them closes a cycle, which runs from it to the top of the stack.
    function visit(node,    n, i, j, next_, cycle) {
        state[node] = 1
        stack[++depth] = node
        n = split(edges[node], next_, " ")
        for (i = 1; i <= n; ++i) {
            if (state[next_[i]] == 1) {
                for (j = depth; stack[j] != next_[i]; --j) {
                }
                cycle = stack[j]
                for (++j; j <= depth; ++j)
                    cycle = cycle " -> " stack[j]
                print cycle " -> " next_[i]
            } else if (state[next_[i]] == 0) {
                visit(next_[i])
            }
        }
        --depth
        state[node] = 2
    }
    END {
        for (node in nodes)
            if (state[node] == 0)
                visit(node)
    }'
}

case $case in
case-clash)
    broken=$(printf 'shell/Main.cpp\nshell/main.cpp\nData/x.jpg\ndata/y.jpg\nREADME.md\n' | case_clashes)
    echo "$broken" | grep -q 'Main.cpp' || fail "the check misses two files that differ only by case"
    echo "$broken" | grep -qi 'data' || fail "the check misses two folders that differ only by case"
    clashes=$(tracked_paths "$source" | case_clashes)
    [ -z "$clashes" ] || fail "paths that differ only by case: $clashes"
    echo "$(tracked_paths "$source" | wc -l) paths, none differ only by case"
    ;;
include-cycles)
    broken=$(mktemp -d)
    trap 'rm -rf "$broken"' EXIT
    mkdir -p "$broken/shell/a" "$broken/shell/b" "$broken/table"
    printf '#include "Two.h"\n' >"$broken/shell/a/One.h"
    printf '#include "Three.h"\n' >"$broken/shell/b/Two.cpp"
    printf '#include "One.h"\n' >"$broken/shell/Three.cpp"
    printf '#include "Two.h"\n' >"$broken/shell/Four.h"
    # In the table: a header whose own source file includes a header that includes it.
    printf '#include "Field.h"\n' >"$broken/table/Board.h"
    printf '#include "Board.h"\n' >"$broken/table/Field.cpp"
    printf '#include "Board.h"\n' >"$broken/table/Game.h"
    found=$(include_edges "$broken" table game shell | include_cycles)
    echo "$found" | grep -q 'One' || fail "the check misses a cycle of three units"
    echo "$found" | grep -q 'Four' && fail "the check takes a unit that only includes for a cycle"
    echo "$found" | grep -q 'table/Board' || fail "the check misses a cycle in table/"
    echo "$found" | grep -q 'table/Game' && fail "the check takes a unit of table/ that only includes for a cycle"
    printf '\n' >"$broken/shell/b/One.cpp"
    include_edges "$broken" table game shell | include_cycles | grep -q 'shared' || fail "the check misses a shared name"
    cycles=$(include_edges "$source" table game net shell | include_cycles)
    [ -z "$cycles" ] || fail "units that include one another in a circle: $cycles"
    echo "$(include_edges "$source" table game net shell | wc -l) includes between units, none in a circle"
    ;;
main-header)
    includers=$(cd "$source" && grep -rl --include='*.h' --include='*.cpp' '^#include "Main.h"' shell game | sort)
    allowed=$(printf 'shell/app/Start.cpp\nshell/window/GameActions.cpp\nshell/window/Main.cpp\nshell/window/NetworkActions.cpp\nshell/window/ViewActions.cpp\n')
    [ "$includers" = "$allowed" ] || fail "Main.h is included by: $(echo $includers)"
    echo "Main.h is included by the window's own files and the program's start alone"
    ;;
*)
    fail "no such case: $case"
    ;;
esac
