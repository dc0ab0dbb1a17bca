// Makes docs/builder.png, the README's picture of the page: the built page in
// headless Chromium, the builder showing a textbook ion (its two drawings and
// the six-step derivation), clipped from the top of the page to the end of
// the builder. Rewrites the file only when its bytes change.
// Usage: node scripts/screenshot.mjs   (the page: $KVH_BUILD or build/, as the tests)
import fs from 'node:fs';
import path from 'node:path';
import { launch, open } from '../tests/page/browser.mjs';
import { PAGE_FILE, ROOT } from '../tests/paths.mjs';

const OUT = path.join(ROOT, 'docs', 'builder.png');
const FORMULA = 'SO4^2-';
const WIDTH = 1280;
const HEIGHT = 1100;

// Returns the PNG bytes of the builder showing FORMULA.
async function capture() {
  if (!fs.existsSync(PAGE_FILE)) throw new Error(`no page at ${PAGE_FILE}: build it first (bash scripts/test.sh builds build/)`);
  const browser = await launch();
  try {
    const page = await open(browser.ctx, { width: WIDTH, height: HEIGHT });
    await page.fill('#lIn', FORMULA);
    await page.locator('#lOut ol.steps').waitFor();
    const pane = await page.locator('#pane-build').boundingBox();
    const bottom = Math.min(HEIGHT, Math.ceil(pane.y + pane.height + 14));
    const png = await page.screenshot({ clip: { x: 0, y: 0, width: WIDTH, height: bottom } });
    const problems = page.problems();
    if (problems.length) throw new Error(problems.join('\n'));
    return png;
  } finally {
    await browser.close();
  }
}

const png = await capture();
const rel = path.relative(process.cwd(), OUT);
if (fs.existsSync(OUT) && fs.readFileSync(OUT).equals(png)) {
  console.log(`${rel} is up to date`);
} else {
  fs.mkdirSync(path.dirname(OUT), { recursive: true });
  fs.writeFileSync(OUT, png);
  console.log(`${rel} written (${Math.round(png.length / 1024)} KB)`);
}
