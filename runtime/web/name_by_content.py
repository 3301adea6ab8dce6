#!/usr/bin/python3
"""Writes the site that the web server serves from the site as the build assembles it:

    name_by_content.py [--cmake CMAKE] PARTS SITE

PARTS holds every file under the name the build gave it. In SITE, every file that a page, a
style sheet or a manifest refers to is named by its content, NAME-HASH.EXT with 16 hex digits of
its SHA-256, and each reference names it so: under such a name a file never changes, and the
server lets browsers keep it for a year. The pages and the manifests keep their names, since a
browser asks for them by an address it already knows, and are asked about again at each load.
Scripts are not rewritten: the emscripten glue finds its WebAssembly through the page (start.js).

Every folder of the site that holds an index.html is a program's page, and gets the service
worker that keeps what the page takes, transitively, for playing offline (page/service_worker.js
beside this script). HTML, scripts, style sheets, WebAssembly and manifests get their brotli and
gzip beside them (precompress.cmake beside this script). Whatever else SITE holds, the files of an
earlier build among them, is removed, so that the site holds this build alone.

A file of SITE is written only when its content changes, and compressed only then."""
import argparse
import hashlib
import json
import os
import posixpath
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PRECOMPRESS = os.path.join(HERE, "precompress.cmake")
WORKER_TEMPLATE = os.path.join(HERE, "page", "service_worker.js.in")
WORKER = "service_worker.js"
PAGE = "index.html"

# Where each kind of file that refers to others names them; group 1 is the address.
REFERENCES = {
    ".html": re.compile(r'\b(?:src|href)="([^"]*)"'),
    ".css": re.compile(r'url\(\s*"?([^")]*)"?\s*\)'),
    ".webmanifest": re.compile(r'"src"\s*:\s*"([^"]*)"'),
}
# Looked up by the address the browser already has: never renamed.
STABLE = (".html", ".webmanifest")
COMPRESSED = (".html", ".js", ".css", ".wasm", ".webmanifest")
# As the web server's configuration (tools/site_server/nginx.conf) knows a file that never
# changes.
HASH_DIGITS = 16
# An address with a scheme (data:, https:) or from the server's root is not a file of the site
# named relative to the one that refers to it.
ELSEWHERE = re.compile(r"^(?:[a-zA-Z][a-zA-Z0-9+.-]*:|/|#|$)")


class SiteError(Exception):
    pass


