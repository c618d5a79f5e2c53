// A static server for the site on 127.0.0.1 (a secure context): `make play-web` and the tests.
// node serve.js FOLDER [PORT] [PREFIX] [--open]: serves FOLDER at http://127.0.0.1:PORT/PREFIX (PORT 0:
// any free port); prints the address once it listens (and with --open opens it in the player's
// browser), and serves until stopped.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.bmp': 'image/bmp', '.mp3': 'audio/mpeg', '.dat': 'application/octet-stream', '.zip': 'application/zip',
};

function serve(folder, port, prefix) {
  const root = path.resolve(folder);
  const base = '/' + (prefix || '').replace(/^\/+|\/+$/g, '');
  const start = base === '/' ? '/' : base + '/';
  const server = http.createServer((request, response) => {
    const address = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (address === base && base !== '/') {
      response.writeHead(301, { Location: start });
      return response.end();
    }
    if (!address.startsWith(start)) {
      response.writeHead(404);
      return response.end();
    }
    let file = path.join(root, address.slice(start.length));
    if (!file.startsWith(root)) {
      response.writeHead(403);
      return response.end();
    }
    fs.stat(file, (error, info) => {
      if (!error && info.isDirectory())
        file = path.join(file, 'index.html');
      fs.readFile(file, (readError, bytes) => {
        if (readError) {
          response.writeHead(404, { 'Content-Type': 'text/plain' });
          return response.end('not found');
        }
        response.writeHead(200, { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
                                  'Cache-Control': 'no-cache' });
        response.end(request.method === 'HEAD' ? undefined : bytes);
      });
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const open = process.argv.includes('--open');
  const [folder, port, prefix] = process.argv.slice(2).filter((argument) => argument !== '--open');
  serve(folder, Number(port || 8080), prefix).then((server) => {
    const base = (prefix || '').replace(/^\/+|\/+$/g, '');
    const address = `http://127.0.0.1:${server.address().port}/${base ? base + '/' : ''}`;
    console.log(address);
    if (open)
      require('child_process').spawn('xdg-open', [address], { stdio: 'ignore', detached: true })
        .on('error', () => console.log('Open it in a browser.')).unref();
  });
}
