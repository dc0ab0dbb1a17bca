// Markup by construction. The tagged template `html` escapes every value it
// inserts (with TXT.html, the page's one escaper), so text a user typed or
// an engine worded shows as text, in element content and in double-quoted
// attributes alike. Two kinds of value go in unchanged: markup that `raw`
// marks (chiefly what the engines draw and format: LEW.draw, BAL.fHTML, …) and
// what `html` itself returned, so templates nest. An array inserts each of
// its items by the same rules, with nothing between them. Any other value
// is turned into text as String does (numbers included) and escaped.
// A view never calls an escaper itself.

// The markup values `html` and `raw` made; nothing else passes unescaped.
const MARKUP = new WeakSet();

// Returns markup s as a value `html` inserts unchanged. It becomes s
// wherever it is made a string (`el.innerHTML = m`, String(m)); glued to
// text with + it throws instead, since the text would then be escaped with
// the markup, so markup is only ever put together in a template.
function mark(s) {
  const m = Object.freeze({
    [Symbol.toPrimitive](hint) {
      if (hint === 'string') return s;
      throw new TypeError('Markup is put together in an html template, not with +.');
    },
  });
  MARKUP.add(m);
  return m;
}

// Returns markup made outside the templates, marked to go into them
// unescaped: what an engine drew or formatted, or a quiz question's markup
// kept as text in its record.
export const raw = (s) => mark(String(s));

// Returns the markup of one inserted value.
const part = (v) => (Array.isArray(v) ? v.map(part).join('') : MARKUP.has(v) ? String(v) : TXT.html(v));

// Returns the markup of a template with each value inserted by the rules above.
export function html(strings, ...values) {
  let s = strings[0];
  values.forEach((v, k) => { s += part(v) + strings[k + 1]; });
  return mark(s);
}

// Returns the markup of a message shown in place of a result.
export const errorHTML = (message) => html`<p class="err">${message}</p>`;
