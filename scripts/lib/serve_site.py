"""Serves a folder of static files on the loopback address until stopped.

    serve_site.py <folder>

Binds a free port on 127.0.0.1 and prints the page's address, http://127.0.0.1:PORT/, as the
last line of its output (requests are not logged). WebAssembly and the web app manifest go out
with their own media types, which browsers require, and every answer asks the browser to check
for a newer file, so a rebuilt page is seen at the next load.
"""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: serve_site.py <folder>")
    handler = functools.partial(Handler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
