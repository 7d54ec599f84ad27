// What the browser scripts share: a static server for the site, the browser, the game's test
// hooks (read only) and real mouse and touch input.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const WIDTH = 540, HEIGHT = 960;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
export const Sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function SiteFolder(argument) {
  return path.resolve(argument || new URL('../../build-web/site', import.meta.url).pathname);
}

function Serve(folder) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x').pathname;
    const file = path.join(folder, url === '/' ? 'index.html' : decodeURIComponent(url));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Serves the site, starts the browser in a fresh profile and hands a page to body; everything
// is closed afterwards. Console errors, page errors and failed requests are collected in errors.
export async function WithPage(site, errors, body) {
  const server = await Serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'escaperoom-browser-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: WIDTH, height: HEIGHT, hasTouch: true, isMobile: true });
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
    await body(page, base);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Opens the page and waits for the game's first frame; the title has faded in after a second.
export async function Open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.escaperoom && Module.escaperoom.firstFrame > 0,
                             { timeout: 30000 });
  await Sleep(1200);
}

const Call = (page, fn, arg) =>
  page.evaluate((f, a) => Module.ccall(f, 'string', ['string'], [a]), fn, arg);
export const Field = (page, name) => Call(page, 'web_field', name);
export const Cameras = (page) => page.evaluate(() => Module.ccall('web_cameras', 'string', [], []));
export const Shown = (page, name) =>
  page.evaluate((n) => Module.ccall('web_shown', 'number', ['string'], [n]) === 1, name);
export const EngineTime = (page) => page.evaluate(() => Module.ccall('web_time', 'number', [], []));
export const EngineFrames = (page) => page.evaluate(() => Module.ccall('web_frames', 'number', [], []));

// Where a tap on the node lands, in CSS points; throws when the node is not on the screen.
export async function Where(page, name) {
  const text = await Call(page, 'web_locate', name);
  if (!text) throw new Error(`"${name}" is not on the screen (cameras ${await Cameras(page)})`);
  const [x, y] = text.split(' ').map(Number);
  return { x, y };
}

// Waits until the engine has run the given number of frames more than now.
export async function Frames(page, count) {
  const until = (await EngineFrames(page)) + count;
  while ((await EngineFrames(page)) < until) await Sleep(10);
}

// A mouse click on the node; returns once the engine has seen the press and the release.
export async function Click(page, name, settle = 400) {
  const p = await Where(page, name);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await Frames(page, 1);
  await page.mouse.up();
  await Frames(page, 2);
  await Sleep(settle);
}

// A touch at a point; returns once the engine has seen the finger down and up.
export async function Touch(page, p, settle = 400) {
  await page.touchscreen.touchStart(p.x, p.y);
  await Frames(page, 1);
  await page.touchscreen.touchEnd();
  await Frames(page, 2);
  await Sleep(settle);
}

// Waits up to a few seconds for a condition of the game (animations run on the page's clock).
export async function Until(condition, seconds = 4) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await condition()) return true;
    await Sleep(100);
  }
  return false;
}
