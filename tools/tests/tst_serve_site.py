#!/usr/bin/python3
"""The server of ./play web: the games' addresses as soon as it listens, the site's files with the
types a browser needs, nothing outside the site and no folder listings, on 127.0.0.1 alone, and
Ctrl+C ends it with the port free again."""
import http.client
import os
import signal
import socket
import subprocess
import sys
import tempfile
import unittest

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "serve_site.py")
HOST = "127.0.0.1"


def free_port():
    with socket.socket() as probe:
        probe.bind((HOST, 0))
        return probe.getsockname()[1]


def listeners(port):
    """The local addresses that listen on the port, from the kernel's tables."""
    found = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table) as rows:
            next(rows)
            for row in rows:
                local, state = row.split()[1], row.split()[3]
                address, local_port = local.split(":")
                if state == "0A" and int(local_port, 16) == port:
                    found.append(address)
    return found


class Server:
    def __init__(self, site, port):
        self.port = port
        # Started as a script's job in the background is: with Ctrl+C's signal ignored.
        self.process = subprocess.Popen(
            [sys.executable, SERVER, site, str(port)], stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, text=True,
            preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_IGN))

    def lines_until_ready(self):
        lines = []
        while not lines or lines[-1] != "Beenden mit Strg+C.":
            line = self.process.stdout.readline()
            if not line:
                raise AssertionError(f"the server ended: {lines} {self.process.stderr.read()}")
            lines.append(line.rstrip("\n"))
        return lines

    def get(self, path):
        connection = http.client.HTTPConnection(HOST, self.port, timeout=60)
        connection.request("GET", path)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response.status, response.getheader("Content-Type"), body

    def interrupt(self):
        self.process.send_signal(signal.SIGINT)
        out, err = self.process.communicate(timeout=60)
        return self.process.returncode, out, err

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()


class ServeSiteTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.site = os.path.join(self.work.name, "site")
        files = {
            "index.html": b"<p>Spiele</p>",
            "alpha/index.html": b"<title>Alpha</title>",
            "alpha/alpha.wasm": b"\0asm\1\0\0\0",
            "alpha/alpha.js": b"var a;",
            "beta/index.html": b"<title>Beta</title>",
            "common/LiberationSans-Regular.ttf": b"\0\1\0\0",
            "common/face.css": b"body{}",
        }
        for name, content in files.items():
            os.makedirs(os.path.dirname(os.path.join(self.site, name)), exist_ok=True)
            with open(os.path.join(self.site, name), "wb") as file:
                file.write(content)
        # Beside the site, where no request may reach.
        with open(os.path.join(self.work.name, "secret.txt"), "w") as file:
            file.write("geheim")
        self.servers = []

    def tearDown(self):
        for server in self.servers:
            server.end()
        self.work.cleanup()

    def start(self, port):
        server = Server(self.site, port)
        self.servers.append(server)
        return server

    # Each game's address on a line of its own once the server listens, on 127.0.0.1 alone; the
    # files with their types, the WebAssembly's and the font's among them.
    def test_the_server_names_each_game_and_serves_its_files_with_their_types(self):
        port = free_port()
        server = self.start(port)
        self.assertEqual(server.lines_until_ready(), [
            "Die Spiele laufen im Browser unter diesen Adressen:",
            f"http://127.0.0.1:{port}/alpha/",
            f"http://127.0.0.1:{port}/beta/",
            "Beenden mit Strg+C.",
        ])
        self.assertEqual(listeners(port), ["0100007F"])
        for path, expected_type, expected_body in [
            ("/alpha/", "text/html", b"<title>Alpha</title>"),
            ("/alpha/alpha.wasm", "application/wasm", b"\0asm\1\0\0\0"),
            ("/alpha/alpha.js", "text/javascript", b"var a;"),
            ("/common/LiberationSans-Regular.ttf", "font/ttf", b"\0\1\0\0"),
            ("/common/face.css", "text/css", b"body{}"),
            ("/", "text/html", b"<p>Spiele</p>"),
        ]:
            with self.subTest(path=path):
                status, content_type, body = server.get(path)
                self.assertEqual((status, content_type, body), (200, expected_type, expected_body))

    # A folder without an index page is not listed, and no path leads out of the site.
    def test_no_folder_is_listed_and_no_path_leaves_the_site(self):
        server = self.start(free_port())
        server.lines_until_ready()
        for path in ["/common/", "/../secret.txt", "/%2e%2e/secret.txt", "/alpha/../../secret.txt",
                     "/..%2fsecret.txt", "//secret.txt"]:
            with self.subTest(path=path):
                status, _, body = server.get(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"geheim", body)
                self.assertNotIn(b"alpha", body)

    # Ctrl+C ends the server with a German line, also where its signal was ignored when it
    # started; the port is free at once for the next start, while one that is taken is refused
    # with advice.
    def test_ctrl_c_ends_the_server_and_frees_its_port(self):
        port = free_port()
        first = self.start(port)
        first.lines_until_ready()
        self.assertEqual(first.get("/alpha/")[0], 200)
        taken = self.start(port)
        _, err = taken.process.communicate(timeout=60)
        self.assertEqual(taken.process.returncode, 1)
        self.assertIn(f"Port {port} ist nicht frei", err)
        self.assertIn("PORT=8001 ./play web", err)

        status, out, err = first.interrupt()
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.splitlines()[-1], "Der Server ist beendet.")
        self.assertEqual(listeners(port), [])
        second = self.start(port)
        second.lines_until_ready()
        self.assertEqual(second.get("/beta/")[:2], (200, "text/html"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
