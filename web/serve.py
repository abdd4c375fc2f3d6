#!/usr/bin/env python3
"""The small static server of the browser build: serves the site folder on 127.0.0.1.

Files go out gzip-compressed when the browser accepts it: the site's own .gz copy beside the
file when it has one (what a static host would serve), else compressed here once per file and
version and kept in memory. .wasm goes with the type browsers need for streaming compilation.
Every answer asks the browser to check back before reusing its copy, so a rebuilt site is
picked up on reload, and a copy that is still current is confirmed without its body (304).

    python3 web/serve.py SITE_DIR [--port 8000] [--quiet]
"""
import argparse
import gzip
import http.server
import os
import sys
import threading

COMPRESSIBLE = {'.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.css', '.svg',
                '.txt'}
TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.data': 'application/octet-stream',
    '.html': 'text/html; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.ogg': 'audio/ogg',
    '.png': 'image/png',
}


class Compressed:
    """gzip bytes by (path, size, mtime), made once per file version."""

    def __init__(self):
        self._lock = threading.Lock()
        self._cache = {}

    def get(self, path):
        st = os.stat(path)
        # The site's own compressed copy, when it is at least as new as the file.
        try:
            packed = os.stat(path + '.gz')
            if packed.st_mtime_ns >= st.st_mtime_ns:
                with open(path + '.gz', 'rb') as f:
                    return f.read()
        except OSError:
            pass
        key = (path, st.st_size, st.st_mtime_ns)
        with self._lock:
            hit = self._cache.get(key)
        if hit is not None:
            return hit
        with open(path, 'rb') as f:
            data = gzip.compress(f.read(), compresslevel=9, mtime=0)
        with self._lock:
            self._cache = {k: v for k, v in self._cache.items() if k[0] != path}
            self._cache[key] = data
        return data


def make_handler(root, quiet, compressed):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def end_headers(self):
            self.send_header('Cache-Control', 'no-cache')
            super().end_headers()

        def guess_type(self, path):
            ext = os.path.splitext(path)[1].lower()
            return TYPES.get(ext) or super().guess_type(path)

        def list_directory(self, path):
            self.send_error(404, 'Not found')
            return None

        def send_head(self):
            path = self.translate_path(self.path)
            if os.path.isdir(path):
                path = os.path.join(path, 'index.html')
            ext = os.path.splitext(path)[1].lower()
            accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
            if ext not in COMPRESSIBLE or not accepts or not os.path.isfile(path):
                return super().send_head()
            try:
                st = os.stat(path)
            except OSError:
                self.send_error(404, 'Not found')
                return None
            tag = f'"{st.st_size:x}-{st.st_mtime_ns:x}-gzip"'
            if tag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
                self.send_response(304)
                self.send_header('ETag', tag)
                self.send_header('Vary', 'Accept-Encoding')
                self.end_headers()
                return None
            try:
                body = compressed.get(path)
            except OSError:
                self.send_error(404, 'Not found')
                return None
            self.send_response(200)
            self.send_header('ETag', tag)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            if self.command == 'HEAD':
                return None
            self.wfile.write(body)
            return None

        def log_message(self, fmt, *args):
            if not quiet:
                super().log_message(fmt, *args)

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site', help='the site folder (build-web/site)')
    parser.add_argument('--port', type=int, default=8000)
    parser.add_argument('--quiet', action='store_true', help='no line per request')
    args = parser.parse_args()
    root = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(root, 'index.html')):
        print(f'serve: {root} has no index.html; build the site first', file=sys.stderr)
        return 1
    handler = make_handler(root, args.quiet, Compressed())
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler)
    print(f'Serving {root} on http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
