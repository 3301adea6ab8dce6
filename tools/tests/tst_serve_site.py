#!/usr/bin/python3
"""The web server of ./play web, nginx with the site's configuration, held to what it promises:
the games' addresses once it listens, on 127.0.0.1 alone; the site's files with their types,
precompressed as the build writes them, cached by their names, with the security headers; a 400
for any bad address and German error pages; nothing outside the site; time-outs for slow and idle
clients, so that held connections stop no one else; HTTP/1.1 with keep-alive; the port checked
before it starts, and Ctrl+C ends it with the port free again."""
import gzip
import http.client
import os
import signal
import socket
import subprocess
import tempfile
import threading
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SERVER = os.path.join(TOOLS, "site_server", "serve_site")
PRECOMPRESS = os.path.join(TOOLS, "..", "runtime", "web", "precompress.cmake")
HOST = "127.0.0.1"

# The configuration's time-outs for a request that arrives too slowly and for an idle connection.
HEADER_TIMEOUT = 10
IDLE_TIMEOUT = 15
# How long a test waits for what a time-out must bring about: well beyond the time-outs above,
# well short of nginx's own defaults (60 and 75 s).
PATIENCE = 30

STRICT_POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
                 "font-src 'self'; img-src 'self' data:; connect-src 'self'; manifest-src 'self'; "
                 "worker-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'")
SECURITY_HEADERS = {
    "Content-Security-Policy": STRICT_POLICY,
    "X-Content-Type-Options": "nosniff",
    "Referrer-Policy": "no-referrer",
    "X-Frame-Options": "DENY",
}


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


def raw_answer(port, request):
    """The status line of the server's answer to bytes that no HTTP client would send, and its
    body."""
    with socket.create_connection((HOST, port), timeout=PATIENCE) as connection:
        connection.sendall(request)
        answer = b""
        while b"\r\n\r\n" not in answer or not answer.rstrip().endswith(b"</html>"):
            chunk = connection.recv(65536)
            if not chunk:
                break
            answer += chunk
    head, _, body = answer.partition(b"\r\n\r\n")
    return head.split(b"\r\n")[0].decode(), body


def closed_by_server(connection):
    """Waits until the server ends the connection; False if it still holds it after PATIENCE."""
    connection.settimeout(PATIENCE)
    try:
        while connection.recv(65536):
            pass
    except ConnectionResetError:
        pass
    except TimeoutError:
        return False
    return True


