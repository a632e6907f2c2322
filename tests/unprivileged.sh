#!/bin/sh
# unprivileged.sh PROGRAM [ARGUMENT...]
#
# Runs a test program as a user without privileges, where the rights of files count: run by
# root, a copy of the program, with the pictures and sounds of the current folder, goes into a
# folder of its own that the user "nobody" can reach (the build may lie where only root can),
# and runs there through setpriv as that user, with a home, a cache and a runtime folder of its
# own.
# Run by anyone else, the program runs as it is. Exits with the program's status.
set -eu

if [ "$(id -u)" != 0 ]; then
    exec "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$1" "$work/"
program=$work/$(basename "$1")
shift
for file in *.jpg *.wav; do
    [ -f "$file" ] && cp "$file" "$work/"
done
mkdir -m 700 "$work/home" "$work/runtime"
chown nobody:nogroup "$work/home" "$work/runtime"

# A file of sanitizer suppressions is copied too, for the user to read.
suppressions=$(echo "${LSAN_OPTIONS:-}" | tr ':' '\n' | sed -n 's/^suppressions=//p')
if [ -n "$suppressions" ]; then
    cp "$suppressions" "$work/lsan.supp"
    LSAN_OPTIONS=$(echo "$LSAN_OPTIONS" | tr ':' '\n' | sed "s|^suppressions=.*|suppressions=$work/lsan.supp|" | paste -sd:)
    export LSAN_OPTIONS
fi

cd "$work"
status=0
HOME=$work/home XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/home XDG_CACHE_HOME=$work/home/.cache \
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$program" "$@" || status=$?
exit $status
