#!/usr/bin/python3
# The browser face measured in headless Chromium, each figure beside its reference from the
# same run: rows for the table that ./bench prints.
"""    /usr/bin/python3 benchmarks/web/bench_web.py SITE GAMES [LOADS] [RACES]

SITE is the built site (build-web/site); GAMES the games with a benchmark entry as the benchmarks'
build lists them (build-bench/benchmarks/games.txt); LOADS page loads of each game and of its
empty page, by turns; RACES paced races of each game, each with the reference page moving four
pictures running at once beside it, then the same page idle as long (an even number is best:
the two pages open first by turns).
Last, each game's page idle beside the empty page idle."""

import html
import json
import math
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "runtime", "web", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "runtime", "web"))
import browser  # noqa: E402
from name_by_content import Site  # noqa: E402

TRANSFER_GOAL_KB = 100
FIRST_FRAME_GOAL = 1.3
RACE_GOAL = 1.1
RACE_DEADLINE = 300
IDLE_SECONDS = 5

# Resolves once the expression holds, looking again only when the page's elements change: a
# poll from here would cost the renderer the CPU time that is being measured. The expression is
# made a function here, where the driver runs it: the site's Content-Security-Policy refuses
# evaluating a string later, in the page's own callbacks.
WAIT_FOR_PAGE = """
const [expression, done] = arguments;
const holds = Function("return (" + expression + ");");
if (holds()) return done();
new MutationObserver((_, observer) => {
    if (holds()) { observer.disconnect(); done(); }
}).observe(document.body, {subtree: true, attributes: true, childList: true,
                           characterData: true});
"""


def row(figure, measured, reference, verdict):
    print(f"row|{figure}|{measured}|{reference}|{verdict}", flush=True)


def fact(name, value):
    print(f"fact|{name}|{value}", flush=True)


def kilobytes(size):
    return size / 1000.0


def transfer_sizes(site, games):
    """What a visit to each game fetches, as its page names it, as the web server sends it to a
    browser that takes brotli: the precompressed file where the build wrote one, the file itself
    otherwise (the WOFF2 font is compressed in itself). The page's icons are left out."""
    def sent(path):
        full = os.path.join(site, path)
        served = full + ".br" if os.path.exists(full + ".br") else full
        return os.path.getsize(full), os.path.getsize(served)

    files = Site(site)
    for game in games:
        taken = files.taken_by(f"{game['name']}/index.html")
        parts = {
            "wasm": [path for path in taken if path.endswith(".wasm")],
            "JS": [path for path in taken if path.endswith(".js")],
            "HTML and CSS": [path for path in taken if path.endswith((".html", ".css"))],
        }
        font = [sent(path) for path in taken if path.endswith(".woff2")]
        font = (sum(size for size, _ in font), sum(packed for _, packed in font))
        sizes = {part: [sent(path) for path in paths] for part, paths in parts.items()}
        total = sum(packed for files in sizes.values() for _, packed in files)
        raw = sum(size for files in sizes.values() for size, _ in files)
        split = ", ".join(f"{part} {kilobytes(sum(p for _, p in files)):.1f}"
                          for part, files in sizes.items())
        row(f"Transfer, brotli as served, {game['title']}, without the font",
            f"{kilobytes(total):.1f} kB ({split})", f"uncompressed {kilobytes(raw):.1f} kB", "")
        with_font = kilobytes(total + font[1])
        row(f"Transfer, brotli as served, {game['title']}, with the font",
            f"{with_font:.1f} kB (font {kilobytes(font[1]):.1f})",
            f"uncompressed {kilobytes(raw + font[0]):.1f} kB",
            f"goal < {TRANSFER_GOAL_KB} kB: " + ("ok" if with_font < TRANSFER_GOAL_KB else "MISSED"))


def first_frame(chromium, url, deadline=60):
    """Milliseconds from the start of the navigation to the page's first frame, and for a game
    to its program's having run (from then on it answers the player)."""
    chromium.driver.get("about:blank")
    chromium.driver.get(url)
    return browser.wait_until(
        lambda: chromium.driver.execute_script(
            "return window.formFace ? (formFace.ready && [formFace.firstFrameAt, formFace.runningAt])"
            " : (window.firstFrameAt && [window.firstFrameAt, null]);"),
        f"the first frame of {url}", deadline)


