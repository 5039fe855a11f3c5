// Plays the browser build's test page by touch in headless Chromium, on a
// 915x412 landscape phone at a device-pixel ratio of 2.6, as a player would:
// menu, training camp, briefing, walking, firing, a hidden page, settings that
// survive a reload, and a visit with the server gone. A screenshot of each
// step is kept in build/web/artefacts/.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { launchChromium, openGame, phone, phoneAgent, root, startServer, stopServer } from "./browser.mjs";

const site = path.join(root, "build/web/site-test");
const artefacts = path.join(root, "build/web/artefacts");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

describe("the browser build on a touch phone", () => {
    let chromium;
    let browser;
    let page;
    let served;
    let shots = 0;
    let briefingClose;  // the GO control's path

    before(async () => {
        assert.ok(fs.existsSync(path.join(site, "snowfront.wasm")), "no test page: run scripts/web first");
        fs.mkdirSync(artefacts, { recursive: true });
        for (const old of fs.readdirSync(artefacts)) if (old.endsWith(".png")) fs.rmSync(path.join(artefacts, old));
        served = await startServer(site);
        chromium = await launchChromium();
        browser = chromium.browser;
        page = await browser.newPage();
        page.on("console", (message) => {
            if (message.type() === "error") console.log(`page: ${message.text()}`);
        });
        page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
        await page.emulate({ viewport: phone, userAgent: phoneAgent });
    });

    after(async () => {
        await chromium?.close();
        if (served) await stopServer(served.server);
    });

    async function shot(name) {
        await sleep(150);  // a few frames past the change
        await page.screenshot({ path: path.join(artefacts, `${String(++shots).padStart(2, "0")}-${name}.png`) });
    }
    async function query(what, name = "", tag = "") {
        const text = await page.evaluate((w, t, n) => Module.ccall("snowfront_query", "string", ["string", "string", "string"], [w, t, n]), what, tag, name);
        const answer = JSON.parse(text);
        assert.ok(!(answer && answer.error), `query ${what} ${name}: ${answer && answer.error}`);
        return answer;
    }
    const object = async (name) => (await query("objects", name))[0];
    async function until(what, check, timeout = 10000) {
        const end = Date.now() + timeout;
        for (;;) {
            const value = await check();
            if (value) return value;
            if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
            await sleep(50);
        }
    }
    async function centreOf(objectPath) {
        const r = await query("rect", objectPath);
        assert.ok(r.active, `${objectPath} is not shown`);
        return { x: r.x + r.w / 2, y: r.y + r.h / 2, r };
    }
    async function tap(objectPath) {
        const { x, y } = await centreOf(objectPath);
        await page.touchscreen.tap(x, y);
    }
    async function open(url) {
        await openGame(page, url);
        await until("the main menu", async () => (await object("TrainingButton"))?.active);
    }
    const shown = async (name) => (await object(name))?.active === true;

    it("shows the main menu on the whole screen, at the device's pixel density, without Quit", async () => {
        await open(served.url);
        const canvas = await page.evaluate(() => {
            const c = document.getElementById("canvas");
            return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
        });
        assert.deepEqual([canvas.cssWidth, canvas.cssHeight], [915, 412]);
        assert.ok(Math.abs(canvas.width - 915 * 2.6) <= 1 && Math.abs(canvas.height - 412 * 2.6) <= 1, JSON.stringify(canvas));
        assert.equal(await shown("QuitButton"), false, "a browser tab has nothing to quit to");
        assert.equal(await shown("SettingsButton"), true);
        await shot("main-menu");
    });

    it("opens the training camp's briefing on a tap, which also starts the sound", async () => {
        await tap("Menu/TrainingButton");
        const close = await until("the briefing", async () => {
            const found = await object("Close");
            return found?.active ? found : null;
        });
        assert.equal(await query("rect", close.path).then((r) => r.active), true);
        assert.deepEqual(await page.evaluate(() => window.snowfrontPage.audioState()), ["running"]);
        await shot("briefing");
        briefingClose = close.path;
    });

    it("closes the briefing on a tap on GO", async () => {
        await tap(briefingClose);
        await until("the briefing to close", async () => !(await shown("Close")));
        assert.equal(await shown("Joystick"), true, "the touch controls are up");
        await shot("playing");
    });

    it("walks the soldier while a finger holds the joystick", async () => {
        const before = (await query("objects", "", "Player"))[0].position;
        const { x, y, r } = await centreOf("HUD/Pad-Rig/Joystick");
        const finger = await page.touchscreen.touchStart(x, y);
        await finger.move(x + r.w * 0.45, y);
        await sleep(1200);
        await shot("walking");
        await finger.end();
        const after = (await query("objects", "", "Player"))[0].position;
        assert.ok(after[0] > before[0] + 1, `he walked right: from ${before} to ${after}`);
    });

    it("spends a bullet on a tap on fire", async () => {
        const before = (await query("player")).BulletCount;
        assert.ok(before > 0, "he has bullets to fire");
        await tap("HUD/Pad-Rig/ShootButton");
        await until("the shot", async () => (await query("player")).BulletCount === before - 1);
        await shot("fired");
    });

    it("pauses the mission behind its panel, and stops the sound, as soon as the page is hidden", async () => {
        assert.equal(await shown("PausePanel"), false);
        // The frame that pauses runs inside the event: a hidden page gets no more frames.
        const during = await page.evaluate(() => {
            const hide = (hidden) => {
                Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
                Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
                document.dispatchEvent(new Event("visibilitychange"));
            };
            hide(true);
            const panel = JSON.parse(Module.ccall("snowfront_query", "string", ["string", "string", "string"], ["objects", "", "PausePanel"]))[0];
            const sound = window.snowfrontPage.audioState();
            hide(false);
            return { paused: panel.active, sound };
        });
        assert.deepEqual(during, { paused: true, sound: ["suspended"] });
        await shot("hidden-and-back");
        assert.equal(await shown("PausePanel"), true, "coming back does not resume by itself");
    });

    it("keeps a changed setting through a reload", async () => {
        await open(served.url);
        await tap("Menu/SettingsButton");
        await until("the settings", () => shown("Music"));
        const musicOff = async () => (await query("rect", "Settings/Panel/Music/Off")).active;
        const before = await musicOff();
        await tap("Settings/Panel/Music");
        await until("the music setting to change", async () => (await musicOff()) === !before);
        await until("the save to reach the browser's storage", () => page.evaluate(() => !Module.storagePending()));
        await shot("settings-changed");
        await open(served.url);
        await tap("Menu/SettingsButton");
        await until("the settings", () => shown("Music"));
        assert.equal(await musicOff(), !before, "the music setting survived the reload");
        await shot("settings-after-reload");
    });

    it("tells what went wrong, never a blank page, when the game's files do not arrive", async () => {
        const context = await browser.createBrowserContext();  // no offline copy here
        try {
            const other = await context.newPage();
            await other.emulate({ viewport: phone, userAgent: phoneAgent });
            await other.setRequestInterception(true);
            other.on("request", (request) => (request.url().endsWith("/snowfront.data") ? request.abort() : request.continue()));
            await other.goto(served.url, { waitUntil: "load" });
            await other.waitForSelector("#failure", { visible: true, timeout: 20000 });
            const text = await other.$eval("#failure", (e) => e.innerText);
            assert.match(text, /could not start/);
            assert.match(text, /snowfront\.data|network|load/i);
            assert.equal(await other.$eval("#loading", (e) => getComputedStyle(e).display), "none");
            await other.screenshot({ path: path.join(artefacts, `${String(++shots).padStart(2, "0")}-load-failure.png`) });
        } finally {
            await context.close();
        }
    });

    it("starts from its offline copy with the server stopped", async () => {
        await until("the offline copy", () =>
            page.evaluate(async () => {
                const ready = await navigator.serviceWorker.ready;
                if (!ready.active || !navigator.serviceWorker.controller) return false;
                const names = await caches.keys();
                if (names.length !== 1) return false;
                return (await (await caches.open(names[0])).keys()).length >= 9;
            }), 20000);
        await stopServer(served.server);
        await assert.rejects(fetch(served.url), "the server is gone");
        await open(served.url);
        assert.equal(await shown("SettingsButton"), true);
        await shot("offline-main-menu");
    });
});
