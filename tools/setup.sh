# Installs what the games need from Debian's archive and builds them. Sourced by ./play and ./check.

# Build tools, Qt 6 Widgets, and the sans-serif face that stands in for the forms' dialog font.
required_packages=(cmake ninja-build g++ qt6-base-dev fonts-liberation)

# What ./check needs besides: the validators of the installed desktop entries and metainfo; and
# for the screen-reader tests, Orca with speech-dispatcher's espeak-ng voice (only recommended by
# speech-dispatcher), an X server, the session bus, the AT-SPI reader of the harness, xdotool for
# the keys and pgrep, which Orca asks whether another Orca runs.
check_packages=(desktop-file-utils appstream
    orca speech-dispatcher-espeak-ng xvfb dbus-daemon python3-pyatspi xdotool procps)

# What the fuzz run needs besides: clang and its run times, libFuzzer among them.
fuzz_packages=(clang libclang-rt-14-dev)

# The sanitizers' options for the tests of the build with FORM_SANITIZE: the first finding, a leak
# included, ends the test with a report and a failure. Qt Test's crash handler stays out of the
# way: AddressSanitizer keeps the signal of a bad access to itself, and no debugger is started.
sanitizer_options=(
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:allow_user_segv_handler=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    QTEST_DISABLE_STACK_DUMP=1
)

install_missing_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installiere: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    # Through env, since sudo would drop the variable.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}"
}

build_games() {
    local build_dir=$1
    shift
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$build_dir" --parallel
}
