#!/usr/bin/env python3
"""Serves the web build (build/web/app/web) for ./play --web: a plain static server with the MIME type
browsers insist on for WebAssembly and no caching, so a rebuilt page is what a reload gets.

    scripts/serve_web.py [--host ADDRESS] [--port N] FOLDER

--host 127.0.0.1 (the default) keeps it to this machine; --host 0.0.0.0 opens it to the local network,
so a phone on the same network can play it."""
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass  # quiet: the page's own console says what matters


def local_addresses():
    """This machine's addresses on the local network, best effort (for the printed hint only)."""
    found = set()
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing interface
            found.add(s.getsockname()[0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("folder")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        sys.exit(f"serve_web: cannot listen on {args.host}:{args.port}: {e.strerror} (try --port N)")
    port = server.server_address[1]
    if args.host in ("0.0.0.0", "::"):
        print(f"longshot in the browser, open to the local network on port {port}:")
        for address in local_addresses() or ["<this machine's address>"]:
            print(f"  http://{address}:{port}/")
    else:
        print(f"longshot in the browser: http://{args.host}:{port}/")
    print("  options go in the address, e.g. ?start=0,2,0 or ?autoplay&start=0,2,0 (?help lists them)")
    print("  Ctrl+C stops the server")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
