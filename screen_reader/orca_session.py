#!/usr/bin/python3
# Plays a game with the keyboard alone under the real Orca and reads what Orca spoke from its log.
"""Plays a game's scenario under Orca and prints, step by step, what Orca spoke.

    /usr/bin/python3 screen_reader/orca_session.py --game build/FOLDER/NAME \\
        --scenario FOLDER/tests/orca_scenario.py [--log orca.log] [--keep DIR]

Each step is one key (or typed string) and the game's answer to it; the lines under a step are
what Orca spoke from that key on. One session per process: AT-SPI keeps its first bus.
"""

import argparse
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

# How long one condition may take before the run fails. A game's race is paced and takes some
# seconds (five or six for today's games); everything else answers within a second.
START_TIMEOUT = 30
STEP_TIMEOUT = 15
RACE_TIMEOUT = 60
POLL_INTERVAL = 0.02

# Orca 43 runs this file from its preferences folder at start-up. Its debug log is
# block-buffered; with line buffering the harness can follow it while Orca runs. And Python runs
# a signal handler only between two of its own statements, while Orca's main loop waits in C: a
# wake-up pipe watched by that loop lets Orca's own SIGTERM handler run at once.
ORCA_CUSTOMIZATIONS = """\
import os
import signal
from gi.repository import GLib
from orca import debug

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)

# A web page that loads is read aloud from its top (Say All), and Orca stays in browse mode,
# where the letters and digits typed into the page's first box are its navigation keys: the
# scenarios play from the first control, as someone who has turned reading on load off.
from orca import settings
settings.sayAllOnLoad = False

_wake_read, _wake_write = os.pipe()
os.set_blocking(_wake_write, False)
signal.set_wakeup_fd(_wake_write)
GLib.unix_fd_add_full(GLib.PRIORITY_HIGH, _wake_read, GLib.IOCondition.IN,
                      lambda fd, condition: bool(os.read(fd, 64)))
"""

# Orca refuses to start while any other process named orca of the same user runs, and its
# --replace kills that one: a user's own screen reader, or the Orca of a second test run. The
# pgrep that makes the check sees only the session that the harness starts Orca in.
PGREP_IN_SESSION = """\
#!/bin/sh
exec /usr/bin/pgrep --session 0 "$@"
"""

# With no sound card, speech-dispatcher's espeak-ng module fails to open its default output and
# Orca hangs after its first utterance; ALSA's null device takes the sound instead.
SPEECHD_CONF = 'AudioOutputMethod "alsa"\n'
ASOUNDRC = "pcm.!default { type null }\n"

# Lines of Orca's debug log: what it spoke, which event it received, and the bookkeeping of its
# event queue, from which the harness tells when Orca has dealt with everything it was sent.
TIMESTAMP = r"^\d\d:\d\d:\d\d\.\d+ - "
SPOKEN = re.compile(TIMESTAMP + r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{.*\})?$",
                    re.DOTALL)
SPOKEN_START = re.compile(TIMESTAMP + "SPEECH OUTPUT: '")
RECEIVED = re.compile(TIMESTAMP + r"EVENT MANAGER: (\S+) for (.*) in "
                      r"(?:\[application \| .*\]|None) \(")
QUEUED = re.compile(TIMESTAMP + "EVENT MANAGER: Queueing ")
DEQUEUED = re.compile(TIMESTAMP + "EVENT MANAGER: (?:Dequeued|Pruning) ")
# A flood of events (a browser's, while a page loads) empties Orca's queue at once but for the
# events it names as kept.
FLOOD = re.compile(TIMESTAMP + "EVENT MANAGER: Pruning event queue due to flood")
KEPT = re.compile(TIMESTAMP + "EVENT MANAGER: Not pruning ")
PROCESSING = "vvvvv PROCESS "
PROCESSED = "^^^^^ PROCESS "
KEY_RELEASED = re.compile(r"^\^\^\^\^\^ PROCESS ATSPI_KEY_RELEASED_EVENT: '(.*)' \(\d+\)")
CONTINUATION = " " * 18  # how Orca indents the further lines of a multi-line entry


class SessionError(Exception):
    """Something the run needs did not happen; the message says what, in plain words."""


