#!/usr/bin/python3
"""Serves the browser's build of the games on this machine alone: serve_site.py SITE PORT.

Every folder of the site that holds an index.html is a game; its address is printed once the
server listens. Ctrl+C ends it and frees the port.
"""
import functools
import http.server
import os
import signal
import sys

HOST = "127.0.0.1"


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # What the browser must be told for the WebAssembly to be compiled while it loads, and the
    # font's own type.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".ttf": "font/ttf",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }

    def list_directory(self, path):
        # A folder without an index.html is not a page of the site.
        self.send_error(404, "Nicht gefunden")
        return None

    def end_headers(self):
        # A rebuild shows at the next load, with no stale game from the browser's cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def games(site):
    return sorted(name for name in os.listdir(site)
                  if os.path.isfile(os.path.join(site, name, "index.html")))


def main():
    if len(sys.argv) != 3:
        sys.exit("Aufruf: serve_site.py ORDNER PORT")
    site, port = os.path.realpath(sys.argv[1]), sys.argv[2]
    if not port.isdigit() or not 0 < int(port) < 65536:
        sys.exit(f"Kein gültiger Port: {port}")
    # Ctrl+C ends the server also where the shell that started it ignores the signal, and so
    # does a polite request to stop.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    http.server.ThreadingHTTPServer.daemon_threads = True
    handler = functools.partial(SiteHandler, directory=site)
    try:
        server = http.server.ThreadingHTTPServer((HOST, int(port)), handler)
    except OSError as error:
        sys.exit(f"Port {port} ist nicht frei ({error.strerror}). "
                 "Ein anderer Port: PORT=8001 ./play web")
    with server:
        print("Die Spiele laufen im Browser unter diesen Adressen:")
        for game in games(site):
            print(f"http://{HOST}:{port}/{game}/")
        print("Beenden mit Strg+C.", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    print("\nDer Server ist beendet.")


if __name__ == "__main__":
    main()
