# Installs what the games need from Debian's archive and builds them. Sourced by ./play and ./check.

# Build tools, Qt 6 Widgets with its Wayland platform and its German translations, and the
# sans-serif face that stands in for the forms' dialog font.
required_packages=(cmake ninja-build g++ qt6-base-dev qt6-wayland qt6-translations-l10n fonts-liberation)

# What ./check needs besides: the validators of the installed desktop entries and metainfo; a
# Wayland compositor to run the games on; an X server whose outputs take any refresh rate (Xorg's
# dummy driver, set with xrandr); and for the screen-reader tests, Orca with speech-dispatcher's
# espeak-ng voice (only recommended by speech-dispatcher), an X server, the session bus, the AT-SPI
# reader of the harness, xdotool for the keys and pgrep, which Orca asks whether another Orca runs;
# and the sources of the German locale that the number conversions' test makes for itself.
check_packages=(desktop-file-utils appstream weston xserver-xorg-video-dummy x11-xserver-utils
    orca speech-dispatcher-espeak-ng xvfb dbus-daemon python3-pyatspi xdotool procps locales)

# What the browser's build needs: Debian's emscripten, with the parser it needs on node's path,
# and binaryen's disassembler, which shows the link of a program what its module calls; the font
# that the pages serve a subset of, made with fonttools; brotli, which precompresses the site;
# and ./play web's server, nginx with its module that sends the brotli files.
web_packages=(cmake ninja-build emscripten binaryen node-acorn fonts-liberation python3-fonttools
    brotli nginx libnginx-mod-http-brotli-static)

# What the browser's tests need besides: headless Chromium driven through its driver by
# python3-selenium; Firefox ESR, which puppeteer-core drives over WebDriver BiDi; and npm for the
# modules from npm (axe-core, puppeteer-core).
web_check_packages=(chromium chromium-driver python3-selenium nodejs firefox-esr)

# What the check of the Debian packages needs besides their build dependencies (debian/control,
# which apt-get build-dep installs): dpkg-buildpackage, lintian, man, and Xvfb with xdotool and
# xprop to find each installed game's window and read its icons.
debian_packages=(dpkg-dev lintian man-db xvfb xdotool x11-utils)

# What the fuzz run needs besides: clang and its run times, libFuzzer among them.
fuzz_packages=(clang libclang-rt-14-dev)

# The locks that apt and dpkg take with fcntl. apt-get waits for dpkg's when told to
# (DPkg::Lock::Timeout), but never for the package lists' lock, which an update takes.
package_manager_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
    /var/cache/apt/archives/lock)

# Prints "PID NAME" of a process that holds one of the package manager's locks; fails when none
# does. The kernel's table of locks is readable without root.
package_manager_holder() {
    local lock device inode key pid
    for lock in "${package_manager_locks[@]}"; do
        [ -e "$lock" ] || continue
        # The kernel's table names a locked file by its device (major:minor in hex) and inode.
        read -r device inode < <(stat -c '%d %i' "$lock")
        printf -v key '%02x:%02x:%s' $(((device >> 8) & 0xfff | (device >> 32) & ~0xfff)) \
            $(((device & 0xff) | (device >> 12) & ~0xff)) "$inode"
        pid=$(awk -v key="$key" '$2 == "POSIX" && $6 == key { print $5; exit }' /proc/locks)
        if [ -n "$pid" ]; then
            echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null || echo '?')"
            return 0
        fi
    done
    return 1
}

# Returns once no other apt or dpkg holds a lock, as when unattended upgrades run; says whom it
# waits for.
wait_for_package_manager() {
    local holder said=
    while holder=$(package_manager_holder); do
        if [ "$holder" != "$said" ]; then
            echo "Warte, bis die Paketverwaltung frei ist (gesperrt von Prozess ${holder%% *}," \
                "${holder#* }) ..."
            said=$holder
        fi
        sleep 1
    done
}

install_missing_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            {
                echo "Es fehlen diese Pakete: ${missing[*]}"
                echo "Ohne root-Rechte und ohne sudo lassen sie sich von hier aus nicht" \
                    "installieren. Als root:"
                echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}"
            } >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installiere: ${missing[*]}"
    # Another process may take a lock between the wait and apt-get: the update then fails and is
    # tried again once the lock is free, while the install waits on its own.
    until wait_for_package_manager && "${sudo[@]}" apt-get update; do
        package_manager_holder >/dev/null || return 1
    done
    wait_for_package_manager
    # Through env, since sudo would drop the variable.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        -o DPkg::Lock::Timeout=3600 "${missing[@]}"
}

# Configures and builds one of the presets in CMakePresets.json, each in the folder of its name:
# build (./play), build-check and build-sanitize (./check), build-bench (./bench), build-fuzz
# (fuzz/run). Further arguments go to the configuration.
build_games() {
    local preset=$1
    shift
    cmake --preset "$preset" "$@" >/dev/null
    cmake --build --preset "$preset" --parallel
}

# The modules from npm that the browser tests use, at the versions of their lock file, in
# runtime/web/tests/node_modules; installed again only when the lock file has changed.
install_npm_modules() {
    local folder=runtime/web/tests
    if ! command -v npm >/dev/null; then
        install_missing_packages npm
    fi
    if [ ! -f "$folder/node_modules/.package-lock.json" ] ||
        [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
        npm ci --prefix "$folder" --ignore-scripts --no-audit --no-fund
    fi
}

# The browser's build, build-web, is a preset like the others: emscripten's toolchain, Release,
# node to run its tests.
build_web() {
    build_games "$@"
}