class Server:
    def __init__(self, site, port):
        self.port = port
        # A session of its own, as a terminal's foreground job is: Ctrl+C reaches the whole group.
        self.process = subprocess.Popen(
            [SERVER, site, str(port)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            text=True, start_new_session=True)

    def lines_until_ready(self):
        lines = []
        while not lines or lines[-1] != "Beenden mit Strg+C.":
            line = self.process.stdout.readline()
            if not line:
                raise AssertionError(f"the server ended: {lines} {self.process.stderr.read()}")
            lines.append(line.rstrip("\n"))
        return lines

    def connect(self):
        return http.client.HTTPConnection(HOST, self.port, timeout=PATIENCE)

    def get(self, path, headers=None, method="GET"):
        connection = self.connect()
        connection.request(method, path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def ctrl_c(self):
        os.killpg(self.process.pid, signal.SIGINT)
        out, err = self.process.communicate(timeout=PATIENCE)
        return self.process.returncode, out, err

    def end(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.communicate()


class ServeSiteTest(unittest.TestCase):
    FILES = {
        "index.html": b"<p>Spiele</p>" * 20,
        "alpha/index.html": b"<title>Alpha</title>" + b"<p>Rennen</p>" * 200,
        "alpha/alpha.wasm": b"\0asm\1\0\0\0" + bytes(4000),
        "alpha/alpha.js": b"var a = 1;\n" * 300,
        "beta/index.html": b"<title>Beta</title>",
        "common/LiberationSans-Regular.ttf": b"\0\1\0\0" + b"glyf" * 500,
        "common/face.css": b"body { margin: 0; }\n" * 100,
        "common/font-0123456789abcdef.woff2": b"wOF2",
        "common/.hidden": b"versteckt",
        "common/ohne_seite/notiz.txt": b"kein Spiel",
    }
    # What the build precompresses.
    COMPRESSED = ["index.html", "alpha/index.html", "alpha/alpha.wasm", "alpha/alpha.js",
                  "common/LiberationSans-Regular.ttf", "common/face.css"]

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.site = os.path.join(cls.work.name, "site")
        for name, content in cls.FILES.items():
            os.makedirs(os.path.dirname(os.path.join(cls.site, name)), exist_ok=True)
            with open(os.path.join(cls.site, name), "wb") as file:
                file.write(content)
        subprocess.run(["cmake", "-DFILES=" + ";".join(os.path.join(cls.site, name)
                                                       for name in cls.COMPRESSED),
                        "-P", PRECOMPRESS], check=True)
        # Beside the site, where no request may reach, also through a link inside it.
        secret = os.path.join(cls.work.name, "secret.txt")
        with open(secret, "w") as file:
            file.write("geheim")
        os.symlink(secret, os.path.join(cls.site, "alpha", "link.txt"))
        os.symlink(cls.work.name, os.path.join(cls.site, "aussen"))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def setUp(self):
        self.servers = []

    def tearDown(self):
        for server in self.servers:
            server.end()

    def start(self, port=None):
        server = Server(self.site, port or free_port())
        self.servers.append(server)
        return server

    def started(self):
        server = self.start()
        server.lines_until_ready()
        return server

    def assertSecure(self, response, what):
        for header, value in SECURITY_HEADERS.items():
            self.assertEqual(response.getheader(header), value, f"{header} of {what}")
        self.assertNotIn("unsafe-inline", response.getheader("Content-Security-Policy"))

    def assertGermanPage(self, body, title, what):
        page = body.decode()
        self.assertIn('<html lang="de">', page, what)
        self.assertIn(f"<title>{title}</title>", page, what)

    # Each game's address on a line of its own once the server listens, on 127.0.0.1 alone; the
    # files with their types and the security headers, the pages asked about again at each load
    # and a file named by its content kept for a year.
    def test_the_server_names_each_game_and_serves_its_files_with_types_and_caching(self):
        port = free_port()
        server = self.start(port)
        self.assertEqual(server.lines_until_ready(), [
            "Die Spiele laufen im Browser unter diesen Adressen:",
            f"http://127.0.0.1:{port}/alpha/",
            f"http://127.0.0.1:{port}/beta/",
            "Beenden mit Strg+C.",
        ])
        self.assertEqual(listeners(port), ["0100007F"])
        revalidate, forever = "no-cache", "public, max-age=31536000, immutable"
        for path, file, expected_type, cache in [
            ("/alpha/", "alpha/index.html", "text/html; charset=utf-8", revalidate),
            ("/alpha/alpha.wasm", "alpha/alpha.wasm", "application/wasm", revalidate),
            ("/alpha/alpha.js", "alpha/alpha.js", "text/javascript; charset=utf-8", revalidate),
            ("/common/LiberationSans-Regular.ttf", "common/LiberationSans-Regular.ttf",
             "font/ttf", revalidate),
            ("/common/face.css", "common/face.css", "text/css; charset=utf-8", revalidate),
            ("/common/font-0123456789abcdef.woff2", "common/font-0123456789abcdef.woff2",
             "font/woff2", forever),
            ("/", "index.html", "text/html; charset=utf-8", revalidate),
        ]:
            with self.subTest(path=path):
                response, body = server.get(path)
                self.assertEqual((response.status, response.getheader("Content-Type"), body),
                                 (200, expected_type, self.FILES[file]))
                self.assertEqual(response.getheader("Cache-Control"), cache)
                self.assertSecure(response, path)
                # A page asked about again is answered "unchanged" without its body.
                again, body = server.get(path, {"If-None-Match": response.getheader("ETag")})
                self.assertEqual((again.status, body), (304, b""))

    # What the build compressed goes out compressed as the browser asks for it, brotli first;
    # the same bytes once unpacked, and a cache told that the answer depends on the request.
    def test_precompressed_files_are_sent_as_the_browser_accepts_them(self):
        server = self.started()
        unpack = {"br": self.unbrotli, "gzip": gzip.decompress, None: lambda body: body}
        for name in self.COMPRESSED:
            path = "/" + name.removesuffix("index.html")
            for accepted, sent in [("br, gzip", "br"), ("gzip, deflate", "gzip"),
                                   ("identity", None)]:
                with self.subTest(path=path, accepted=accepted):
                    response, body = server.get(path, {"Accept-Encoding": accepted})
                    self.assertEqual(response.status, 200)
                    self.assertEqual(response.getheader("Content-Encoding"), sent)
                    self.assertEqual(unpack[sent](body), self.FILES[name])
                    if sent:
                        self.assertLess(len(body), len(self.FILES[name]))
                        self.assertIn("Accept-Encoding", response.getheader("Vary"))

    def unbrotli(self, body):
        return subprocess.run(["brotli", "--decompress", "--stdout"], input=body,
                              capture_output=True, check=True).stdout

    # A NUL, a lone surrogate, an overlong or broken UTF-8 sequence, a control character or a
    # path above the site is a bad request with a German page; no folder is listed, hidden files
    # and links out of the site are not there, and nothing but reading is allowed.
    def test_bad_addresses_are_refused_and_nothing_outside_the_site_is_served(self):
        server = self.started()
        bad, missing = (400, "Ungültige Anfrage"), (404, "Nicht gefunden")
        for path, (status, title) in [
            ("/alpha/%00", bad), ("/%00/alpha/", bad), ("/%ed%a0%80", bad), ("/alpha/%c0%af", bad),
            ("/alpha/%ff", bad), ("/alpha/%e2%82", bad), ("/alpha/%01", bad), ("/alpha/%7f", bad),
            ("/../secret.txt", bad), ("/alpha/../../secret.txt", bad), ("/%2e%2e/secret.txt", bad),
            ("/..%2fsecret.txt", bad),
            ("/common/", missing), ("/common/ohne_seite/", missing), ("/common/.hidden", missing),
            ("/common/%2ehidden", missing), ("/alpha/link.txt", missing),
            ("/aussen/secret.txt", missing), ("//secret.txt", missing), ("/gibt/es/nicht", missing),
            ("/%c3%a4rger", missing), ("/_fehler/404.html", missing),
        ]:
            with self.subTest(path=path):
                response, body = server.get(path)
                self.assertEqual(response.status, status)
                self.assertGermanPage(body, title, path)
                self.assertSecure(response, path)
                self.assertNotIn(b"geheim", body)
                self.assertNotIn(b"versteckt", body)
        for method in ("POST", "PUT", "DELETE"):
            with self.subTest(method=method):
                response, body = server.get("/alpha/", method=method)
                self.assertEqual(response.status, 405)
                self.assertGermanPage(body, "Nicht erlaubt", method)
        # Bytes in the request line that an HTTP client would refuse to send.
        for request in [b"GET /alpha/\x00 HTTP/1.1\r\nHost: a\r\n\r\n",
                        b"GET /alpha/\xed\xa0\x80 HTTP/1.1\r\nHost: a\r\n\r\n",
                        b"GET /\xff HTTP/1.1\r\nHost: a\r\n\r\n",
                        b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n"]:
            with self.subTest(request=request):
                status_line, body = raw_answer(server.port, request)
                self.assertRegex(status_line, r"^HTTP/1\.1 400 ")
                self.assertGermanPage(body, "Ungültige Anfrage", request)

    # Requests on one connection, one after the other, in HTTP/1.1.
    def test_one_connection_carries_many_requests(self):
        server = self.started()
        connection = server.connect()
        connection.connect()
        first_socket = connection.sock
        for path in ["/alpha/", "/alpha/alpha.js", "/common/face.css", "/beta/"] * 5:
            connection.request("GET", path)
            response = connection.getresponse()
            response.read()
            self.assertEqual((response.status, response.version), (200, 11))
            self.assertEqual(response.getheader("Connection"), "keep-alive")
        self.assertIs(connection.sock, first_socket)
        connection.close()

    # Hundreds of clients that hold half a request, and one that keeps an idle connection, stop
    # no other player's page, and the server lets them go after its time-outs; many connections at
    # once are all answered. The terminal hears nothing of it.
    def test_slow_idle_and_many_clients_stop_no_one_and_are_let_go(self):
        server = self.started()
        held = []
        for _ in range(300):
            connection = socket.create_connection((HOST, server.port), timeout=PATIENCE)
            connection.sendall(b"GET /alpha/ HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Ag")
            held.append(connection)
        idle = server.connect()
        idle.request("GET", "/beta/")
        idle.getresponse().read()

        response, body = server.get("/alpha/")
        self.assertEqual((response.status, body), (200, self.FILES["alpha/index.html"]))

        answers = []

        def fetch():
            connection = server.connect()
            connection.request("GET", "/alpha/alpha.wasm")
            answers.append(connection.getresponse().read())
            connection.close()
        crowd = [threading.Thread(target=fetch) for _ in range(400)]
        for thread in crowd:
            thread.start()
        for thread in crowd:
            thread.join()
        self.assertEqual(answers, [self.FILES["alpha/alpha.wasm"]] * 400)

        self.assertTrue(closed_by_server(idle.sock), "an idle connection is held for good")
        self.assertEqual([closed_by_server(connection) for connection in held], [True] * 300,
                         "a slow client's connection is held for good")
        for connection in held:
            connection.close()
        idle.close()
        _, out, err = server.ctrl_c()
        self.assertEqual((out.splitlines()[-1], err), ("Der Server ist beendet.", ""))

    # Ctrl+C ends the server with a German line; the port is free at once for the next start. A
    # port that is taken, or none at all, is refused with advice before anything starts.
    def test_ctrl_c_ends_the_server_and_a_taken_port_is_refused(self):
        port = free_port()
        first = self.start(port)
        first.lines_until_ready()
        self.assertEqual(first.get("/alpha/")[0].status, 200)
        taken = self.start(port)
        _, err = taken.process.communicate(timeout=PATIENCE)
        self.assertEqual((taken.process.returncode, err),
                         (1, f"Port {port} ist nicht frei. Ein anderer Port: PORT=8001 ./play web\n"))
        for argument, status, message in [
            (str(port), 1, f"Port {port} ist nicht frei. Ein anderer Port: PORT=8001 ./play web\n"),
            (str(free_port()), 0, ""),
            ("0", 1, "Kein gültiger Port: 0\n"), ("65536", 1, "Kein gültiger Port: 65536\n"),
            ("acht", 1, "Kein gültiger Port: acht\n"),
        ]:
            with self.subTest(port=argument):
                checked = subprocess.run([SERVER, "--check-port", argument], capture_output=True,
                                         text=True)
                self.assertEqual((checked.returncode, checked.stderr), (status, message))

        status, out, err = first.ctrl_c()
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.splitlines()[-1], "Der Server ist beendet.")
        self.assertEqual(listeners(port), [])
        second = self.start(port)
        second.lines_until_ready()
        self.assertEqual(second.get("/beta/")[0].status, 200)


if __name__ == "__main__":
    unittest.main(verbosity=2)
