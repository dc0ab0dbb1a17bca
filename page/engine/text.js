// The engines' text helpers: quoting what the user typed (a quote is a
// short excerpt, so a message or label stays small and cheap to lay out
// whatever was pasted, and it never carries a character that is invisible
// or not allowed in markup, nor a combining mark with no letter of its own
// to sit on: a run of them stacks into a column over the text around, so
// those are written out as \uXXXX), the one markup escaper, and the minus
// sign, signed charges and counted words every engine writes alike. TXT,
// the public object, is excerpt, visible and html.

// C0 and C1 controls (NUL, tab and newline included), DEL, the two
// noncharacters XML refuses, and surrogates that are not half of a pair.
// eslint-disable-next-line no-control-regex -- finding control characters is the point
const HIDDEN = /[\u0000-\u001f\u007f-\u009f\ufffe\uffff]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;
// A combining mark at the start or after another mark.
const LONE_MARK = /(?<![^\p{M}])\p{M}/gu;
// Code points a quote keeps by default.
const QUOTE_LENGTH = 40;
// The markup of each character that is special in markup.
const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

// The minus sign every engine writes (U+2212), never the hyphen.
export const MINUS = '\u2212';
// Subscript and superscript digits; a character's position is its value.
const SUBSCRIPTS = '₀₁₂₃₄₅₆₇₈₉';
const SUPERSCRIPTS = '⁰¹²³⁴⁵⁶⁷⁸⁹';

// Returns the \uXXXX text of one UTF-16 unit or BMP character.
const codeText = (c) => '\\u' + c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0');

// Returns text with every hidden character and lone mark written as
// \uXXXX (a mark outside the BMP as its two halves).
export function visible(text) {
  return String(text).replace(LONE_MARK, (m) => m.split('').map(codeText).join('')).replace(HIDDEN, codeText);
}

// Returns true when s holds a surrogate pair at i.
const isPair = (s, i) => (s.charCodeAt(i) & 0xfc00) === 0xd800 && (s.charCodeAt(i + 1) & 0xfc00) === 0xdc00;

// Returns the index n code points after i in s, at most s.length.
function ahead(s, i, n) {
  for (let k = 0; k < n && i < s.length; k++) i += isPair(s, i) ? 2 : 1;
  return i;
}

// Returns the index n code points before i in s, at least 0.
function back(s, i, n) {
  for (let k = 0; k < n && i > 0; k++) i -= i >= 2 && isPair(s, i - 2) ? 2 : 1;
  return i;
}

// Returns text as a quote of at most max code points (40 by default): the
// whole of it when it is that short, else its start and its end around
// "…"; hidden characters are written out after the cut. Reads at most
// about max characters of the text, however long it is.
export function excerpt(text, max = QUOTE_LENGTH) {
  const s = String(text);
  if (ahead(s, 0, max) === s.length) return visible(s);
  const tail = Math.floor((max - 1) / 4);
  return visible(s.slice(0, ahead(s, 0, max - 1 - tail))) + '…' + visible(s.slice(back(s, s.length, tail)));
}

// Returns text with the characters that are special in markup escaped, so
// that it shows as typed in element content and in any quoted attribute:
// the page's one escaper, used by the engines and the views alike.
export function html(text) {
  return String(text).replace(/[&<>"']/g, (c) => ESCAPES[c]);
}

// Returns text made safe for a drawing's XML, in content or a quoted
// attribute: markup characters escaped and control characters (which XML
// does not allow) written as \uXXXX. Every drawing writes its text with it.
export const xmlText = (text) => html(visible(text));

// Returns the sign of a charge: "+" above 0, else the minus sign.
export const sign = (n) => (n > 0 ? '+' : MINUS);

// Returns a charge with its sign and magnitude: signed(1) = "+1", signed(-2) = "−2".
export const signed = (n) => sign(n) + Math.abs(n);

// Returns a formal-charge label, sign first and a magnitude of 1 left out:
// "+", "−", "+2".
export function chargeLabel(n) {
  const mag = Math.abs(n);
  return sign(n) + (mag > 1 ? mag : '');
}

// Returns an ion's charge as written after its formula, magnitude first and
// a magnitude of 1 left out: "2−", "+".
export function ionCharge(n) {
  const mag = Math.abs(n);
  return (mag > 1 ? mag : '') + sign(n);
}

// Returns word with an "s" unless n is 1: plural(2, 'group') = "groups".
export const plural = (n, word) => word + (n === 1 ? '' : 's');

// Returns n and its word: count(1, 'lone pair') = "1 lone pair", count(2, …) = "2 lone pairs".
export const count = (n, word) => n + ' ' + plural(n, word);

// Returns a list of phrases as a sentence says them: andList(['a', 'b', 'c']) = "a, b and c".
export const andList = (xs) => (xs.length < 2 ? xs.join('') : xs.slice(0, -1).join(', ') + ' and ' + xs[xs.length - 1]);

// Returns text with its digits as subscripts: subscript('SO4') = "SO₄".
export const subscript = (text) => String(text).replace(/\d/g, (d) => SUBSCRIPTS[d]);

// Returns text with its digits as superscripts: superscript('2') = "²".
export const superscript = (text) => String(text).replace(/\d/g, (d) => SUPERSCRIPTS[d]);

// Returns text with its subscript digits as plain digits: "SO₄" → "SO4".
export const unsubscript = (text) => text.replace(/[₀-₉]/g, (c) => String(SUBSCRIPTS.indexOf(c)));

// Returns text with its superscript digits as plain digits: "²" → "2".
export const unsuperscript = (text) => text.replace(/[⁰¹²³⁴⁵⁶⁷⁸⁹]/g, (c) => String(SUPERSCRIPTS.indexOf(c)));

// The public object: excerpt, visible, html, in that order.
export const TXT = Object.freeze({ excerpt, visible, html });
