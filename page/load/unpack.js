// The unpacker that starts the first script of the page's packed form. The
// build ships each script of that form minified, compressed (raw deflate,
// from gzip -9n) and written as the text of a double-quoted string: the
// deflate bit stream, read as deflate reads it (first bit lowest), 7 bits to
// a character below U+0080, except the six values such a string may not hold
// as themselves in a script block (NUL, line feed, carriage return, '"', '<'
// and '\'); one of those is written together with the 7 bits after it as
// U+0100 + 128·index + next, or as U+0400 + index when it is the last value.
// Each packed script then runs as a script element of its own, in the page's
// global scope, exactly as a script block would.
globalThis.__PAGE__ = (function () {
  'use strict';
  // The values written escaped, in index order.
  const ESC = [0, 10, 13, 34, 60, 92];
  // Length bases and extra bits of length codes 257–285, then of distance codes 0–29.
  const LB = [], LX = [], DB = [], DX = [];
  for (let i = 0, b = 3; i < 29; i++) {
    LX[i] = i < 8 || i === 28 ? 0 : (i - 4) >> 2;
    LB[i] = i === 28 ? 258 : b;
    b += 1 << LX[i];
  }
  for (let i = 0, b = 1; i < 30; i++) {
    DX[i] = i < 4 ? 0 : (i - 2) >> 1;
    DB[i] = b;
    b += 1 << DX[i];
  }
  // The order in which a dynamic block lists its code-length code lengths.
  const ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  const damaged = () => new Error('The page data is damaged.');

  // Returns the decoding table of a canonical Huffman code given by its code
  // lengths: t indexed by the next b input bits holds symbol·16 + length.
  function table(lens) {
    const b = Math.max(1, ...lens);
    const count = new Uint16Array(16), next = new Uint16Array(16), t = new Uint16Array(1 << b);
    for (const l of lens) count[l]++;
    count[0] = 0;
    for (let l = 1, c = 0; l < 16; l++) next[l] = c = (c + count[l - 1]) << 1;
    lens.forEach((l, s) => {
      if (!l) return;
      let c = next[l]++, r = 0;
      for (let k = 0; k < l; k++, c >>= 1) r = (r << 1) | (c & 1);
      for (let j = r; j < t.length; j += 1 << l) t[j] = (s << 4) | l;
    });
    return { t, b };
  }

  // The bit reader over packed text: r = { text, q (next character), acc
  // (bits held, first lowest), bits (how many), read (bits taken in) }.
  // Past the end of the text it reads zero bits, as deflate's last code
  // may leave fewer bits than a table looks at; a few characters' worth at
  // most (inflate checks that none of them was used).
  const PAST = 4;
  // Makes r hold at least k (at most 16) bits; throws far past the text's end.
  function need(r, k) {
    while (r.bits < k) {
      if (r.q > r.text.length + PAST) throw damaged();
      const c = r.text.charCodeAt(r.q++);
      const v = c < 0x80 ? c : c < 0x400 ? ESC[(c - 0x100) >> 7] | ((c & 0x7f) << 7) : ESC[c - 0x400] | 0;
      const w = c >= 0x80 && c < 0x400 ? 14 : 7;
      r.acc |= v << r.bits;
      r.bits += w;
      r.read += w;
    }
  }

  // Returns the next k bits of r, the first one lowest.
  function get(r, k) {
    need(r, k);
    const v = r.acc & ((1 << k) - 1);
    r.acc >>>= k;
    r.bits -= k;
    return v;
  }

  // Returns the next symbol of r in the code h.
  function sym(r, h) {
    need(r, h.b);
    const e = h.t[r.acc & ((1 << h.b) - 1)];
    if (!(e & 15)) throw damaged();
    r.acc >>>= e & 15;
    r.bits -= e & 15;
    return e >> 4;
  }

  // Returns the output position after one block's codes, decoded with the
  // tables lit and dist from r into out. The loop keeps the reader in locals
  // and reads characters itself: it runs once, mostly before the engine has
  // compiled it, where every call and property costs. Throws on an unused
  // code, a distance before the start, or codes running far past the text.
  function codes(r, out, o, lit, dist) {
    const { text } = r, n = text.length, lt = lit.t, lb = lit.b, lm = (1 << lb) - 1;
    const dt = dist.t, db = dist.b, dm = (1 << db) - 1;
    let { q, acc, bits, read } = r, c, k;
    for (;;) {
      // At most four reads in a row, each of at most 15 bits: the same
      // refill before each, written out.
      while (bits < lb) {
        if (q > n + PAST) throw damaged();
        c = text.charCodeAt(q++);
        if (c < 0x80) (acc |= c << bits), (bits += 7), (read += 7);
        else if (c < 0x400) (acc |= (ESC[(c - 0x100) >> 7] | ((c & 0x7f) << 7)) << bits), (bits += 14), (read += 14);
        else (acc |= ESC[c - 0x400] << bits), (bits += 7), (read += 7);
      }
      let e = lt[acc & lm];
      k = e & 15;
      if (!k) throw damaged();
      acc >>>= k;
      bits -= k;
      e >>= 4;
      if (e < 256) {
        out[o++] = e;
        continue;
      }
      if (e === 256) break;
      e -= 257;
      k = LX[e];
      while (bits < k) {
        if (q > n + PAST) throw damaged();
        c = text.charCodeAt(q++);
        if (c < 0x80) (acc |= c << bits), (bits += 7), (read += 7);
        else if (c < 0x400) (acc |= (ESC[(c - 0x100) >> 7] | ((c & 0x7f) << 7)) << bits), (bits += 14), (read += 14);
        else (acc |= ESC[c - 0x400] << bits), (bits += 7), (read += 7);
      }
      let len = LB[e] + (acc & ((1 << k) - 1));
      acc >>>= k;
      bits -= k;
      while (bits < db) {
        if (q > n + PAST) throw damaged();
        c = text.charCodeAt(q++);
        if (c < 0x80) (acc |= c << bits), (bits += 7), (read += 7);
        else if (c < 0x400) (acc |= (ESC[(c - 0x100) >> 7] | ((c & 0x7f) << 7)) << bits), (bits += 14), (read += 14);
        else (acc |= ESC[c - 0x400] << bits), (bits += 7), (read += 7);
      }
      e = dt[acc & dm];
      k = e & 15;
      if (!k) throw damaged();
      acc >>>= k;
      bits -= k;
      e >>= 4;
      k = DX[e];
      while (bits < k) {
        if (q > n + PAST) throw damaged();
        c = text.charCodeAt(q++);
        if (c < 0x80) (acc |= c << bits), (bits += 7), (read += 7);
        else if (c < 0x400) (acc |= (ESC[(c - 0x100) >> 7] | ((c & 0x7f) << 7)) << bits), (bits += 14), (read += 14);
        else (acc |= ESC[c - 0x400] << bits), (bits += 7), (read += 7);
      }
      let from = o - DB[e] - (acc & ((1 << k) - 1));
      acc >>>= k;
      bits -= k;
      if (from < 0) throw damaged();
      if (from + len <= o && len > 8) {
        out.copyWithin(o, from, from + len);
        o += len;
      } else while (len--) out[o++] = out[from++];
    }
    Object.assign(r, { q, acc, bits, read });
    return o;
  }

  // Returns the size bytes packed text stands for: its deflate blocks,
  // inflated. Throws on text that cannot be one: a size deflate cannot reach
  // from it, a reserved block type, a different size, or what codes()
  // refuses (so damaged text costs at most one pass over itself).
  function inflate(text, size) {
    // Deflate packs at most 258 bytes into a match of 2 bits.
    if (!(size >= 0 && size <= text.length * 14 * 129)) throw damaged();
    const out = new Uint8Array(size), r = { text, q: 0, acc: 0, bits: 0, read: 0 };
    let o = 0, last;
    do {
      last = get(r, 1);
      const type = get(r, 2);
      if (type === 0) {
        get(r, (r.bits - r.read) & 7);
        let len = get(r, 16);
        if ((get(r, 16) ^ len) !== 0xffff) throw damaged();
        while (len--) out[o++] = get(r, 8);
        continue;
      }
      let lit, dist;
      if (type === 1) {
        const l = [];
        for (let s = 0; s < 288; s++) l[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        lit = table(l);
        dist = table(Array(30).fill(5));
      } else if (type === 2) {
        const nl = get(r, 5) + 257, nd = get(r, 5) + 1, nc = get(r, 4) + 4, cl = Array(19).fill(0), l = [];
        for (let i = 0; i < nc; i++) cl[ORDER[i]] = get(r, 3);
        const code = table(cl);
        while (l.length < nl + nd) {
          const s = sym(r, code);
          if (s < 16) l.push(s);
          else {
            const v = s === 16 ? l[l.length - 1] : 0;
            for (let k = s === 16 ? 3 + get(r, 2) : s === 17 ? 3 + get(r, 3) : 11 + get(r, 7); k > 0; k--) l.push(v);
          }
        }
        lit = table(l.slice(0, nl));
        dist = table(l.slice(nl));
      } else throw damaged();
      o = codes(r, out, o, lit, dist);
    } while (!last);
    // Zero bits read past the end are 7 to a character, and must be unused.
    if (o !== size || r.bits < 7 * Math.max(0, r.q - text.length)) throw damaged();
    return out;
  }

  // Returns the source text packed text stands for (size bytes of UTF-8).
  const unpack = (text, size) => new TextDecoder().decode(inflate(text, size));

  // Runs packed source as a script element of its own, as a script block
  // runs (its top-level constants become page globals); the element is
  // removed once it has run. No eval: a page kept under a policy that allows
  // only inline scripts runs it too.
  function script(text, size) {
    const e = document.createElement('script');
    e.text = unpack(text, size);
    document.head.appendChild(e).remove();
  }

  // Runs the packed user-interface source the same way, with the unpacker
  // gone first. That source starts by taking the markup snapshot for the
  // offline copy, which would then hold its own element: the snapshot taken
  // here, before the element went in, is put back once it has run.
  function run(text, size) {
    delete globalThis.__PAGE__;
    const shipped = document.documentElement.outerHTML;
    script(text, size);
    window.__SRC__ = shipped;
  }

  return { script, run, unpack, inflate };
})();
