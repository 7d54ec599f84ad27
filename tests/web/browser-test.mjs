// Plays the browser build (build-web/site) in headless Chromium over the DevTools protocol with
// real mouse, touch and key events: the title in both languages, a new game, a close-up, the
// tongs, a reload and Continue, a tap on a point the quit dialog covers, and no console error.
// The page is only read through its test hooks (where a node is, which cameras show, a progress
// field), never driven through them.
//   node tests/web/browser-test.mjs [SITE_FOLDER]
import fs from 'node:fs';
import path from 'node:path';
import { Cameras, Click, Field, HEIGHT, Open, Shown, Sleep, SiteFolder, Touch, Until, WIDTH, Where, WithPage } from './page.mjs';

const failures = [];
const consoleErrors = [];
function Check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// SHOTS=folder keeps every screenshot taken, numbered, for a look.
let shot = 0;
async function Region(page, box) {
  const png = await page.screenshot({ encoding: 'base64' });
  if (process.env.SHOTS) fs.writeFileSync(path.join(process.env.SHOTS, `${++shot}.png`), png, 'base64');
  return page.evaluate(async (b64, box) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const x = Math.round(box[0] * image.width), y = Math.round(box[1] * image.height);
    const w = Math.round((box[2] - box[0]) * image.width), h = Math.round((box[3] - box[1]) * image.height);
    const data = ctx.getImageData(x, y, w, h).data;
    const cells = [];
    for (let cy = 0; cy + 8 <= h; cy += 8)
      for (let cx = 0; cx + 8 <= w; cx += 8) {
        let sum = 0;
        for (let j = 0; j < 8; ++j)
          for (let i = 0; i < 8; ++i) {
            const k = ((cy + j) * w + cx + i) * 4;
            sum += (data[k] + data[k + 1] + data[k + 2]) / 3;
          }
        cells.push(sum / 64);
      }
    return cells;
  }, png, box);
}

const Spread = (cells) => {
  const mean = cells.reduce((a, b) => a + b, 0) / cells.length;
  return Math.sqrt(cells.reduce((a, b) => a + (b - mean) ** 2, 0) / cells.length);
};
const Difference = (a, b) => a.reduce((s, v, i) => s + Math.abs(v - b[i]), 0) / a.length;
const LargestChange = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));


const TITLE = [0.05, 0.08, 0.95, 0.36];  // the title card
const STRIP = [0, 0.89, 1, 1];           // the item strip along the bottom (dark; the tongs
                                         // are a thin grey bar in it)

