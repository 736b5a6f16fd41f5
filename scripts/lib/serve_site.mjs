// A small static server for the built site on the loopback address. As a program it serves
// a folder and prints its address as the last line: node serve.mjs build-web/site [port]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { createHash } from 'node:crypto';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// Serves `root` on 127.0.0.1 (a free port unless one is given). `routes` maps a path to
// { type, body } served in place of a file (the benchmark's floor page). With `gzip` the
// bodies go compressed to a browser that takes gzip, as a production server sends them, and
// `sent(path, bytes)` hears of every response's size on the wire (headers included).
// Resolves to { url, close() }; close() also ends open connections, as a server gone away
// would.
export function serve(root, { port = 0, routes = {}, gzip = false, sent = () => {} } = {}) {
  const base = resolve(root);
  const sockets = new Set();
  const reply = (request, response, type, body) => {
    // Revalidated on every use, answered with 304 while unchanged, as common servers do.
    const etag = `"${createHash('sha1').update(body).digest('hex')}"`;
    const headers = { 'content-type': type, 'cache-control': 'no-cache', etag };
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      sent(request.url, Object.entries(headers).reduce((n, [k, v]) => n + k.length + String(v).length + 4, 17));
      return;
    }
    if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      body = gzipSync(body, { level: 9 });
      headers['content-encoding'] = 'gzip';
    }
    headers['content-length'] = Buffer.byteLength(body);
    response.writeHead(200, headers);
    response.end(body);
    const head = Object.entries(headers).reduce((n, [k, v]) => n + k.length + String(v).length + 4, 17);
    sent(request.url, head + Buffer.byteLength(body));
  };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const route = routes[path];
    if (route) {
      reply(request, response, route.type, route.body);
      return;
    }
    const file = normalize(join(base, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      reply(request, response, TYPES[extname(file)] ?? 'application/octet-stream', body);
    } catch {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
    }
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      done({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () =>
          new Promise((closed) => {
            for (const socket of sockets) socket.destroy();
            server.close(() => closed());
          }),
      });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serve(root, { port: Number(port ?? 0) });
  console.log(url);
}
