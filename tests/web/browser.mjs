// What the browser test and the web benchmark share: the site's server on a
// free port of this machine, and headless Chromium (Debian's) as CI runs it.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
// A landscape phone of 915x412 CSS pixels at a device-pixel ratio of 2.6.
export const phone = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true };
export const phoneAgent = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36";

export function startServer(site) {
    return new Promise((resolve, reject) => {
        const server = spawn(process.execPath, [path.join(root, "scripts/web-server.mjs"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
        let printed = "";
        server.stdout.on("data", (chunk) => {
            printed += chunk;
            const found = /http:\/\/localhost:(\d+)\//.exec(printed);
            if (found) resolve({ server, url: found[0] });
        });
        server.on("exit", (code) => reject(new Error(`the server ended (${code}) before serving: ${printed}`)));
    });
}

export function stopServer(server) {
    return new Promise((resolve) => {
        if (server.exitCode !== null || server.signalCode !== null) return resolve();
        server.on("exit", resolve);
        server.kill();
    });
}

// CHROMIUM, else `chromium` on the PATH.
function chromiumPath() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
        const candidate = path.join(folder, "chromium");
        if (folder && fs.existsSync(candidate)) return candidate;
    }
    throw new Error("no chromium on the PATH (Debian's package chromium; scripts/web --test installs it)");
}

// Headless Chromium on a new, empty profile: { browser, close }, where close()
// ends it and removes the profile.
export async function launchChromium() {
    const userData = fs.mkdtempSync(path.join(os.tmpdir(), "snowfront-chromium-"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"];  // WebGL drawn in software
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium's sandbox refuses root
    try {
        const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: userData, args });
        const close = async () => {
            await browser.close();
            // Chromium's last writes may still land as it goes.
            fs.rmSync(userData, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        };
        return { browser, close };
    } catch (error) {
        fs.rmSync(userData, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        throw error;
    }
}

// Loads the page and waits for the game's first frame; its time from the navigation.
export async function openGame(page, url) {
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => window.snowfrontPage && window.snowfrontPage.firstFrameMs !== null, { timeout: 30000 });
    return page.evaluate(() => window.snowfrontPage.firstFrameMs);
}