def wait_until(condition, timeout, what):
    """Polls condition until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise SessionError(f"still not so after {timeout} s: {what}")
        time.sleep(POLL_INTERVAL)


def tail(path, lines=30):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError:
        return ""


# The programs that a session runs, and the Debian packages they come from.
PACKAGES = {"Xvfb": "xvfb", "dbus-daemon": "dbus-daemon", "dbus-send": "dbus-bin",
            "speech-dispatcher": "speech-dispatcher", "orca": "orca", "xdotool": "xdotool"}


def require(program):
    path = shutil.which(program)
    if not path:
        raise SessionError(f"{program} is missing: the Debian package {PACKAGES[program]} is not "
                           "installed (./check installs it through tools/setup.sh)")
    return path


class OrcaLog:
    """Follows Orca's debug log while Orca writes it."""

    def __init__(self, path):
        self.path = path
        self.spoken = []
        self.received = []  # (type, source) of every event that reached Orca
        self.released_keys = []
        self._offset = 0
        self._speech = None  # an utterance whose text goes on over several lines
        self._queued = 0
        self._dequeued = 0
        self._processing = 0
        self.lines_read = 0

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
        except FileNotFoundError:
            return
        # Only whole lines: Orca may be writing the next one.
        end = data.rfind(b"\n") + 1
        self._offset += end
        for line in data[:end].decode("utf-8", errors="replace").split("\n")[:-1]:
            self.lines_read += 1
            self._take(line)

    def _take(self, line):
        if self._speech is not None:
            if line.startswith(CONTINUATION):
                self._speech += "\n" + line.removeprefix(CONTINUATION)
                self._end_speech()
                return
            self._end_speech(last_line=True)
        if SPOKEN_START.match(line):
            self._speech = line
            self._end_speech()
        elif QUEUED.match(line):
            self._queued += 1
        elif FLOOD.match(line):
            self._dequeued = self._queued
        elif KEPT.match(line):
            self._dequeued -= 1
        elif DEQUEUED.match(line):
            self._dequeued += 1
        elif line.startswith(PROCESSING):
            self._processing += 1
        elif line.startswith(PROCESSED):
            self._processing -= 1
            key = KEY_RELEASED.match(line)
            if key:
                self.released_keys.append(key.group(1))
        else:
            event = RECEIVED.match(line)
            if event:
                self.received.append(event.groups())

    def _end_speech(self, last_line=False):
        spoken = SPOKEN.match(self._speech)
        if spoken or last_line:
            self.spoken.append(spoken.group(1) if spoken else SPOKEN_START.sub("", self._speech))
            self._speech = None

    def idle(self):
        """Whether Orca has dealt with every event it has queued so far."""
        self.read()
        return self._queued == self._dequeued and self._processing == 0


@dataclass
class Step:
    name: str
    first: int  # index of its first line in the spoken lines


@dataclass
class Transcript:
    """The lines Orca spoke, cut into the steps of the scenario that caused them."""

    spoken: list
    steps: list
    facts: dict = field(default_factory=dict)

    def lines_of(self, first_step, last_step):
        names = [step.name for step in self.steps]
        begin = self.steps[names.index(first_step)].first
        after = names.index(last_step) + 1
        end = self.steps[after].first if after < len(self.steps) else len(self.spoken)
        return self.spoken[begin:end]

    def __str__(self):
        out = []
        for step in self.steps:
            out.append(f"[{step.name}]")
            out.extend(f"  {line}" for line in self.lines_of(step.name, step.name))
        return "\n".join(out)