async function Main() {
  await WithPage(SiteFolder(process.argv[2]), consoleErrors, async (page, base) => {
    // The title in both languages: a drawn title card that differs between them.
    await Open(page, base + '?lang=en');
    const english = await Region(page, TITLE);
    await Open(page, base + '?lang=ja');
    const japanese = await Region(page, TITLE);
    Check(Spread(english) > 8 && Spread(japanese) > 8, 'the title card is drawn in both languages');
    Check(Difference(english, japanese) > 3, 'the Japanese title differs from the English one');

    // Another phone's shape at a pixel ratio of 3: the canvas fills it, drawn at the cap of 2,
    // and the title's buttons stay on the screen.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await Sleep(500);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { width: c.width, height: c.height, css: { width: r.width, height: r.height } };
    });
    Check(canvas.width === 780 && canvas.height === 1688 && canvas.css.width === 390 &&
          canvas.css.height === 844, `the canvas fills a 390 x 844 phone (${canvas.width} x ${canvas.height} pixels, ${canvas.css.width} x ${canvas.css.height} points)`);
    const quit = await Where(page, 'QuitGameButton');
    Check(quit.x > 0 && quit.x < 390 && quit.y > 0 && quit.y < 844, 'the title fits that screen');
    await page.setViewport({ width: WIDTH, height: HEIGHT, hasTouch: true, isMobile: true });
    await Sleep(500);

    // A new game by mouse (sound starts with it), then the world by touch: into the hearth's
    // close-up, the tongs.
    await Open(page, base + '?lang=en');
    const download = await page.evaluate(() => performance.getEntriesByType('resource')
      .concat(performance.getEntriesByType('navigation'))
      .reduce((sum, e) => sum + (e.transferSize || e.encodedBodySize || 0), 0));
    const firstFrame = await page.evaluate(() => Module.escaperoom.firstFrame);
    Check(download > 0 && download <= 10e6, `the page downloads ${(download / 1e6).toFixed(2)} MB (at most 10)`);
    Check(firstFrame <= 3000, `navigation to the title's first frame takes ${firstFrame.toFixed(0)} ms (at most 3000)`);
    const audioBefore = await page.evaluate(() => Module.escaperoom.AudioState());
    await Click(page, 'NewGameButton');
    Check(audioBefore !== 'running' &&
          (await Until(async () => (await page.evaluate(() => Module.escaperoom.AudioState())) === 'running')),
          `sound starts with the first tap (${audioBefore} before it)`);
    if (await Shown(page, 'NewGameYesButton')) await Click(page, 'NewGameYesButton');
    await Sleep(1500);
    Check((await Cameras(page)).includes('MainCamera'), 'a new game starts in the main view');
    const emptyStrip = await Region(page, STRIP);
    const hearth = await Where(page, 'Hearth');
    await Touch(page, hearth);
    Check(await Until(async () => !(await Cameras(page)).includes('MainCamera')),
          `a tap opens the hearth's close-up (${await Cameras(page)})`);
    await Sleep(800);
    await Touch(page, await Where(page, 'Trig_HearthSide'));
    await Sleep(1200);
    const saves = await page.evaluate(() => Module.escaperoom.saves);
    await Touch(page, await Where(page, 'Tongs'));
    await Sleep(800);
    Check((await Field(page, 'item_Tongs')) === 'true', 'a tap takes the tongs');
    await page.waitForFunction((n) => Module.escaperoom.saves > n && !Module.escaperoom.busy,
                               { timeout: 10000 }, saves);
    Check(true, 'the record reached IndexedDB');

    // Reload, Continue: the tongs are still in the strip.
    await Open(page, base + '?lang=en');
    Check((await Field(page, 'item_Tongs')) === 'true', 'the reloaded title has read the record');
    await Touch(page, await Where(page, 'LoadGame'));
    await Sleep(1500);
    Check((await Cameras(page)).includes('MainCamera'), 'Continue opens the main view');
    Check(await Shown(page, 'Item_Tongs'), 'the tongs model is in the strip');
    const change = LargestChange(await Region(page, STRIP), emptyStrip);
    Check(change > 5, `the strip shows the tongs (a part of it changed by ${change.toFixed(1)})`);

    // Frame times of the main view (the busiest view the desktop measured): the intervals
    // between the browser's animation frames over four seconds.
    const intervals = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const end = performance.now() + 4000;
      function Tick(t) {
        times.push(t);
        if (t < end) requestAnimationFrame(Tick);
        else resolve(times.slice(1).map((v, i) => v - times[i]));
      }
      requestAnimationFrame(Tick);
    }));
    intervals.sort((a, b) => a - b);
    const p99 = intervals[Math.min(intervals.length - 1, Math.floor(intervals.length * 0.99))];
    const average = intervals.reduce((a, b) => a + b, 0) / intervals.length;
    console.log(`budget main view: ${intervals.length} frames, average ${average.toFixed(1)} ms, ` +
                `p99 ${p99.toFixed(1)} ms between animation frames (target 33)`);

    // The browser's back gesture is the back key: it opens the quit dialog; No closes it.
    await page.evaluate(() => history.back());
    Check(await Until(() => Shown(page, 'QuitNoButton')), 'the back gesture opens the quit dialog');
    await Sleep(300);
    await Click(page, 'QuitNoButton');
    Check(await Until(async () => !(await Shown(page, 'QuitNoButton'))), 'No closes the quit dialog');

    // The quit dialog's panel covers the whole view: a tap on the hearth under it reaches
    // nothing. The point is the upper part of the hearth, clear of the dialog's own buttons;
    // the same tap opens the hearth once the dialog is gone.
    await page.keyboard.press('Escape');
    Check(await Until(() => Shown(page, 'QuitNoButton')), 'Escape opens the quit dialog');
    await Sleep(300);
    const buttons = [await Where(page, 'Quit'), await Where(page, 'QuitNoButton')];
    const covered = { x: hearth.x, y: Math.min(...buttons.map((b) => b.y)) - 70 };
    await Touch(page, covered);
    await Sleep(1200);
    Check((await Cameras(page)).includes('MainCamera') && (await Shown(page, 'QuitNoButton')),
          'a tap on the covered hearth opens nothing');
    await Click(page, 'QuitNoButton');
    Check(await Until(async () => !(await Shown(page, 'QuitNoButton'))), 'No closes it again');
    await Touch(page, covered);
    Check(await Until(async () => !(await Cameras(page)).includes('MainCamera')),
          'the uncovered hearth answers the same tap');

    // Home: the title comes back with the simulated interstitial over it. It takes the pointer
    // while it counts down; then its close button (a real click) closes it.
    await Touch(page, await Where(page, 'BackButton'));
    await Click(page, 'HomeButton');
    const Ad = () => page.evaluate(() => Module.ccall('web_ad', 'string', [], []));
    Check(await Until(async () => (await Ad()) === 'counting', 6), 'home shows the simulated interstitial');
    const title = await Where(page, 'NewGameButton');
    await Touch(page, title);
    Check(!(await Shown(page, 'NewGameYesButton')) && (await Ad()) !== '',
          'the title under the ad does not answer a tap');
    Check(await Until(async () => /^[0-9.]+ [0-9.]+$/.test(await Ad()), 10), 'the ad can be closed after its countdown');
    const [x, y] = (await Ad()).split(' ').map(Number);
    await page.mouse.click(x, y);
    Check(await Until(async () => (await Ad()) === ''), 'its close button closes it');

    console.log('frame work in the game (ms): ' +
                await page.evaluate(() => Module.ccall('web_frame_stats', 'string', [], [])));

    // Quit from the title: the game stops and the page says the tab can be closed.
    await page.keyboard.press('Escape');
    Check(await Until(() => Shown(page, 'QuitNoButton')), 'Escape on the title opens the quit dialog');
    await Sleep(300);
    // (a plain click: the engine stops with it, so there are no frames to wait for)
    const yes = await Where(page, 'Quit');
    await page.mouse.click(yes.x, yes.y);
    Check(await Until(() => page.evaluate(() =>
            document.getElementById('canvas').style.visibility === 'hidden' &&
            document.getElementById('status').textContent.includes('close this tab'))),
          'Yes stops the game and says the tab can be closed');
  });
  Check(consoleErrors.length === 0, `no console error${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
  if (failures.length) {
    console.log(`${failures.length} browser check(s) failed`);
    process.exit(1);
  }
  console.log('all browser checks passed');
}

Main().catch((e) => {
  console.error(e);
  process.exit(1);
});
