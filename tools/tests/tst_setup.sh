#!/usr/bin/env bash
# The install of ./play and ./check on a desktop: it waits for another package manager, naming it,
# and where it cannot install it says what is missing and how to install it. Neither case touches
# the machine's package manager: the lock is a file of the test's own, and the install without
# root runs as nobody.
set -euo pipefail
source "$(dirname "$0")/../setup.sh"
setup_script=$(cd "$(dirname "$0")/.." && pwd)/setup.sh

work=$(mktemp -d)
holder=
holders=()
waiter_pid=
finish() {
    for pid in "${holders[@]}" $waiter_pid; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

expect_line() { # what, expected, actual
    [ "$3" == "$2" ] || fail "$1: expected \"$2\", got \"$3\""
}

# Starts a process that holds a lock on the file as apt and dpkg take theirs, with fcntl (the
# struct flock of 64-bit Linux), until it is ended; holder is its process id once it holds the lock.
start_holding() {
    rm -f "$work/ready"
    mkfifo "$work/ready"
    perl -MFcntl -e '
        open(my $file, ">>", $ARGV[0]) or die "$ARGV[0]: $!";
        fcntl($file, F_SETLK, pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0)) or die "lock: $!";
        $| = 1;
        print "$$\n";
        sleep;' "$1" >"$work/ready" &
    holders+=($!)
    read -r -t 60 holder <"$work/ready" || fail "no lock on $1"
}

end_holding() {
    kill "$1"
    wait "$1" || true
    local kept=() pid
    for pid in "${holders[@]}"; do
        [ "$pid" == "$1" ] || kept+=("$pid")
    done
    holders=("${kept[@]}")
}

# While other processes hold the package manager's locks, the wait names the one it waits for,
# again when that changes, and goes on once every lock is free; with the locks free it returns at
# once, silent.
the_wait_names_whom_it_waits_for_and_ends_when_every_lock_is_free() {
    : >"$work/lists-lock"
    : >"$work/frontend-lock"
    package_manager_locks=("$work/lists-lock" "$work/frontend-lock")
    local said
    said=$(wait_for_package_manager)
    expect_line "the wait with the locks free" "" "$said"

    start_holding "$work/lists-lock"
    local first=$holder
    mkfifo "$work/said"
    { wait_for_package_manager && (package_manager_holder || echo "frei"); } >"$work/said" &
    waiter_pid=$!
    local messages line
    exec {messages}<"$work/said"
    read -r -t 60 line <&"$messages" || fail "the wait said nothing while a lock was held"
    expect_line "the wait" \
        "Warte, bis die Paketverwaltung frei ist (gesperrt von Prozess $first, perl) ..." "$line"
    # The second lock is taken before the first is given up: the wait never sees both free.
    start_holding "$work/frontend-lock"
    local second=$holder
    end_holding "$first"
    read -r -t 60 line <&"$messages" || fail "the wait said nothing of the second lock"
    expect_line "the wait for the second lock" \
        "Warte, bis die Paketverwaltung frei ist (gesperrt von Prozess $second, perl) ..." "$line"
    end_holding "$second"
    read -r -t 60 line <&"$messages" || fail "the wait did not end once the locks were free"
    expect_line "after the wait" "frei" "$line"
    wait "$waiter_pid"
    waiter_pid=
    exec {messages}<&-
}

# Without root and without sudo nothing can be installed: the install names the missing packages
# and the command that installs them as root, and fails.
without_root_or_sudo_the_missing_packages_are_named_with_the_command_that_installs_them() {
    # Only what the install needs before it would call sudo: no sudo on the path.
    mkdir "$work/bin"
    local tool
    for tool in dpkg-query grep id; do
        ln -s "$(command -v "$tool")" "$work/bin/$tool"
    done
    cp "$setup_script" "$work/setup.sh"
    chmod -R a+rX "$work"
    local install=(env -i "PATH=$work/bin" "$BASH" -c '
        [ "$(id -u)" -ne 0 ] || exit 99
        source "$1"
        install_missing_packages bash rennspiele-fehlt-eins rennspiele-fehlt-zwei
        echo "Status $?"' _ "$work/setup.sh")
    if [ "$(id -u)" -eq 0 ]; then
        install=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${install[@]}")
    fi
    local output
    output=$("${install[@]}" 2>&1) || fail "the install could not be run: $output"
    expect_line "without root and sudo" \
        "Es fehlen diese Pakete: rennspiele-fehlt-eins rennspiele-fehlt-zwei
Ohne root-Rechte und ohne sudo lassen sie sich von hier aus nicht installieren. Als root:
    apt-get update && apt-get install --no-install-recommends rennspiele-fehlt-eins rennspiele-fehlt-zwei
Status 1" "$output"
}

the_wait_names_whom_it_waits_for_and_ends_when_every_lock_is_free
without_root_or_sudo_the_missing_packages_are_named_with_the_command_that_installs_them
echo "PASS"