class Site:
    """A site's files by their paths relative to its folder, and the files that each names: the
    site as the build assembled it, or as it is served."""

    def __init__(self, parts):
        self.files = {}
        for folder, _, names in os.walk(parts):
            for name in names:
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, parts).replace(os.sep, "/")
                with open(path, "rb") as file:
                    self.files[relative] = file.read()
        self._references = {path: self._find_references(path) for path in self.files}
        self._referred = {target for found in self._references.values() for _, _, target in found}
        self._content = {}

    def _find_references(self, path):
        pattern = REFERENCES.get(posixpath.splitext(path)[1])
        if not pattern:
            return []
        found = []
        for match in pattern.finditer(self.files[path].decode("utf-8")):
            address = match.group(1)
            if ELSEWHERE.match(address):
                continue
            file = re.split(r"[?#]", address, maxsplit=1)[0]
            target = posixpath.normpath(posixpath.join(posixpath.dirname(path), file))
            # A folder is a page, asked for by its address.
            if file.endswith("/") or any(name.startswith(target + "/") for name in self.files):
                continue
            if target not in self.files:
                raise SiteError(f"{path} names {address}, which the site does not have")
            found.append((match.start(1), match.start(1) + len(file), target))
        return found

    def content(self, path, visiting=()):
        """The file as SITE holds it: every file it refers to by its name there."""
        if path in visiting:
            raise SiteError("files that refer to each other: " + " -> ".join(visiting + (path,)))
        if path not in self._content:
            references = self._references[path]
            if not references:
                self._content[path] = self.files[path]
            else:
                text = self.files[path].decode("utf-8")
                pieces, at = [], 0
                for start, end, target in references:
                    named = posixpath.basename(self.name(target, visiting + (path,)))
                    pieces += [text[at:start],
                               posixpath.join(posixpath.dirname(text[start:end]), named)]
                    at = end
                self._content[path] = "".join(pieces + [text[at:]]).encode("utf-8")
        return self._content[path]

    def name(self, path, visiting=()):
        """The file's path in SITE: a file that others refer to is named by its content."""
        if path not in self._referred or path.endswith(STABLE):
            return path
        stem, extension = posixpath.splitext(path)
        digest = hashlib.sha256(self.content(path, visiting)).hexdigest()[:HASH_DIGITS]
        return f"{stem}-{digest}{extension}"

    def taken_by(self, page):
        """Every file that the page takes, itself first, and those that they take in turn."""
        taken, todo = [], [page]
        while todo:
            path = todo.pop(0)
            if path not in taken:
                taken.append(path)
                todo += [target for _, _, target in self._references[path]]
        return taken

    def worker(self, folder):
        """The service worker of the program whose page is in the folder: the cache is named by
        the content of every file it keeps, so that a new build is a new cache."""
        kept = [(posixpath.relpath(self.name(path), folder), self.content(path))
                for path in self.taken_by(f"{folder}/{PAGE}")]
        listed = "".join(f"{url} {hashlib.sha256(content).hexdigest()}\n" for url, content in kept)
        with open(WORKER_TEMPLATE, encoding="utf-8") as template:
            text = template.read()
        for key, value in {
            "PROGRAM": folder,
            "CONTENT": hashlib.sha256(listed.encode("utf-8")).hexdigest()[:HASH_DIGITS],
            "FILES": ", ".join(json.dumps(url) for url in ["./"] + [url for url, _ in kept]),
        }.items():
            text = text.replace(f"@{key}@", value)
        return text.encode("utf-8")

    def outputs(self):
        """Every file of SITE by its path there."""
        outputs = {self.name(path): self.content(path) for path in self.files}
        for path in sorted(self.files):
            folder = posixpath.dirname(path)
            if posixpath.basename(path) == PAGE and folder:
                worker = f"{folder}/{WORKER}"
                if worker in self.files:
                    raise SiteError(f"{worker} is written here, not by the build")
                outputs[worker] = self.worker(folder)
        return outputs


def write(site, outputs, cmake):
    """Writes the files into the folder where they differ, compresses what changed and removes
    every other file there."""
    compress = []
    for path, content in sorted(outputs.items()):
        full = os.path.join(site, path)
        try:
            with open(full, "rb") as file:
                same = file.read() == content
        except FileNotFoundError:
            same = False
        if not same:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            # Renamed into place: the server never sends half a file.
            partial = os.path.join(os.path.dirname(full), f".{os.path.basename(full)}.partial")
            with open(partial, "wb") as file:
                file.write(content)
            os.replace(partial, full)
        if path.endswith(COMPRESSED) and not all(
                os.path.exists(full + kind) and os.path.getmtime(full + kind) >= os.path.getmtime(full)
                for kind in (".br", ".gz")):
            compress.append(full)
    if compress:
        subprocess.run([cmake, "-DFILES=" + ";".join(compress), "-P", PRECOMPRESS], check=True)

    kept = set(outputs) | {path + kind for path in outputs if path.endswith(COMPRESSED)
                           for kind in (".br", ".gz")}
    for folder, folders, names in os.walk(site, topdown=False):
        for name in names:
            full = os.path.join(folder, name)
            if os.path.relpath(full, site).replace(os.sep, "/") not in kept:
                os.remove(full)
        if folder != site and not os.listdir(folder):
            os.rmdir(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cmake", default="cmake", help="the cmake that runs precompress.cmake")
    parser.add_argument("parts", help="the site as the build assembles it")
    parser.add_argument("site", help="the site as the web server serves it")
    arguments = parser.parse_args()
    try:
        outputs = Site(arguments.parts).outputs()
    except SiteError as error:
        sys.exit(f"{arguments.parts}: {error}")
    write(os.path.abspath(arguments.site), outputs, arguments.cmake)


if __name__ == "__main__":
    main()
