#!/bin/sh
# small-disk.sh COMMAND [ARGUMENT...]
#
# Runs the command with small file systems of its own, mounted in a mount namespace of its
# own, so that they go with it whatever happens:
#   MIRVEL_SMALL_DISK      a tmpfs of 1 MiB, for the command to fill; its top folder is
#                          sticky, as /tmp is, and holds "shared", a file of the namespace's
#                          root that anyone may write
#   MIRVEL_READ_ONLY_DISK  a tmpfs mounted read-only, holding the file "old" (the text "old")
# Root makes the namespace with unshare -m. Anyone else makes a user namespace with it
# (unshare -rm), in which he may mount, and the command then runs as his own user again, so
# that the rights of files count for it as they do outside.
#
# Where no such namespace can be made, the command is not run: exit status 77 (skipped), or 1
# under CI=true, where a test that cannot run is a failure. Otherwise the command's status.
set -eu

if [ "${MIRVEL_SMALL_DISK_INSIDE:-}" != 1 ]; then
    if [ "$(id -u)" = 0 ]; then
        namespace="unshare -m"
    else
        namespace="unshare -rm"
        MIRVEL_OUTER_IDS="$(id -u) $(id -g)"
        export MIRVEL_OUTER_IDS
    fi
    if ! $namespace sh -c 'd=$(mktemp -d) && mount -t tmpfs none "$d" && umount "$d" && rmdir "$d"' 2>/dev/null; then
        echo "small-disk.sh: no mount namespace with a tmpfs can be made here ($namespace)" >&2
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
    MIRVEL_SMALL_DISK_INSIDE=1 exec $namespace sh "$0" "$@"
fi

# Inside the namespace, as its root.
unset MIRVEL_SMALL_DISK_INSIDE
disk=$(mktemp -d)
mount -t tmpfs -o size=1m,mode=1777 mirvel-small-disk "$disk"
printf 'shared\n' >"$disk/shared"
chmod 666 "$disk/shared"
mkdir "$disk/read-only"
mount -t tmpfs -o size=64k,mode=0777 mirvel-read-only "$disk/read-only"
printf 'old\n' >"$disk/read-only/old"
chmod 666 "$disk/read-only/old"
# Read-only as a mount (the flag a user namespace may set), which the system tells as EROFS.
mount -o remount,bind,ro "$disk/read-only"
export MIRVEL_SMALL_DISK="$disk" MIRVEL_READ_ONLY_DISK="$disk/read-only"

status=0
if [ -n "${MIRVEL_OUTER_IDS:-}" ]; then
    # Back to the user who started it (the files of the tmpfs are his).
    set -- unshare --map-user="${MIRVEL_OUTER_IDS% *}" --map-group="${MIRVEL_OUTER_IDS#* }" "$@"
    unset MIRVEL_OUTER_IDS
fi
"$@" || status=$?
umount "$disk/read-only" "$disk" 2>/dev/null || true
rmdir "$disk" 2>/dev/null || true
exit $status