class Session:
    """X server, D-Bus session with its AT-SPI bus, speech-dispatcher and Orca, all private."""

    def __init__(self, work_dir, log_path=None):
        self.work = work_dir
        self.home = os.path.join(work_dir, "home")
        self.runtime = os.path.join(work_dir, "runtime")
        self.prefs = os.path.join(work_dir, "orca-prefs")
        self.bin = os.path.join(work_dir, "bin")
        self.orca_log = OrcaLog(log_path or os.path.join(work_dir, "orca-debug.log"))
        self.processes = []  # (name, Popen), in the order of starting
        self.env = {}
        self.orca = None

    def __enter__(self):
        try:
            self._start()
        except BaseException as error:
            self.__exit__(type(error), error, None)
            raise
        return self

    def __exit__(self, kind, error, trace):
        try:
            self.stop()
        except SessionError as cleanup:
            # A failure of the cleaning up must not hide the failure that came before it.
            if isinstance(error, SessionError):
                raise SessionError(f"{error}\n{cleanup}") from None
            raise

    def output(self, name):
        return os.path.join(self.work, name + ".out")

    def spawn(self, name, argv, env=None, stdout=None, **kwargs):
        with open(self.output(name), "w") as out:
            process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                       stdout=stdout or out, stderr=out, **kwargs)
        self.processes.append((name, process))
        return process

    def _start(self):
        xvfb, dbus_daemon, speechd, orca = (require(program) for program in
                                            ("Xvfb", "dbus-daemon", "speech-dispatcher", "orca"))
        speechd_dir = os.path.join(self.home, ".config", "speech-dispatcher")
        for folder in (self.runtime, self.prefs, self.bin, speechd_dir):
            os.makedirs(folder, mode=0o700)
        self._write(os.path.join(speechd_dir, "speechd.conf"), SPEECHD_CONF)
        self._write(os.path.join(self.home, ".asoundrc"), ASOUNDRC)
        self._write(os.path.join(self.prefs, "orca-customizations.py"), ORCA_CUSTOMIZATIONS)
        self._write(os.path.join(self.bin, "pgrep"), PGREP_IN_SESSION, mode=0o755)

        # Nothing of the desktop this runs on: no display, bus or settings of the user. Every
        # process started after the X server gets the private bus, or D-Bus would start one of
        # its own for the display and leave it running.
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "LANG": "C.UTF-8",
        }

        # Xvfb picks the first free display and writes its number once it accepts clients.
        read_end, write_end = os.pipe()
        self.spawn("xvfb", [xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                            "-nolisten", "tcp"], pass_fds=[write_end])
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            raise SessionError("Xvfb did not start:\n" + tail(self.output("xvfb")))
        self.env["DISPLAY"] = ":" + number

        bus = self.spawn("dbus", [dbus_daemon, "--session", "--nofork", "--print-address",
                                  "--address=unix:path=" + os.path.join(self.runtime, "bus")],
                         stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if not address:
            raise SessionError("the D-Bus daemon did not start:\n" + tail(self.output("dbus")))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._start_accessibility_bus()

        speech = self.spawn("speech-dispatcher", [speechd, "--run-single", "--timeout", "0"])
        socket = os.path.join(self.runtime, "speech-dispatcher", "speechd.sock")
        wait_until(lambda: os.path.exists(socket) or speech.poll() is not None, START_TIMEOUT,
                   "speech-dispatcher opens its socket")
        log = tail(self.output("speech-dispatcher"), 10**6)
        if speech.poll() is not None:
            raise SessionError("speech-dispatcher ended during its start:\n" + log[-3000:])
        if "Module espeak-ng started successfully" not in log:
            raise SessionError("speech-dispatcher has no espeak-ng voice (Debian package "
                               "speech-dispatcher-espeak-ng):\n" + log[-3000:])

        orca_env = dict(self.env, PATH=self.bin + os.pathsep + self.env["PATH"])
        self.orca = self.spawn("orca", [orca, "--user-prefs", self.prefs,
                                        "--debug-file=" + self.orca_log.path],
                               env=orca_env, start_new_session=True)

        def started():
            self.orca_log.read()
            return self.orca.poll() is not None or "Screen reader on." in self.orca_log.spoken

        wait_until(started, START_TIMEOUT, 'Orca says "Screen reader on."')
        if self.orca.poll() is not None:
            raise SessionError(f"Orca ended during its start with status {self.orca.returncode}:"
                               "\n" + tail(self.output("orca")) + tail(self.orca_log.path))

    def _start_accessibility_bus(self):
        # The session bus starts the AT-SPI bus when someone first asks for its address.
        try:
            reply = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True,
                timeout=START_TIMEOUT)
            answer = reply.stdout + reply.stderr if reply.returncode == 0 else reply.stderr
        except subprocess.TimeoutExpired:
            answer = "no answer"
        if "unix:" not in answer:
            raise SessionError("the AT-SPI bus does not start (Debian package at-spi2-core): " +
                               answer + tail(self.output("dbus")))

    @staticmethod
    def _write(path, text, mode=0o600):
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, mode)

    def stop(self):
        """Ends every process it started, last started first, and checks that none is left."""
        problems = []
        for name, process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=STEP_TIMEOUT)
                except subprocess.TimeoutExpired:
                    problems.append(f"{name} (pid {process.pid}) did not end on SIGTERM")
                    process.kill()
                    process.wait()
        self.processes.clear()
        self.orca_log.read()
        # What the buses and the speech server started goes with them; a process that still
        # carries the private runtime folder in its environment was started by this session.
        try:
            wait_until(lambda: not self._leftovers(), STEP_TIMEOUT, "every process has ended")
        except SessionError:
            for pid, command in self._leftovers():
                problems.append(f"still running: {pid} {command}")
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        if problems:
            raise SessionError("cleaning up: " + "; ".join(problems))

    def _leftovers(self):
        if not self.env:
            return []
        marker = ("XDG_RUNTIME_DIR=" + self.runtime).encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as f:
                    if marker not in f.read().split(b"\0"):
                        continue
                with open(f"/proc/{entry}/stat") as f:
                    if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                        continue
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
            except OSError:
                continue
            found.append((int(entry), command))
        return found

    def start_game(self, binary):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # The options of the sanitizer build reach the game, but for two findings in Debian's
        # libraries that only a real display and bus bring out: libxkbcommon-x11 hands strndup a
        # keymap name without a final NUL, which strict_string_checks reads past; and libdbus
        # still holds a call of Qt's AT-SPI bridge when the game ends (now and then).
        env.update({name: value for name, value in os.environ.items()
                    if name.split("_")[0] in ("ASAN", "UBSAN", "LSAN")})
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":strict_string_checks=0"
            suppressions = os.path.join(self.work, "lsan.supp")
            self._write(suppressions, "leak:libdbus-1.so\n")
            env["LSAN_OPTIONS"] = ":".join(filter(None, (env.get("LSAN_OPTIONS"),
                                                         "suppressions=" + suppressions)))
        return Game(self, self.spawn("game", [os.path.abspath(binary)], env=env))

    def start_page(self, url):
        """The game's page in Chromium with a fresh profile, in German, offering no translation,
        and its renderer's accessibility on."""
        profile = os.path.join(self.work, "chromium-profile")
        os.makedirs(profile)
        env = dict(self.env, LANGUAGE="de")
        if not os.access(CHROMIUM, os.X_OK):
            raise SessionError(f"{CHROMIUM} is missing: the Debian package chromium is not "
                               "installed (./check installs it through tools/setup.sh)")
        argv = [CHROMIUM, "--force-renderer-accessibility", "--no-first-run",
                "--disable-gpu", "--disable-features=Translate", "--lang=de",
                "--disable-background-networking", "--disable-component-update",
                "--user-data-dir=" + profile, "--window-size=1200,900", "about:blank"]
        if os.geteuid() == 0:
            argv.insert(1, "--no-sandbox")
        return Page(self, self.spawn("game", argv, env=env), url)

    def start_firefox_page(self, url):
        """The game's page in Firefox ESR with a fresh profile, in German, its accessibility on."""
        if not os.access(FIREFOX, os.X_OK):
            raise SessionError(f"{FIREFOX} is missing: the Debian package firefox-esr is not "
                               "installed (./check installs it through tools/setup.sh)")
        profile = os.path.join(self.work, "firefox-profile")
        os.makedirs(profile)
        self._write(os.path.join(profile, "user.js"), FIREFOX_USER_JS)
        env = dict(self.env, LANGUAGE="de", GNOME_ACCESSIBILITY="1", MOZ_CRASHREPORTER_DISABLE="1")
        argv = [FIREFOX, "--no-remote", "--profile", profile, "--width", "1200", "--height", "900",
                "about:blank"]
        return Page(self, self.spawn("game", argv, env=env), url)


