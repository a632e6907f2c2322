#!/bin/sh
# soak.sh MATCH SECONDS PROCESSES
#
# The soak of self-play games (mirvel-match --soak) in PROCESSES processes at once, one for each
# core, each for SECONDS and from seeds of its own. Prints what each played and the games in
# all; fails when one of them finds a ball lost or made (or a sanitizer stops it), or when
# fewer games were played in all than 1,000 for every 600 s (the default length): a shorter
# soak asks for as many games a second, not for the games of a whole one.
set -eu
match=$1
seconds=$2
processes=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

pids=""
for p in $(seq "$processes"); do
    "$match" --soak "$seconds" --seed $((p * 1000000)) >"$out/$p" 2>&1 &
    pids="$pids $!"
done
status=0
for pid in $pids; do
    wait "$pid" || status=1
done
cat "$out"/*
games=$(sed -n 's/^soak: \([0-9]*\) games.*/\1/p' "$out"/* | awk '{ games += $1 } END { print games + 0 }')
echo "soak: $games games in all, $processes processes of $seconds s"
[ "$status" = 0 ] || exit 1
least=$((seconds * 1000 / 600))
if [ "$games" -lt "$least" ]; then
    echo "soak: fewer than $least games" >&2
    exit 1
fi
