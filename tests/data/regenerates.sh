#!/bin/sh
# The pictures, icons and sounds in data/ are what the generator makes: nobody changed the
# one without the other. Pictures are compared by their pixels, within what another JPEG or
# PNG library may change; sounds byte for byte.
#   regenerates.sh GENERATOR DATA
set -eu
generator=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/made"
"$generator" "$work/made" >/dev/null

generated() {
    (cd "$1" && find . -type f \( -name '*.jpg' -o -name '*.png' -o -name '*.wav' \) | sed 's|^\./||' | sort)
}
generated "$work/made" >"$work/made.list"
generated "$data" >"$work/kept.list"
[ -s "$work/made.list" ] || { echo "the generator made nothing" >&2; exit 1; }

remedy="(cmake --build build --target regenerate-data)"
status=0
while read -r file; do
    if [ ! -f "$data/$file" ]; then
        echo "data/$file is missing $remedy" >&2
        status=1
    elif ! "$generator" compare "$work/made/$file" "$data/$file"; then
        echo "data/$file is not what the generator makes $remedy" >&2
        status=1
    fi
done <"$work/made.list"
comm -13 "$work/made.list" "$work/kept.list" >"$work/stale.list"
while read -r file; do
    echo "data/$file is not made by the generator any more: remove it" >&2
    status=1
done <"$work/stale.list"
exit $status
