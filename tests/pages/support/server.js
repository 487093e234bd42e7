// A static server for web/ on loopback, answering like the host: the same
// content types, and the home page for a path that names no document.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const WEB_ROOT = fileURLToPath(new URL('../../../web/', import.meta.url));
const TYPES = {
  '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.json': 'application/json',
};

async function readDocument(urlPath) {
  let p = decodeURIComponent(urlPath).replace(/\/$/, '').replace(/^\//, '') || 'index.html';
  for (const candidate of [p, `${p}.html`, `${p}/index.html`, 'index.html']) {
    const file = path.join(WEB_ROOT, candidate);
    if (!file.startsWith(WEB_ROOT)) continue;
    try {
      return { body: await readFile(file), type: TYPES[path.extname(file)] ?? 'text/html' };
    } catch {
      // try the next candidate
    }
  }
  throw new Error('no home page');
}

// Starts the server; resolves with { origin, close }.
export async function startServer() {
  const server = createServer(async (req, res) => {
    try {
      const { body, type } = await readDocument(new URL(req.url, 'http://x').pathname);
      res.writeHead(200, { 'Content-Type': type });
      res.end(body);
    } catch (e) {
      res.writeHead(500);
      res.end(String(e));
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
