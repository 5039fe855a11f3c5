// node bench/web/measure.mjs SITE [LOADS]: prints the site's files raw and
// brotli-compressed (as the server sends them), then the time from navigation
// to the game's first main-menu frame (the page's own mark) over LOADS first
// visits and over LOADS visits served by the offline copy.
import fs from "node:fs";
import path from "node:path";
import { launchChromium, openGame, phone, phoneAgent, startServer, stopServer } from "../../tests/web/browser.mjs";

const [siteArg, loadsArg = "5"] = process.argv.slice(2);
const loads = Number(loadsArg);
if (!siteArg || !Number.isInteger(loads) || loads < 1) {
    console.error("usage: node bench/web/measure.mjs SITE [LOADS >= 1]");
    process.exit(2);
}
const site = path.resolve(siteArg);
if (!fs.existsSync(path.join(site, "index.html"))) {
    console.error(`no site in ${site}: run scripts/web first`);
    process.exit(2);
}

const kib = (bytes) => (bytes / 1024).toFixed(1).padStart(9);
let raw = 0;
let brotli = 0;
console.log("file                         raw KiB   brotli KiB");
for (const name of fs.readdirSync(site).filter((n) => !/\.(br|gz)$/.test(n)).sort()) {
    const size = fs.statSync(path.join(site, name)).size;
    // Files without a .br copy (PNG, compressed already) go as they are.
    const packed = fs.existsSync(path.join(site, name + ".br")) ? fs.statSync(path.join(site, name + ".br")).size : size;
    raw += size;
    brotli += packed;
    console.log(`${name.padEnd(26)} ${kib(size)}  ${kib(packed)}`);
}
console.log(`${"all".padEnd(26)} ${kib(raw)}  ${kib(brotli)}   (${(brotli / 1e6).toFixed(2)} MB brotli; goal < 2 MB)`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (v) => `${v.toFixed(0)} ms`;
const served = await startServer(site);
let chromium;
try {
    chromium = await launchChromium();
    const browser = chromium.browser;
    const firstVisits = [];
    for (let i = 0; i < loads; ++i) {
        // A context of its own each time: no HTTP cache, no offline copy.
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.emulate({ viewport: phone, userAgent: phoneAgent });
        firstVisits.push(await openGame(page, served.url));
        await context.close();
    }
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: phoneAgent });
    await openGame(page, served.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const fromCopy = [];
    for (let i = 0; i < loads; ++i) fromCopy.push(await openGame(page, served.url));
    console.log(`first main-menu frame, first visit:  median ${ms(median(firstVisits))} (${firstVisits.map(ms).join(", ")}; goal < 1000 ms)`);
    console.log(`first main-menu frame, offline copy: median ${ms(median(fromCopy))} (${fromCopy.map(ms).join(", ")})`);
} finally {
    await chromium?.close();
    await stopServer(served.server);
}