# The game's standard controls as its page shows them at the start, for its floor page.
CONTROLS_OF_PAGE = """
const client = document.getElementById("client");
return {width: client.style.width, height: client.style.height,
        controls: [...client.querySelectorAll("[data-name]")].map((e) => ({
            tag: e.tagName.toLowerCase(), type: e.type || "", caption: e.textContent,
            value: e.value ?? "", min: e.min ?? "", max: e.max ?? "", disabled: e.disabled,
            hidden: e.hidden, left: e.style.left, top: e.style.top, width: e.style.width,
            height: e.style.height, zIndex: e.style.zIndex}))};
"""


def write_floors(site, served, chromium, games):
    """Each game's floor in the browser, as the desktop's is: a page of plain HTML with the canvas
    of its window and the same standard controls at the same places, in the page's style, that
    draws one rectangle (floor/floor.js). Written from the game's page as it starts."""
    for game in games:
        name = game["name"]
        chromium.open_game(site.url(name + "/"))
        layout = chromium.driver.execute_script(CONTROLS_OF_PAGE)
        style = chromium.driver.execute_script(
            "return new URL(document.querySelector('link[rel=stylesheet]').href).pathname")
        elements, rules = [], [f"#client, #drawn {{ width: {layout['width']}; "
                                f"height: {layout['height']}; }}"]
        for index, control in enumerate(layout["controls"]):
            attributes = f'id="c{index}" class="control"'
            attributes += " disabled" if control["disabled"] else ""
            attributes += " hidden" if control["hidden"] else ""
            if control["tag"] == "button":
                elements.append(f'<button type="button" {attributes}>'
                                f'{html.escape(control["caption"])}</button>')
            elif control["type"] == "range":
                elements.append(f'<input type="range" {attributes} min="{control["min"]}" '
                                f'max="{control["max"]}" value="{control["value"]}">')
            else:
                elements.append(f'<input type="text" {attributes} '
                                f'value="{html.escape(control["value"])}">')
            rules.append(f"#c{index} {{ left: {control['left']}; top: {control['top']}; "
                         f"width: {control['width']}; height: {control['height']}; "
                         f"z-index: {control['zIndex']}; }}")
        folder = os.path.join(served, "floor", name)
        os.makedirs(folder)
        with open(os.path.join(folder, "floor.css"), "w") as css:
            css.write("\n".join(rules) + "\n")
        with open(os.path.join(folder, "index.html"), "w") as page:
            page.write(f"""<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>Boden {html.escape(game['title'])}</title>
<link rel="icon" href="data:,">
<link rel="stylesheet" href="{style}">
<link rel="stylesheet" href="floor.css">
</head>
<body>
<main>
<div id="client"><canvas id="drawn"></canvas>
{chr(10).join(elements)}
</div>
</main>
<script src="../floor.js"></script>
</body>
</html>
""")


def load_times(site, chromium, games, loads):
    # Every load from the server: neither the HTTP cache nor the compiled WebAssembly it keeps,
    # nor the files that the game's service worker keeps for playing offline.
    chromium.cdp("Network.enable")
    chromium.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
    chromium.cdp("Network.setBypassServiceWorker", {"bypass": True})
    for game in games:
        width, height = game["size"]
        game_ms, running_ms, floor_ms, empty_ms = [], [], [], []
        for _ in range(loads):
            shown, running = first_frame(chromium, site.url(game["name"] + "/"))
            game_ms.append(shown)
            running_ms.append(running)
            floor_ms.append(first_frame(chromium, site.url(f"floor/{game['name']}/"))[0])
            empty_ms.append(first_frame(chromium,
                                        site.url(f"empty/?width={width}&height={height}"))[0])
        ms = statistics.median(game_ms)
        floor, empty = statistics.median(floor_ms), statistics.median(empty_ms)
        row(f"Page load to first frame, {game['title']}", f"{ms:.1f} ms (median of {loads})",
            f"floor page {floor:.1f} ms, empty page with a {width}x{height} canvas {empty:.1f} ms",
            f"{ms / floor:.2f}x floor (goal <= {FIRST_FRAME_GOAL}x: "
            f"{'ok' if ms / floor <= FIRST_FRAME_GOAL else 'MISSED'}), {ms / empty:.2f}x empty")
        running = statistics.median(running_ms)
        row(f"Page load to the game's program running, {game['title']}",
            f"{running:.1f} ms (median of {loads})", f"floor page {floor:.1f} ms",
            f"{running / floor:.2f}x floor")
    chromium.cdp("Network.setCacheDisabled", {"cacheDisabled": False})
    chromium.cdp("Network.setBypassServiceWorker", {"bypass": False})


