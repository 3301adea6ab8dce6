#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and checks that every game of the build (its
# games.txt) lands there as desktops expect it: the program, a valid launcher entry and metainfo,
# every icon at its size, and its manual page in section 6. Given a PREFIX, it checks what is
# installed there instead, as the system's packages put it below /usr.
#
#   validate_install.sh BUILD_DIR MAKE_ICONS BINDIR DATADIR MANDIR [PREFIX]
#
# BINDIR, DATADIR and MANDIR are the install directories relative to the prefix (GNUInstallDirs).
set -euo pipefail

if [ $# -ne 5 ] && [ $# -ne 6 ]; then
    echo "usage: $0 BUILD_DIR MAKE_ICONS BINDIR DATADIR MANDIR [PREFIX]" >&2
    exit 2
fi
build_dir=$1
make_icons=$2
bindir=$3
datadir=$4
mandir=$5
prefix=${6:-}

failures=0
fail() {
    echo "error: $*" >&2
    failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null ||
        { echo "error: $tool is missing (Debian packages desktop-file-utils, appstream)" >&2; exit 1; }
done
for dir in "$bindir" "$datadir" "$mandir"; do
    case $dir in
    /*) echo "error: BINDIR, DATADIR and MANDIR must be relative to the prefix: $dir" >&2; exit 1 ;;
    esac
done

if [ -z "$prefix" ]; then
    prefix=$(mktemp -d "${TMPDIR:-/tmp}/desktop-install.XXXXXX")
    trap 'rm -rf "$prefix"' EXIT
    if ! log=$(cmake --install "$build_dir" --prefix "$prefix" 2>&1); then
        printf '%s\n' "$log" >&2
        echo "error: cmake --install $build_dir --prefix $prefix failed" >&2
        exit 1
    fi
fi

# The value of a key in the [Desktop Entry] group of a desktop entry file.
entry_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1"
}

games=$build_dir/games.txt
[ -s "$games" ] || { echo "error: $games lists no game" >&2; exit 1; }

while IFS=$'\t' read -r -u 3 program _ id sprite _; do
    binary=$prefix/$bindir/$program
    if [ ! -f "$binary" ] || [ ! -x "$binary" ]; then
        fail "$bindir/$program is not installed as an executable"
    fi

    entry=$prefix/$datadir/applications/$id.desktop
    if [ ! -f "$entry" ]; then
        fail "$datadir/applications/$id.desktop is not installed"
    else
        # Hints are advice; errors and warnings fail.
        status=0
        output=$(desktop-file-validate "$entry" 2>&1) || status=$?
        complaints=$(printf '%s\n' "$output" | grep -v -e '^$' -e ': hint: ' || true)
        if [ "$status" -ne 0 ] || [ -n "$complaints" ]; then
            printf '%s\n' "$output" >&2
            fail "desktop-file-validate rejects $id.desktop (exit $status)"
        fi
        [ "$(entry_value "$entry" Exec)" = "$program" ] || fail "$id.desktop does not run $program"
        [ "$(entry_value "$entry" Icon)" = "$id" ] || fail "$id.desktop does not show the icon $id"
        [ "$(entry_value "$entry" StartupWMClass)" = "$program" ] ||
            fail "$id.desktop does not match the window class $program"
    fi

    metainfo=$prefix/$datadir/metainfo/$id.metainfo.xml
    if [ ! -f "$metainfo" ]; then
        fail "$datadir/metainfo/$id.metainfo.xml is not installed"
    else
        # Exit 0 only without errors and warnings; infos and pedantic notes are allowed.
        status=0
        output=$(appstreamcli validate --no-net "$metainfo" 2>&1) || status=$?
        if [ "$status" -ne 0 ]; then
            printf '%s\n' "$output" >&2
            fail "appstreamcli validate rejects $id.metainfo.xml (exit $status)"
        fi
        grep -q "<id>$id</id>" "$metainfo" || fail "$id.metainfo.xml does not have the id $id"
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
            fail "$id.metainfo.xml does not launch $id.desktop"
        grep -q "<binary>$program</binary>" "$metainfo" ||
            fail "$id.metainfo.xml does not provide the binary $program"
    fi

    # man 6 NAME finds the page by its file name, which a package compresses; its title names the
    # program and the section.
    page=$prefix/$mandir/man6/$program.6
    [ -f "$page" ] || page=$page.gz
    if [ ! -f "$page" ]; then
        fail "$mandir/man6/$program.6 is not installed"
    elif ! zcat -f "$page" | grep -q "^\.TH ${program^^} 6 "; then
        fail "${page##*/} is not the page of $program in section 6"
    fi

    # Every PNG at its size, the SVG, and each showing its sprite.
    if ! output=$("$make_icons" --check "$prefix/$datadir/icons" "$id" "$sprite" 2>&1); then
        printf '%s\n' "$output" >&2
        fail "the installed icons of $id are incomplete or wrong"
    fi
done 3<"$games"

if [ "$failures" -ne 0 ]; then
    echo "error: $failures problem(s) in the installed tree" >&2
    exit 1
fi
echo "The installed tree is complete and valid."
