#!/usr/bin/env bash
# The Debian packages as a user has them. Builds them with the standard commands from a copy of the
# tree, twice in two folders (once running the build's tests, once with nocheck) and compares the
# two byte for byte; runs lintian on them; installs them with apt; checks the installed files as
# desktops and man read them; starts each game under Xvfb from its launcher entry's Exec, found on
# a user's PATH, until its window shows with its icons; purges them and checks that none of their
# files is left. Installing needs root or sudo: without either it says so and skips it all.
# ./check runs it.
#
#   check_debian_packages.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
tree=$PWD

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "Die Debian-Pakete werden nicht gebaut, installiert und geprüft: ohne root-Rechte und" \
        "ohne sudo lassen sie sich nicht installieren. Übersprungen."
    exit 0
fi

install_missing_packages "${debian_packages[@]}"
# The build dependencies as a packager installs them, when any is missing.
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    echo "Installiere die Build-Abhängigkeiten aus debian/control"
    wait_for_package_manager
    "${as_root[@]}" apt-get update -qq
    wait_for_package_manager
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y \
        --no-install-recommends -o DPkg::Lock::Timeout=3600 ./
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/debian-packages.XXXXXX")
# apt reads the packages as its own unprivileged user.
chmod 755 "$work"
xvfb_pid=
game_pid=
installed=()
finish() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    if [ ${#installed[@]} -ne 0 ]; then
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq \
            -o DPkg::Lock::Timeout=3600 "${installed[@]}" >/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

failures=0
fail() {
    echo "error: $*" >&2
    failures=$((failures + 1))
}

# Builds in FOLDER/src, a copy of the tree's files that git knows or would add, so that the
# results land in FOLDER and not beside the tree. Further arguments go to the environment.
build() {
    local folder=$1
    shift
    mkdir -p "$folder/src"
    git -C "$tree" ls-files -z --cached --others --exclude-standard |
        (cd "$tree" && xargs -0 sh -c 'for f; do [ ! -e "$f" ] || printf "%s\0" "$f"; done' _) |
        tar -C "$tree" --null -T - -cf - | tar -C "$folder/src" -xf -
    if ! (cd "$folder/src" && env "$@" dpkg-buildpackage -us -uc -b -Jauto) >"$folder/build.log" 2>&1; then
        tail -n 60 "$folder/build.log" >&2
        echo "error: dpkg-buildpackage failed in $folder/src (log above)" >&2
        exit 1
    fi
}

echo "Baue die Debian-Pakete (dpkg-buildpackage -us -uc -b, mit den Tests des Builds)"
build "$work/a"
grep -E '^[0-9]+% tests passed' "$work/a/build.log" || fail "the package build ran no tests"
echo "Baue sie noch einmal in einem anderen Ordner, mit DEB_BUILD_OPTIONS=nocheck"
build "$work/b" DEB_BUILD_OPTIONS=nocheck

# Both builds make the same files, byte for byte.
made=$(cd "$work/a" && ls ./*.deb)
[ -n "$made" ] || { echo "error: the build made no package" >&2; exit 1; }
[ "$made" = "$(cd "$work/b" && ls ./*.deb)" ] || fail "the two builds made different packages"
for deb in $made; do
    cmp -s "$work/a/$deb" "$work/b/$deb" || fail "${deb#./} differs between the two builds"
done

echo "Prüfe die Pakete mit lintian"
lintian --fail-on error,warning "$work"/a/*.changes || fail "lintian finds errors or warnings"

packages=()
debs=()
for deb in "$work"/a/*.deb; do
    package=$(dpkg-deb -f "$deb" Package)
    case $package in *-dbgsym) continue ;; esac
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        echo "error: $package is installed already; the check would replace and purge it" >&2
        exit 1
    fi
    packages+=("$package")
    debs+=("$deb")
done

# The paths of the system, but for apt's and dpkg's own records, caches and logs, and /tmp.
system_paths() {
    find /etc /opt /srv /usr /var -xdev \( -path /var/backups -o -path /var/cache -o \
        -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log -o -path /var/mail -o \
        -path /var/spool -o -path /var/tmp \) -prune -o -print 2>/dev/null | sort
}
system_paths >"$work/paths-before"

echo "Installiere: ${packages[*]}"
installed=("${packages[@]}")
wait_for_package_manager
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    -o DPkg::Lock::Timeout=3600 "${debs[@]}" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; echo "error: apt-get install failed" >&2; exit 1; }

# Every game as the desktop finds it below /usr, with the build's own list of games and its icon
# checker.
build_dir=$work/a/src/debian/build
bash desktop/validate_install.sh "$build_dir" "$build_dir/desktop/make_icons" games share share/man \
    /usr || fail "the installed files are incomplete or invalid"

# The PATH that Debian gives a user's login shell, which a desktop's menu inherits.
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
display_file=$work/display
mkfifo "$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r display <"$display_file" || { cat "$work/xvfb.log" >&2; echo "error: Xvfb did not start" >&2; exit 1; }

# The value of a key in the [Desktop Entry] group of the entry.
value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$entry"
}

for package in "${packages[@]}"; do
    for entry in $(dpkg -L "$package" | grep '^/usr/share/applications/.*\.desktop$'); do
        exec_line=$(value Exec)
        title=$(value Name)
        program=$(PATH=$user_path command -v "$exec_line" || true)
        if [ -z "$program" ] || ! dpkg -S "$program" 2>/dev/null | grep -q "^$package: "; then
            fail "$package: the Exec of ${entry##*/}, $exec_line, is not its program on a user's PATH"
            continue
        fi

        # The page renders without a warning of man's formatter.
        name=${exec_line##*/}
        if ! page=$(LC_ALL=C.UTF-8 MANPAGER=cat man 6 "$name" 2>/dev/null) ||
            ! head -n 1 <<<"$page" | grep -q "^${name^^}(6) "; then
            fail "$package: man 6 $name shows no page"
        fi
        warnings=$(LC_ALL=C.UTF-8 man --warnings 6 "$name" 2>&1 >/dev/null || true)
        [ -z "$warnings" ] || fail "$package: man 6 $name warns: $warnings"

        # Started as the menu starts it, in a session of its own; its window shows with the title
        # of the entry and carries its icons.
        mkdir -p "$work/home-$name/run"
        chmod 700 "$work/home-$name/run"
        env -i PATH="$user_path" DISPLAY=":$display" HOME="$work/home-$name" \
            XDG_RUNTIME_DIR="$work/home-$name/run" LANG=C.UTF-8 $exec_line \
            >"$work/$name.log" 2>&1 &
        game_pid=$!
        window=$(DISPLAY=":$display" timeout 60 xdotool search --sync --onlyvisible \
            --class "$(value StartupWMClass)" 2>/dev/null | head -n 1 || true)
        if [ -z "$window" ]; then
            cat "$work/$name.log" >&2
            fail "$package: $exec_line showed no window within a minute"
        elif ! kill -0 "$game_pid" 2>/dev/null; then
            cat "$work/$name.log" >&2
            fail "$package: $exec_line ended while its window showed"
        else
            shown=$(DISPLAY=":$display" xdotool getwindowname "$window")
            [ "$shown" = "$title" ] || fail "$package: the window is titled \"$shown\", not \"$title\""
            icons=$(DISPLAY=":$display" xprop -id "$window" _NET_WM_ICON |
                sed -n 's/^.*Icon (\([0-9]*\) x \([0-9]*\)).*$/\1x\2/p' | tr '\n' ' ')
            [ -n "$icons" ] || fail "$package: the window of $exec_line carries no icon"
            echo "$exec_line: Fenster \"$shown\", Symbole ${icons% }"
        fi
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        game_pid=
    done
done

echo "Entferne: ${packages[*]}"
wait_for_package_manager
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq \
    -o DPkg::Lock::Timeout=3600 "${packages[@]}" >"$work/purge.log" 2>&1 ||
    { cat "$work/purge.log" >&2; echo "error: apt-get purge failed" >&2; exit 1; }
installed=()
# Nothing that the packages held is left: no file, and no folder that is empty and that no other
# package holds; nor dpkg's record of them, nor anything that their scripts made.
for deb in "${debs[@]}"; do
    package=$(dpkg-deb -f "$deb" Package)
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ -z "$status" ] || [ "$status" = not-installed ] || fail "$package is $status after the purge"
    for record in /var/lib/dpkg/info/"$package".* /var/lib/dpkg/info/"$package":*; do
        [ ! -e "$record" ] || fail "$package leaves dpkg's $record behind"
    done
    while read -r path; do
        path=/${path#./}
        if [ -d "$path" ] && [ ! -L "$path" ]; then
            [ -n "$(ls -A "$path")" ] || dpkg -S "$path" >/dev/null 2>&1 ||
                fail "$package leaves the folder $path behind"
        elif [ -e "$path" ] || [ -L "$path" ]; then
            fail "$package leaves $path behind"
        fi
    done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|/$||' | grep -v '^\.$')
done
# What is new since before the install belongs to a package that stays, as a dependency that apt
# pulled in.
while read -r path; do
    dpkg -S "$path" >/dev/null 2>&1 || fail "$path is left behind: no package holds it"
done < <(comm -13 "$work/paths-before" <(system_paths))

if [ "$failures" -ne 0 ]; then
    echo "error: $failures problem(s) with the Debian packages" >&2
    exit 1
fi
echo "Die Debian-Pakete ${packages[*]}: gebaut, gleich in zwei Builds, lintian-sauber, installiert," \
    "gestartet und rückstandsfrei entfernt."
