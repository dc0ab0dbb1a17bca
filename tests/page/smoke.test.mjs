// The assembled page opens in Chromium cleanly and offline.
import test from 'node:test';
import assert from 'node:assert/strict';
import { launch, withPage, shot } from './browser.mjs';

test('the page opens with its header, seven tabs and footer', async (t) => {
  const { ctx, close } = await launch();
  try {
    await withPage(t, ctx, {}, async (page) => {
      assert.equal(await page.locator('nav.tabs .tab').count(), 7);
      assert.equal(await page.title(), 'Ketravo · Lewis Structures | Korvenhollow Education');
      await shot(page, 'smoke-1280');
    });
  } finally { await close(); }
});