CHROMIUM = "/usr/bin/chromium"
FIREFOX = "/usr/bin/firefox-esr"

# A fresh Firefox profile: its accessibility on for the AT-SPI bus, and nothing of a first run,
# no offer to translate and no address completed from history in front of the page.
FIREFOX_USER_JS = """\
user_pref("accessibility.force_disabled", 0);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("browser.translations.enable", false);
user_pref("browser.urlbar.autoFill", false);
user_pref("browser.urlbar.suggest.searches", false);
"""


class Game:
    """The game under test: keys go in through X, its state comes out through AT-SPI."""

    def __init__(self, session, process):
        self.session = session
        self.process = process
        # AT-SPI finds its bus through the session bus that this process names when it first
        # connects.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = session.env["DISPLAY"]
        try:
            import pyatspi
        except ImportError:
            raise SessionError("pyatspi is missing: the Debian package python3-pyatspi is not "
                               "installed, or this is not Debian's /usr/bin/python3")
        self.pyatspi = pyatspi
        self.app = wait_until(lambda: self._application(process), START_TIMEOUT,
                              "the game registers on the AT-SPI bus")
        self.orca_app = wait_until(lambda: self._application(session.orca), START_TIMEOUT,
                                   "Orca registers on the AT-SPI bus")
        # No window manager runs on this display: the harness gives the window the keyboard
        # focus, as a window manager would when the window appears.
        window = wait_until(self._window, START_TIMEOUT, "the game's window appears")
        self.xdotool("windowfocus", "--sync", window)

    def alive(self):
        if self.process.poll() is not None:
            raise SessionError(f"the game ended with status {self.process.returncode}:\n" +
                               tail(self.session.output("game")))

    def _application(self, process):
        self.alive()
        for app in self.pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == process.pid:
                    return app
            except Exception:
                continue  # an application that is just going
        return None

    def _window(self):
        self.alive()
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid)], env=self.session.env,
                               capture_output=True, text=True)
        windows = found.stdout.split()
        return windows[0] if windows else None

    def xdotool(self, *args):
        try:
            subprocess.run(["xdotool", *args], env=self.session.env, check=True,
                           capture_output=True, text=True, timeout=STEP_TIMEOUT)
        except subprocess.CalledProcessError as error:
            raise SessionError(f"xdotool {' '.join(args)} failed: {error.stderr}") from None
        except subprocess.TimeoutExpired:
            raise SessionError(f"xdotool {' '.join(args)} did not finish") from None

    def objects(self):
        """Every object of the game's tree as (role, name, states, object), read afresh."""
        self.alive()
        self.app.clearCache()
        found = []

        def walk(parent):
            for child in parent:
                if child is not None:
                    found.append((child.getRoleName(), child.name, child.getState(), child))
                    walk(child)

        try:
            walk(self.app)
        except Exception:
            return []  # the tree changed while it was read; the next poll reads it again
        return found

    def focused(self):
        """(role, name) of the object with the keyboard focus."""
        for role, name, states, _ in self.objects():
            if states.contains(self.pyatspi.STATE_FOCUSED):
                return role, name
        return None

    def text(self, role, name):
        for r, n, _, obj in self.objects():
            if (r, n) == (role, name):
                return obj.queryText().getText(0, -1)
        return None

    def as_received(self, source):
        """The object "[role | name]" of an event as Orca's log names it."""
        return source

    def orca_idle(self):
        """Whether Orca has dealt with everything it was sent."""
        return self.session.orca_log.idle()

    def wait_for_end(self):
        try:
            status = self.process.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise SessionError("the game does not end")
        log = self.session.orca_log

        def gone():
            log.read()
            return (("object:children-changed:remove", "[desktop frame | main]") in log.received
                    and log.idle())

        wait_until(gone, STEP_TIMEOUT, "Orca sees the game go and deals with all it was sent")
        return status

    def barrier(self):
        """Returns once Orca has queued every event the game sent before this call.

        D-Bus keeps the order of the messages of one connection. A call answered by the game
        comes back after all the game sent before it; a call to Orca's own accessible object then
        reaches Orca after those events, and Orca answers it in the same loop that takes them."""
        self.alive()
        self.app.clearCache()
        self.app.getState()
        self.orca_app.clearCache()
        self.orca_app.getState()


