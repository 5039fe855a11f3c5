// Serves the browser build's site folder on this machine only, for playing and
// testing: `node scripts/web-server.mjs SITE PORT` (port 0: any free one; the
// first line printed names the address). Sends a file's brotli or gzip copy
// (FILE.br, FILE.gz) to a browser that takes it.
import { createServer } from "node:http";
import { stat, readFile } from "node:fs/promises";
import path from "node:path";

const [siteArg, portArg] = process.argv.slice(2);
if (!siteArg || !/^\d+$/.test(portArg ?? "") || Number(portArg) > 65535) {
    console.error("usage: node scripts/web-server.mjs SITE_FOLDER PORT (0-65535)");
    process.exit(2);
}
const site = path.resolve(siteArg);
const port = Number(portArg);

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
};

// The file under the site for a request path, or null for anything that would
// leave it (.., encoded slashes, hidden names) or is not plainly a file name.
function fileFor(urlPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath);
    } catch {
        return null;
    }
    if (decoded.includes("\0") || decoded.includes("\\")) return null;
    const parts = decoded.split("/").filter((p) => p !== "");
    if (parts.some((p) => p === ".." || p.startsWith("."))) return null;
    const file = path.join(site, ...(parts.length ? parts : ["index.html"]));
    return file.startsWith(site + path.sep) ? file : null;
}

async function isFile(file) {
    try {
        return (await stat(file)).isFile();
    } catch {
        return false;
    }
}

const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
        response.writeHead(405, { Allow: "GET, HEAD" }).end();
        return;
    }
    const file = fileFor(new URL(request.url, "http://localhost").pathname);
    const type = file && types[path.extname(file)];
    if (!type || !(await isFile(file))) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
    }
    const accepted = String(request.headers["accept-encoding"] ?? "");
    let body = file;
    const headers = { "Content-Type": type, "Cache-Control": "no-cache", Vary: "Accept-Encoding" };
    for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (new RegExp(`(^|[\\s,])${encoding}($|[\\s,;])`).test(accepted) && (await isFile(file + suffix))) {
            body = file + suffix;
            headers["Content-Encoding"] = encoding;
            break;
        }
    }
    try {
        const bytes = await readFile(body);
        headers["Content-Length"] = bytes.length;
        response.writeHead(200, headers);
        response.end(request.method === "HEAD" ? undefined : bytes);
    } catch (error) {
        response.writeHead(500, { "Content-Type": "text/plain" }).end(`cannot read the file: ${error.message}\n`);
    }
});

server.on("error", (error) => {
    console.error(`web server: ${error.message}`);
    process.exit(1);
});
// Loopback only: the site is for this machine's browsers.
server.listen(port, "127.0.0.1", () => console.log(`serving ${site} on http://localhost:${server.address().port}/ (Ctrl+C stops)`));
