// Plays the whole escape in the browser with real input: tests/scripts/playthrough.txt (the
// headless driver's script, title to game clear) turned into Chromium mouse clicks and touches.
//   press NAME   a mouse click at the UI element       tap NAME   a touch at the world object
//   advance S    wait until the engine's clock is S seconds further
//   get FIELD    the progress field must be true (an array field: all true)
//   print cameras   MainCamera must show
// Other lines print the game's state in the driver and are skipped here. The game runs at
// quality 0 (half size), so that SwiftShader keeps close to real time.
//   node tests/web/playthrough.mjs [SITE_FOLDER]
import fs from 'node:fs';
import { Cameras, Click, EngineTime, Field, Open, Sleep, SiteFolder, Touch, Where, WithPage } from './page.mjs';

const script = new URL('../scripts/playthrough.txt', import.meta.url).pathname;
const errors = [];

async function Run(page, base) {
  await Open(page, base + '?lang=en');
  await Click(page, 'ChangeQuality');
  let step = '';
  const lines = fs.readFileSync(script, 'utf8').split('\n');
  const started = Date.now();
  for (const [index, raw] of lines.entries()) {
    const line = raw.trim();
    if (line.startsWith('#> ')) step = line.slice(3);
    if (!line || line.startsWith('#')) continue;
    const [command, ...words] = line.split(/\s+/);
    const rest = words.join(' ');
    const where = `line ${index + 1} (step ${step || 'start'}): ${line}`;
    if (command === 'press') {
      await Click(page, rest, 0);
    } else if (command === 'tap') {
      await Touch(page, await Where(page, rest), 0);
    } else if (command === 'advance') {
      const until = (await EngineTime(page)) + Number(rest);
      while ((await EngineTime(page)) < until) await Sleep(20);
    } else if (command === 'get') {
      const value = await Field(page, rest);  // true, or an array field's [true,...,true]
      if (!/^(true|\[true(,true)*\])$/.test(value)) throw new Error(`${where}: ${rest} is ${value}`);
    } else if (command === 'print' && rest === 'cameras') {
      const cameras = await Cameras(page);
      if (!cameras.includes('MainCamera')) throw new Error(`${where}: cameras ${cameras}`);
      if (step) console.log(`step ${step} done (${((Date.now() - started) / 1000).toFixed(0)} s)`);
    }
  }
  const clear = await page.evaluate(() => Module.ccall('web_shown', 'number', ['string'], ['ClearHomeButton']));
  if (!clear) throw new Error('the game clear screen is not shown at the end');
  console.log(`the game clear screen after ${((Date.now() - started) / 1000).toFixed(0)} s`);
}

WithPage(SiteFolder(process.argv[2]), errors, Run).then(() => {
  if (errors.length) {
    console.log(`console errors: ${errors.join(' | ')}`);
    process.exit(1);
  }
  console.log('the whole escape played in the browser');
}).catch((e) => {
  console.error(e.message || e);
  process.exit(1);
});
