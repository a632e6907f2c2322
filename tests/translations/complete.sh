#!/bin/sh
# complete.sh LUPDATE TS SOURCE...
#
# The English translation is complete: lupdate, run over the program's sources on a copy of
# the translation file TS (which stays as it is), finds no text without its English and none
# whose English is unfinished or empty. Each one missing is named with its context, and so is
# every warning of lupdate (a text it cannot place). The fix: `cmake --build build --target
# update_translations`, then the English of each text marked unfinished in TS.
set -eu
lupdate=$1
ts=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$ts" "$work/copy.ts"
"$lupdate" -source-language hu -target-language en -locations none -no-obsolete -silent "$@" \
    -ts "$work/copy.ts" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
failed=0
if grep -i 'warning' "$work/log" >&2; then
    failed=1
fi

# A message is its context's name, its source (maybe over several lines), then its
# translation: unfinished, empty, or with an empty plural form, it is missing.
awk '
    /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); context = $0 }
    /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
    /<translation/ && (/type="unfinished"/ || /<translation><\/translation>/ || /<translation\/>/) {
        print "no English for \"" source "\" (" context ")"; missing = 1
    }
    /<numerusform><\/numerusform>/ || /<numerusform\/>/ { print "a plural form missing for \"" source "\" (" context ")"; missing = 1 }
    END { exit missing }
' "$work/copy.ts" >&2 || failed=1

[ "$failed" = 0 ] && echo "PASS: every text of the program has its English"
exit "$failed"
