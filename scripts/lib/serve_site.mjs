// The site's one server: scripts/web serves the built page with it, the web tests and the
// benchmark run against it. It serves a folder on the loopback address as docs/hosting.md says
// the site is to be hosted: compressed (brotli or gzip, as the browser takes them), every file
// revalidated with its ETag except the images, which may be kept for a year, and under the
// page's own Content-Security-Policy.
//   node scripts/lib/serve_site.mjs SITE_DIR [PORT]   prints the address as its last line
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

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
// Images that are compressed already go as they are.
const COMPRESSED = new Set(['.png']);

// The cache policy of a path: the icons and screenshots keep their names across builds and a
// stale one does no harm, so they may be kept; everything else (the page, its scripts, the engine, the manifest
// and above all sw.js) is asked for again on every use and answered 304 while unchanged.
export function cacheControl(path) {
  return /^\/(icons|screenshots)\//.test(path) ? 'public, max-age=31536000' : 'no-cache';
}

// The policy a server sends with the page and its service worker (what a policy governs: a
// document and a worker): the one the page carries in its <meta> (written at assembly, with the
// hashes of its inline style and script), and frame-ancestors, which only a header can say.
// Null for a page that carries none.
export function policyHeader(page) {
  const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(page);
  return meta ? `${meta[1]}; frame-ancestors 'none'` : null;
}

const headBytes = (headers) =>
  Object.entries(headers).reduce((n, [k, v]) => n + k.length + String(v).length + 4, 17);

// Serves `root` on 127.0.0.1 (a free port unless one is given). `routes` maps a path to
// { type, body } served in place of a file (the benchmark's floor page), which goes without the
// site's policy. The page and the worker go with the policy of its index.html as it is when
// asked for (a test may put a new build in its place). With `compress` (the
// default) bodies go compressed to a browser that takes brotli or gzip; `sent(path, bytes)`
// hears of every response's size on the wire (headers included); `hold(path)` may give a promise
// that the answer waits for (a test's slow file). Resolves to { url, close() };
// close() also ends open connections, as a server gone away would.
export function serve(root, { port = 0, routes = {}, compress = true, sent = () => {}, hold = () => null } = {}) {
  const base = resolve(root);
  const sockets = new Set();
  // Compressed bodies by ETag and encoding: each file is compressed once.
  const packed = new Map();
  const reply = (request, response, path, type, body, policy = null) => {
    const etag = `"${createHash('sha1').update(body).digest('hex')}"`;
    const headers = { 'content-type': type, 'cache-control': cacheControl(path), etag, vary: 'accept-encoding' };
    if (policy) headers['content-security-policy'] = policy;
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      sent(request.url, headBytes(headers));
      return;
    }
    const accepted = request.headers['accept-encoding'] ?? '';
    const encoding = /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : null;
    if (compress && encoding && !COMPRESSED.has(extname(path))) {
      const key = `${encoding} ${etag}`;
      if (!packed.has(key)) {
        packed.set(
          key,
          encoding === 'br'
            ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } })
            : gzipSync(body, { level: 9 }),
        );
      }
      body = packed.get(key);
      headers['content-encoding'] = encoding;
    }
    headers['content-length'] = Buffer.byteLength(body);
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
    sent(request.url, headBytes(headers) + Buffer.byteLength(body));
  };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    await hold(path);
    const route = routes[path];
    if (route) {
      reply(request, response, path, route.type, route.body);
      return;
    }
    const file = normalize(join(base, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      const governed = extname(file) === '.html' || path === '/sw.js';
      const page = governed ? await readFile(join(base, 'index.html'), 'utf8').catch(() => '') : '';
      reply(request, response, path, TYPES[extname(file)] ?? 'application/octet-stream', body, policyHeader(page));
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
    console.error('usage: node scripts/lib/serve_site.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serve(root, { port: Number(port ?? 0) });
  console.log(url);
}