class Page(Game):
    """The game's page in a browser: opened from about:blank by typing its address, as a user
    does (with the address on Chromium's command line Orca misreads the page's start about every
    second time). Its controls are named as the desktop's, but for the role words; the program does not
    end with "E N D E", the page says so."""

    # What a browser's tree calls a control that the desktop's calls otherwise. A label is a
    # paragraph, named by the text it holds.
    DESKTOP_ROLES = {"entry": "text", "paragraph": "label"}
    ENDED = "Das Spiel ist beendet."
    ADDRESS_BARS = ("[entry | ", "[combo box | ")

    def __init__(self, session, process, url):
        super().__init__(session, process)
        log = session.orca_log

        def address_bar(since):
            # Chromium's is an entry, Firefox's a combo box; either has the focus at the start.
            def focused():
                log.read()
                return any(source.startswith(self.ADDRESS_BARS)
                           for kind, source in log.received[since:]
                           if kind.startswith("object:state-changed:focused"))
            return focused

        # In browse mode on a blank page letters are Orca's keys: the address is typed once Orca
        # has taken the address bar and dealt with all before.
        wait_until(address_bar(0), START_TIMEOUT, "Orca hears of the address bar")
        self.barrier()
        wait_until(self.orca_idle, STEP_TIMEOUT, "Orca deals with the blank page")
        self.xdotool("key", "ctrl+l")
        self.barrier()
        wait_until(self.orca_idle, STEP_TIMEOUT, "Orca deals with the address bar")
        self.xdotool("type", "--delay", "50", url)
        self.xdotool("key", "Return")

    def objects(self):
        found = []
        for role, name, states, obj in super().objects():
            if role == "paragraph" and not name:
                try:
                    name = obj.queryText().getText(0, -1)
                except Exception:
                    continue  # gone while it was read
            found.append((self.DESKTOP_ROLES.get(role, role), name, states, obj))
        return found

    # The page's document is focused as well as the control in it.
    CONTAINERS = {"document web", "frame"}

    def focused(self):
        for role, name, states, _ in self.objects():
            if states.contains(self.pyatspi.STATE_FOCUSED) and role not in self.CONTAINERS:
                return role, name
        return None

    # Orca's log does not account for every event of a browser that it drops (a flood's, a
    # repeated name's): Orca has dealt with all once its log has been still for this long.
    QUIET = 0.5

    def orca_idle(self):
        log = self.session.orca_log
        log.read()
        now = time.monotonic()
        if log.lines_read != getattr(self, "_lines", None):
            self._lines, self._since = log.lines_read, now
        return now - self._since >= self.QUIET

    def as_received(self, source):
        for browser_role, desktop_role in self.DESKTOP_ROLES.items():
            source = source.replace(f"[{desktop_role} | ", f"[{browser_role} | ")
        return source

    def wait_for_end(self):
        """Until the page has said that the game has ended, or the scenario has ended the
        browser, and Orca has dealt with it; the browser's exit status then, else 0."""
        log = self.session.orca_log

        def over():
            log.read()
            return ((self.process.poll() is not None or
                     any(self.ENDED in line for line in log.spoken)) and self.orca_idle())

        wait_until(over, STEP_TIMEOUT, f"Orca says {self.ENDED!r}, or the browser ends")
        return self.process.returncode or 0