class CpuClock:
    """CPU seconds of the page's renderer (its main thread's tasks, and the whole process) and
    of every process of the browser."""

    def __init__(self, chromium):
        self._chromium = chromium
        chromium.cdp("Performance.enable", {"timeDomain": "threadTicks"})
        self._ticks = os.sysconf("SC_CLK_TCK")

    def read(self):
        metrics = {m["name"]: m["value"]
                   for m in self._chromium.cdp("Performance.getMetrics")["metrics"]}
        processes = {}
        for pid in self._chromium.processes():
            try:
                with open(f"/proc/{pid}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            processes[pid] = (int(fields[11]) + int(fields[12])) / self._ticks
        return {"wall": time.monotonic(), "main thread": metrics["TaskDuration"],
                "renderer": metrics["ProcessTime"], "all processes": processes}


def spent(before, after):
    # A process that ends in between (a helper of the page before) takes its time with it, and
    # one that starts brings time spent before: only the processes of both readings count.
    spent = {key: after[key] - before[key] for key in before if key != "all processes"}
    was, now = before["all processes"], after["all processes"]
    spent["all processes"] = sum(now[pid] - was[pid] for pid in now.keys() & was.keys())
    return spent


# The frames alone, without a race's start and end: the main thread from a second after the start
# for three seconds, in the game and in the reference page.
STEADY_FROM, STEADY_SECONDS = 1, 3


class Window:
    """A window of its own in the browser, with the clock of its page's renderer. Reading it makes
    it the driver's current window."""

    def __init__(self, chromium):
        self._chromium = chromium
        chromium.driver.switch_to.new_window("window")
        self.handle = chromium.driver.current_window_handle
        self.clock = None

    def start_clock(self):
        self.clock = CpuClock(self._chromium)

    def read(self):
        self._chromium.driver.switch_to.window(self.handle)
        return self.clock.read()

    def close(self):
        self._chromium.driver.switch_to.window(self.handle)
        self._chromium.driver.close()


def pin_browser(chromium, cores):
    """Every thread of the browser on these cores."""
    for pid in chromium.processes():
        try:
            threads = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        for thread in threads:
            try:
                os.sched_setaffinity(int(thread), cores)
            except OSError:
                pass


def main_thread_share(spent_in):
    return spent_in["main thread"] / spent_in["wall"]


def pooled_share(spent_in_each, what="main thread"):
    """The share of the time that all of them together spent in what."""
    return sum(s[what] for s in spent_in_each) / sum(s["wall"] for s in spent_in_each)


def geometric_mean(ratios):
    return math.exp(statistics.mean(math.log(r) for r in ratios))


def race_beside_reference(site, chromium, game, game_first, core):
    """One paced race of the game with the reference page running at once in a window beside it,
    the browser on one core of the machine: what the machine does meanwhile (another program,
    its clock) it does to both, where pages measured one after the other, on any core, moved a
    race's figure by half. The page whose window opened first costs about a tenth more on this
    Chromium, whichever page it is, so the caller lets them take turns.
    The race's main thread and renderer, its frames a second and its share in mid-race, each
    beside the reference page's over the same time; the game's window stays open, the
    reference's is closed."""
    driver = chromium.driver
    width, height = game["size"]
    windows = [Window(chromium), Window(chromium)]
    game_window, reference_window = windows if game_first else windows[::-1]
    driver.switch_to.window(game_window.handle)
    page = chromium.open_game(site.url(game["name"] + "/"))
    driver.switch_to.window(reference_window.handle)
    # Another site than the game's, so that the browser gives it a renderer of its own.
    driver.get(site.url(f"reference_race/?width={width}&height={height}&seconds={RACE_DEADLINE}")
               .replace("127.0.0.1", "localhost"))
    # Also the renderers that the two pages brought.
    pin_browser(chromium, {core})
    for window in windows:
        driver.switch_to.window(window.handle)
        window.start_clock()
    driver.switch_to.window(game_window.handle)
    for name in game["start"][:-1]:
        page.click(name)
    # The race is started by a press and release of the mouse at the control, as a player's:
    # the driver's click runs scripts of its own in the page first, to find the element.
    x, y = page.js(f"(r => [r.x + r.width / 2, r.y + r.height / 2])(document.querySelector("
                   f"'[data-name=\"{game['start'][-1]}\"]').getBoundingClientRect())")
    frames_before = page.js("formFace.frames")
    reference_start, start = reference_window.read(), game_window.read()
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        chromium.cdp("Input.dispatchMouseEvent",
                     {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
    time.sleep(max(0, start["wall"] + STEADY_FROM - time.monotonic()))
    steady_start, reference_steady_start = game_window.read(), reference_window.read()
    time.sleep(STEADY_SECONDS)
    reference_steady_end, steady_end = reference_window.read(), game_window.read()
    steady = (main_thread_share(spent(steady_start, steady_end)),
              main_thread_share(spent(reference_steady_start, reference_steady_end)))
    if page.js(game["over"]):
        steady = None
    driver.execute_async_script(WAIT_FOR_PAGE, game["over"])
    end, reference_end = game_window.read(), reference_window.read()
    reference_window.close()
    driver.switch_to.window(game_window.handle)
    raced = spent(start, end)
    return {"raced": raced, "reference": spent(reference_start, reference_end), "steady": steady,
            "frames": (page.js("formFace.frames") - frames_before) / raced["wall"],
            "window": game_window}


def race_cpu(site, chromium, games, races):
    chromium.driver.set_script_timeout(RACE_DEADLINE)
    all_cores = os.sched_getaffinity(0)
    core = max(all_cores)
    first_window = chromium.driver.current_window_handle
    # The page left there would go on drawing beside the races.
    chromium.driver.get("about:blank")
    for game in games:
        results, idle = [], []
        for number in range(races):
            try:
                result = race_beside_reference(site, chromium, game, number % 2 == 0, core)
                # The same page, left alone as long as the race ran.
                game_window = result["window"]
                before = game_window.read()
                time.sleep(result["raced"]["wall"])
                idle.append(spent(before, game_window.read()))
                game_window.close()
            finally:
                pin_browser(chromium, all_cores)
                chromium.driver.switch_to.window(first_window)
            results.append(result)
        ratios = [main_thread_share(r["raced"]) / main_thread_share(r["reference"])
                  for r in results]
        raced = [r["raced"] for r in results]
        reference = [r["reference"] for r in results]
        share_of_race = pooled_share(raced)
        floor = pooled_share(reference)
        whole = geometric_mean(ratios)
        row(f"Main thread of a paced race in Chromium, {game['title']}",
            f"{100 * share_of_race:.2f} % of the time ({races} races)",
            f"reference page moving four pictures, at once beside it, {100 * floor:.2f} %",
            f"{whole:.2f}x, geometric mean of the races (goal <= {RACE_GOAL}x: "
            f"{'ok' if whole <= RACE_GOAL else 'MISSED'}; "
            f"race by race {min(ratios):.2f}x to {max(ratios):.2f}x)")
        steady = [r["steady"] for r in results if r["steady"]]
        steady_ratios = [r / f for r, f in steady]
        if steady:
            row(f"Main thread in mid-race ({STEADY_FROM} s to {STEADY_FROM + STEADY_SECONDS} s "
                f"after the start) in Chromium, {game['title']}",
                f"{100 * statistics.mean(r for r, _ in steady):.2f} % of the time "
                f"({len(steady)} races)",
                f"reference page likewise {100 * statistics.mean(f for _, f in steady):.2f} %",
                f"{geometric_mean(steady_ratios):.2f}x (race by race "
                f"{min(steady_ratios):.2f}x to {max(steady_ratios):.2f}x)")
        # The whole browser also ran the reference page meanwhile: only the game's own renderer.
        for what in ("main thread", "renderer"):
            race_share = pooled_share(raced, what)
            idle_share = pooled_share(idle, what)
            row(f"CPU time per second of paced race in Chromium, {game['title']}, {what}",
                f"{100 * race_share:.2f} % of a core "
                f"({sum(r[what] for r in raced):.3f} s in {sum(r['wall'] for r in raced):.1f} s,"
                f" {races} races)",
                f"idle page {100 * idle_share:.2f} %",
                f"{race_share / idle_share:.1f}x idle" if idle_share > 0 else "idle page 0")
        row(f"Frames a second, paced race in Chromium, {game['title']}",
            f"{statistics.median(r['frames'] for r in results):.1f} (median of {races})",
            "display 60 Hz", "one pass or tick a frame")


def idle_cpu(site, chromium, games, seconds):
    """The game pages left alone after loading, beside the empty page with a canvas."""
    def idle(url):
        chromium.driver.get(url)
        browser.wait_until(lambda: chromium.driver.execute_script(
            "return (window.formFace ? formFace.firstFrameAt : window.firstFrameAt);"),
            f"the first frame of {url}")
        clock = CpuClock(chromium)
        before = clock.read()
        time.sleep(seconds)
        return spent(before, clock.read())

    for game in games:
        width, height = game["size"]
        page = idle(site.url(game["name"] + "/"))
        empty = idle(site.url(f"empty/?width={width}&height={height}"))
        share = page["all processes"] / page["wall"]
        floor = empty["all processes"] / empty["wall"]
        row(f"CPU time per second of the idle page in Chromium, {game['title']}, all processes",
            f"{100 * share:.2f} % of a core (over {seconds} s)",
            f"empty page with a {width}x{height} canvas {100 * floor:.2f} %",
            f"{share / floor:.1f}x" if floor > 0 else "empty page 0")


def read_games(path):
    """Each game's folder on the site, title, client area in CSS pixels, how a race is started
    (the controls clicked, the last one starts it) and how the page shows that it is over (a
    JavaScript expression), from the list and each game's benchmark data."""
    games = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            name, title, _, _, data = line.rstrip("\n").split("\t")
            with open(data, encoding="utf-8") as data_file:
                bench = json.load(data_file)
            games.append({"name": name, "title": title, "size": tuple(bench["window"][2:]),
                          "start": bench["browser_race"]["start"],
                          "over": bench["browser_race"]["over"]})
    return games


def main():
    browser.end_everything_when_terminated()
    site_folder = os.path.abspath(sys.argv[1])
    games = read_games(sys.argv[2])
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 11
    races = int(sys.argv[4]) if len(sys.argv) > 4 else 8
    transfer_sizes(site_folder, games)
    # The reference pages beside the games, in one site for the web server of ./play web.
    work = tempfile.TemporaryDirectory()
    served = os.path.join(work.name, "site")
    shutil.copytree(site_folder, served)
    for page in ("empty", "floor", "reference_race"):
        shutil.copytree(os.path.join(HERE, page), os.path.join(served, page))
    with work, browser.Site(served) as site, browser.Browser() as chromium:
        fact("Chromium", chromium.driver.capabilities.get("browserVersion", "unknown"))
        write_floors(site, served, chromium, games)
        load_times(site, chromium, games, loads)
        if races:
            race_cpu(site, chromium, games, races)
        idle_cpu(site, chromium, games, IDLE_SECONDS)


if __name__ == "__main__":
    main()
