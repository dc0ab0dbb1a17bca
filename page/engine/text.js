// TXT: the one way the engines and views quote text the user typed, and
// their one markup escaper. A quote
// is a short excerpt, so a message or label stays small and cheap to lay out
// whatever was pasted, and it never carries a character that is invisible or
// not allowed in markup, nor a combining mark with no letter of its own to
// sit on (a run of them stacks into a column over the text around): those
// are written out as \uXXXX.
export const TXT = (function () {
  'use strict';
  // C0 and C1 controls (NUL, tab and newline included), DEL, the two
  // noncharacters XML refuses, and surrogates that are not half of a pair.
  // eslint-disable-next-line no-control-regex -- finding control characters is the point
  const HIDDEN = /[\u0000-\u001f\u007f-\u009f\ufffe\uffff]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;
  // A combining mark at the start or after another mark.
  const LONE_MARK = /(?<![^\p{M}])\p{M}/gu;
  const LONG = 40;

  // Returns the \uXXXX text of one UTF-16 unit or BMP character.
  const code = (c) => '\\u' + c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0');
  // Returns text with every hidden character and lone mark written as
  // \uXXXX (a mark outside the BMP as its two halves).
  const visible = (text) => String(text).replace(LONE_MARK, (m) => m.split('').map(code).join(''))
    .replace(HIDDEN, code);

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
  function excerpt(text, max = LONG) {
    const s = String(text);
    if (ahead(s, 0, max) === s.length) return visible(s);
    const tail = Math.floor((max - 1) / 4);
    return visible(s.slice(0, ahead(s, 0, max - 1 - tail))) + '…' + visible(s.slice(back(s, s.length, tail)));
  }

  // The markup of each character that is special in markup.
  const ESC = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
  // Returns text with the characters that are special in markup escaped, so
  // that it shows as typed in element content and in any quoted attribute:
  // the page's one escaper, used by the engines and the views alike.
  const html = (text) => String(text).replace(/[&<>"']/g, (c) => ESC[c]);

  // The operations: excerpt, visible, html.
  return Object.freeze({ excerpt, visible, html });
})();