class Player:
    """Plays a scenario: one key or string per step, then waits for the game's answer and for
    Orca to have dealt with it, and marks where in Orca's speech each step begins."""

    def __init__(self, session, game):
        self.session = session
        self.game = game
        self.steps = []

    def step(self, name, keys=(), typed=None, until=None, timeout=STEP_TIMEOUT, received=None,
             released=None):
        """received: the object, as "[role | name]", of an event Orca must have got first;
        released: a key that Orca must have seen released first. A step with neither ends the
        game, and end() waits for it."""
        log = self.session.orca_log
        log.read()
        # The first step holds all that Orca said before it as well, "Screen reader on." on.
        self.steps.append(Step(name, len(log.spoken) if self.steps else 0))
        since_event, since_key = len(log.received), len(log.released_keys)
        for key in keys:
            self.game.xdotool("key", key)
        if typed:
            self.game.xdotool("type", typed)
        if until:
            wait_until(until, timeout, f"{name}: {until.__doc__}")
        if not (received or released):
            return

        received = received and self.game.as_received(received)

        def orca_got_it():
            log.read()
            return ((not received or any(s == received for _, s in log.received[since_event:]))
                    and (not released or released in log.released_keys[since_key:]))

        wait_until(orca_got_it, STEP_TIMEOUT,
                   f"{name}: Orca gets an event of {received}" if received
                   else f"{name}: Orca sees the key {released} released")
        self.game.barrier()
        wait_until(self.game.orca_idle, STEP_TIMEOUT, f"{name}: Orca deals with all it was sent")

    def focus_is(self, role, name):
        def condition():
            return self.game.focused() == (role, name)

        condition.__doc__ = f"the focus is on [{role} | {name}]"
        return condition

    def end(self):
        """Waits for the game to end and for Orca to have dealt with all it sent; returns the
        game's exit status."""
        return self.game.wait_for_end()

    def transcript(self, **facts):
        return Transcript(list(self.session.orca_log.spoken), self.steps, facts)


