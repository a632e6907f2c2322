#!/bin/sh
# The files in data/ are exactly what the generator makes: nobody changed the one without
# the other.
#   regenerates.sh GENERATOR DATA
set -eu
generator=$1
data=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$generator" "$out" >/dev/null
status=0
for file in mirvel.jpg mirvel@2x.jpg mirvel@3x.jpg blue.jpg yellow.jpg red.jpg green.jpg pop.wav cling.wav; do
    if ! cmp -s "$out/$file" "$data/$file"; then
        echo "data/$file is not what the generator makes (cmake --build build --target regenerate-data)" >&2
        status=1
    fi
done
exit $status
