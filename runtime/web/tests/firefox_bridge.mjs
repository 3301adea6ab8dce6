// Debian's Firefox ESR, headless with a fresh profile, driven over WebDriver BiDi by puppeteer-core
// for the Python tests (firefox.py): one command a line on standard input, as JSON
// {"id": n, "command": name, "args": [...]}, and one answer a line on standard output,
// {"id": n, "result": ...} or {"id": n, "error": text}. The browser ends with the input.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import readline from "node:readline";
import puppeteer from "puppeteer-core";

const profile = mkdtempSync(join(tmpdir(), "firefox-test-profile-"));
const browser = await puppeteer.launch({
  browser: "firefox",
  executablePath: "/usr/bin/firefox-esr",
  headless: true,
  userDataDir: profile,
  extraPrefsFirefox: {
    // What a first run would show, and the offers that would cover the page.
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.translations.enable": false,
    "browser.aboutwelcome.enabled": false,
    "full-screen-api.warning.timeout": 0,
  },
});
const page = (await browser.pages())[0] ?? (await browser.newPage());

const commands = {
  goto: (url) => page.goto(url, { waitUntil: "load" }).then(() => null),
  // An expression, awaited where it is a promise; its value as JSON.
  evaluate: (expression) => page.evaluate(`(async () => (${expression}))()`),
  click: (selector) => page.click(selector).then(() => null),
  clickAt: (x, y) => page.mouse.click(x, y).then(() => null),
  type: (text) => page.keyboard.type(text).then(() => null),
  press: async (key, modifiers) => {
    for (const modifier of modifiers) await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
    return null;
  },
  viewport: (width, height, deviceScaleFactor) =>
    page.setViewport({ width, height, deviceScaleFactor }).then(() => null),
  screenshot: (x, y, width, height) =>
    page.screenshot({ clip: { x, y, width, height }, encoding: "base64", captureBeyondViewport: false }),
};

const out = (answer) => process.stdout.write(JSON.stringify(answer) + "\n");
const input = readline.createInterface({ input: process.stdin });
let queue = Promise.resolve();
input.on("line", (line) => {
  const { id, command, args } = JSON.parse(line);
  // One command at a time, in order, as the test sent them.
  queue = queue.then(async () => {
    try {
      const result = await commands[command](...args);
      out({ id, result: result === undefined ? null : result });
    } catch (error) {
      out({ id, error: String(error && error.stack ? error.stack : error) });
    }
  });
});
input.on("close", async () => {
  await queue;
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
});