BUTTON = "push button"


@dataclass(frozen=True)
class Heard:
    """A line that Orca must speak, searched for in what it spoke from step first to step last
    (the step names of the scenario's play). In the pattern, {NAME} stands for the value that the
    scenario's pattern_values gives NAME."""

    why: str
    first: str
    last: str
    pattern: str
    once: bool = False  # and in the whole game not a second time


class MissingFact(Exception):
    """A scenario's game did not show what the table needs to check what Orca said of it."""


def load_scenario(path):
    """A game's scenario (tests/orca_scenario.py in its folder): play(session, game) plays it and
    returns the transcript; EXPECTED is the table of what Orca must say; pattern_values(facts)
    gives the values of the table's patterns, or raises MissingFact; more_failures(facts) what
    else went wrong, one line each."""
    if not os.path.isfile(path):
        raise SessionError(f"no scenario at {path}")
    spec = importlib.util.spec_from_file_location("orca_scenario", path)
    scenario = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(scenario)
    return scenario


def _stopped(signum, frame):
    # Once: a second signal must not cut short the cleaning up that the first one starts. Not an
    # Exception, which the polls of the AT-SPI tree would take for a tree that changed.
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    raise SystemExit("the harness was ended by SIGTERM")


def run(game_binary, scenario, log_path=None, keep=None, page_url=None, browser="chromium"):
    """Plays the scenario once, in the game's program or, given page_url, in its page in
    Chromium, and returns its transcript; raises SessionError with the reason. The session's
    files stay in keep, or, after a failure, in a temporary folder it names."""
    if not page_url and not os.access(game_binary, os.X_OK):
        raise SessionError(f"no game at {game_binary}")
    for program in PACKAGES:
        require(program)
    if keep:
        os.makedirs(keep)
    work = keep or tempfile.mkdtemp(prefix="orca-session-")
    # A test that times out is ended with SIGTERM: the session still ends all it started.
    signal.signal(signal.SIGTERM, _stopped)
    try:
        with Session(work, log_path) as session:
            if not page_url:
                game = session.start_game(game_binary)
            elif browser == "firefox":
                game = session.start_firefox_page(page_url)
            else:
                game = session.start_page(page_url)
            transcript = scenario.play(session, game)
    except SessionError as error:
        raise SessionError(f"{error}\n(the session's files are in {work})") from None
    except BaseException:
        if not keep:
            shutil.rmtree(work)
        raise
    if not keep:
        shutil.rmtree(work)
    return transcript


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the game's executable")
    parser.add_argument("--scenario", required=True,
                        help="the game's scenario, tests/orca_scenario.py in its folder")
    parser.add_argument("--log", help="where to write Orca's debug log")
    parser.add_argument("--keep", help="a new folder for all of the session's files")
    args = parser.parse_args()
    started = time.monotonic()
    try:
        transcript = run(args.game, load_scenario(args.scenario), args.log, args.keep)
    except SessionError as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    print(transcript)
    for name, value in transcript.facts.items():
        if value != "":
            print(f"{name}: {value}")
    print(f"took {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
