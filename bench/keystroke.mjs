// Shared by the Chromium keystroke benchmarks: times the input event of a
// view's field, in the page, for each text in turn.
//
// Returns { handler, layout, tick } from page for the field `input` and the
// output `output` (element ids): per text, the milliseconds from setting the
// text to the handler's return, and to the output's layout; tick, the clock's
// step. Each round visits every text once, so no text is timed twice in a
// row, after 20 rounds of warming up. The handler is synchronous: when
// dispatchEvent returns, the output has been replaced; reading offsetHeight
// then forces style and layout.
/* global document -- used inside page.evaluate, which runs in the page */
export function timeInput(page, { input, output, texts, rounds }) {
  return page.evaluate(({ input, output, texts, rounds }) => {
    const inp = document.getElementById(input);
    const out = document.getElementById(output);
    const handler = texts.map(() => []);
    const layout = texts.map(() => []);
    for (let k = 0; k < rounds + 20; k++) {
      for (let i = 0; i < texts.length; i++) {
        inp.value = texts[i];
        const t0 = performance.now();
        inp.dispatchEvent(new Event('input', { bubbles: true }));
        const t1 = performance.now();
        void out.offsetHeight;
        const t2 = performance.now();
        if (k >= 20) { handler[i].push(t1 - t0); layout[i].push(t2 - t0); }
      }
    }
    let tick = Infinity;
    for (let n = 0, a = performance.now(); n < 1e5; n++) {
      const b = performance.now();
      if (b > a) { tick = Math.min(tick, b - a); a = b; }
    }
    return { handler, layout, tick };
  }, { input, output, texts, rounds });
}
