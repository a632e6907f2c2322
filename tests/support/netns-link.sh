# Two network namespaces of a test's own, joined by a slow and lossy link, for the network
# game's end-to-end tests. Sourced; provides
#
#   link_up DELAY LOSS  makes them: link_host and link_guest (the namespaces' names), their
#                       addresses link_host_address and link_guest_address; every packet
#                       between them is delayed by DELAY ms each way, LOSS % of them lost.
#                       Returns 1, saying why on standard error, where namespaces cannot be
#                       made (no root, no ip, no vde_switch or wirefilter).
#   link_down           ends the link's processes and removes the namespaces.
#
# The kernel here has no netem, so the delay and the loss are wirefilter's (Debian's
# vde-wirefilter) between two tap devices, one on vde_switch's hub:
#
#   link_host: eth0 ── veth ── bridge ── tap A ── vde_switch ── wirefilter ── tap B ── bridge ── veth ── eth0: link_guest
#                      └──────────────── the wire's own namespace ──────────────────┘
#
# The addresses are of the benchmarking range (198.18.0.0/15), inside the namespaces alone:
# nothing leaves them.

link_host="" link_guest="" link_wire="" link_folder="" link_pids=""
link_host_address=198.18.0.1
link_guest_address=198.18.0.2

link_up() {
    if [ "$(id -u)" != 0 ]; then
        echo "SKIP: network namespaces need root here" >&2
        return 1
    fi
    for tool in ip vde_switch wirefilter; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: no $tool (packages iproute2, vde-switch, vde-wirefilter)" >&2
            return 1
        fi
    done
    link_folder=$(mktemp -d)
    link_wire=mirvel-wire-$$ link_host=mirvel-host-$$ link_guest=mirvel-guest-$$
    for namespace in $link_wire $link_host $link_guest; do
        if ! ip netns add "$namespace" 2>"$link_folder/netns.log"; then
            echo "SKIP: a network namespace cannot be made: $(cat "$link_folder/netns.log")" >&2
            link_down
            return 1
        fi
    done
    for side in a b; do
        namespace=$link_host
        [ $side = a ] || namespace=$link_guest
        ip -n $link_wire tuntap add tap$side mode tap
        ip -n $link_wire link add br$side type bridge
        ip -n $link_wire link add veth$side type veth peer name eth0 netns "$namespace"
        ip -n $link_wire link set tap$side master br$side
        ip -n $link_wire link set veth$side master br$side
        for device in tap$side br$side veth$side; do
            ip -n $link_wire link set $device up
        done
        ip -n "$namespace" link set lo up
        ip -n "$namespace" link set eth0 up
    done
    ip -n $link_host addr add $link_host_address/24 dev eth0
    ip -n $link_guest addr add $link_guest_address/24 dev eth0
    ip netns exec $link_wire vde_switch --daemon --hub --tap tapa --sock "$link_folder/switch" \
        --pidfile "$link_folder/switch.pid" </dev/null >"$link_folder/switch.log" 2>&1
    for _ in $(seq 100); do
        [ -s "$link_folder/switch.pid" ] && break
        sleep 0.02
    done
    link_pids=$(cat "$link_folder/switch.pid" 2>/dev/null || true)
    # wirefilter reads its commands from standard input and ends with it: a pipe that stays
    # open. Its own session, ended as one.
    ip netns exec $link_wire setsid -f sh -c "echo \$\$ >'$link_folder/filter.pid'; sleep infinity |
        wirefilter -v '$link_folder/switch:tap://tapb' -d $1 -l $2 >'$link_folder/filter.log' 2>&1"
    for _ in $(seq 100); do
        [ -s "$link_folder/filter.pid" ] && break
        sleep 0.02
    done
    link_pids="$link_pids -$(cat "$link_folder/filter.pid")"
    # Until the two ends have seen each other (ARP), the first packets wait.
    sleep 0.5
    return 0
}

link_down() {
    for pid in $link_pids; do
        kill -- "$pid" 2>/dev/null || true
    done
    link_pids=""
    for namespace in $link_wire $link_host $link_guest; do
        ip netns del "$namespace" 2>/dev/null || true
    done
    link_wire="" link_host="" link_guest=""
    [ -z "$link_folder" ] || rm -rf "$link_folder"
    link_folder=""
}
