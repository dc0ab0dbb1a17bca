// The packed form of the page: the unpacker that leads its first script
// inflates what zlib's deflate writes, the build's packer writes exactly the
// text the unpacker reads, damaged text is refused instead of hanging, and
// the packed page's two scripts are what zlib inflates from them.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { prng } from './prng.mjs';
import { scriptBlocks } from './page.mjs';
import { BUILD, ROOT, PACKED_FILE } from '../paths.mjs';

// The unpacker as it is linted (the page ships it minified).
const ctx = vm.createContext({ TextDecoder });
vm.runInContext(fs.readFileSync(path.join(BUILD, 'page', 'unpack.js'), 'utf8'), ctx);
const U = ctx.__PAGE__;
const PACKER = path.join(ROOT, 'cmake', 'pack_script.cmake');
const ESC = [0, 10, 13, 34, 60, 92];

// Returns the text the format gives bytes: 7 bits to a character, first bit
// lowest; an escaped value joined with the next as U+0100 + 128·index + next,
// or U+0400 + index when last. Written apart from the build's packer.
function toText(bytes) {
  const values = [];
  for (let bit = 0; bit < bytes.length * 8; bit += 7) {
    let v = 0;
    for (let k = 0; k < 7; k++) v |= ((bytes[(bit + k) >> 3] >> ((bit + k) & 7)) & 1) << k;
    values.push(v);
  }
  let text = '';
  for (let i = 0; i < values.length; i++) {
    const e = ESC.indexOf(values[i]);
    if (e < 0) text += String.fromCharCode(values[i]);
    else text += String.fromCharCode(i + 1 < values.length ? 0x100 + 128 * e + values[++i] : 0x400 + e);
  }
  return text;
}

// Returns the bytes text stands for (the inverse of toText).
function fromText(text) {
  const bits = [];
  const put = (v) => { for (let k = 0; k < 7; k++) bits.push((v >> k) & 1); };
  for (const ch of text) {
    const c = ch.charCodeAt(0);
    if (c < 0x80) put(c);
    else if (c < 0x400) put(ESC[(c - 0x100) >> 7]), put(c & 0x7f);
    else put(ESC[c - 0x400]);
  }
  const out = Buffer.alloc(bits.length >> 3);
  for (let i = 0; i < out.length * 8; i++) out[i >> 3] |= bits[i] << (i & 7);
  return out;
}

// Returns random bytes with runs and repeats, as compressors meet them.
function sample(rnd, n) {
  const b = Buffer.alloc(n);
  const alphabet = 1 + Math.floor(rnd() * 256);
  for (let i = 0; i < n; i++) {
    b[i] = i > 8 && rnd() < 0.4 ? b[i - 1 - Math.floor(rnd() * 8)] : Math.floor(rnd() * alphabet);
  }
  return b;
}

test('inflate reproduces what zlib deflates, in every kind of block', () => {
  const rnd = prng(22);
  const { Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE } = zlib.constants;
  const ways = [{ level: 0 }, { level: 1 }, { level: 9 }, { strategy: Z_FIXED }, { strategy: Z_HUFFMAN_ONLY }, { strategy: Z_RLE }];
  const inputs = [Buffer.alloc(0), Buffer.from('a'), Buffer.alloc(70000, 7), sample(rnd, 100000)];
  for (let k = 0; k < 60; k++) inputs.push(sample(rnd, Math.floor(rnd() ** 2 * 40000)));
  for (const input of inputs) {
    for (const way of ways) {
      const got = Buffer.from(U.inflate(toText(zlib.deflateRawSync(input, way)), input.length));
      assert.ok(got.equals(input), `${input.length} bytes, ${JSON.stringify(way)}`);
    }
  }
});

test("the build's packer writes the format's text, in string-safe characters", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kvh-pack-'));
  try {
    const out = path.join(dir, 'packed');
    // Returns the text the packer writes for bytes as they are (HEX) or a file's deflate stream (IN).
    const pack = (arg) => {
      execFileSync('cmake', [arg, `-DOUT=${out}`, '-DGZIP=gzip', '-P', PACKER]);
      return fs.readFileSync(out, 'utf8');
    };
    // Returns bytes holding 7-bit values, first bit lowest, the last padded with zero bits.
    const fromValues = (values) => fromText(values.map((v) => String.fromCharCode(v)).join(''));
    const cases = [
      ['nothing', Buffer.alloc(0)],
      ['one byte', Buffer.from([0xff])],
      ['a NUL first', Buffer.from([0x00])],
      ['each escaped value, then an escaped pair', fromValues([0, 1, 10, 2, 13, 3, 34, 4, 60, 5, 92, 6, 34, 60, 127])],
      ['an escaped value last', fromValues([1, 2, 3, 4, 5, 6, 7, 92])],
      ['random bytes', sample(prng(7), 3000)],
    ];
    for (const [name, bytes] of cases) {
      const text = pack(`-DHEX=${bytes.toString('hex')}`);
      assert.equal(text, toText(bytes), name);
      for (const ch of text) {
        const c = ch.codePointAt(0);
        assert.ok((c < 0x80 && !'\0\n\r"<\\'.includes(ch)) || (c >= 0x100 && c <= 0x405), `${name}: U+${c.toString(16)}`);
      }
    }
    const file = path.join(dir, 'source.js');
    const source = `const x = "${'<\\/script> → '.repeat(50)}";\n`;
    fs.writeFileSync(file, source);
    assert.equal(U.unpack(pack(`-DIN=${file}`), Buffer.byteLength(source)), source, 'a file, through gzip');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('damaged text is refused with a message, never a hang', () => {
  const input = sample(prng(3), 5000);
  const good = toText(zlib.deflateRawSync(input));
  const cases = [
    ['cut short', good.slice(0, 200), input.length],
    ['a reserved block type', String.fromCharCode(7) + good.slice(1), input.length],
    ['a different size', good, input.length - 1],
    ['a size it cannot hold', good, 2 ** 31],
    ['no size', good, NaN],
    ['characters outside the format', '\uffff'.repeat(300), 100],
    ['nothing', '', 10],
  ];
  for (const [name, text, size] of cases) {
    assert.throws(() => U.inflate(text, size), /^Error: The page data is damaged\.$/, name);
  }
});

test("the packed page's scripts are what zlib inflates from them", (t) => {
  if (!fs.existsSync(PACKED_FILE)) return t.skip('no packed page: the build found no gzip');
  const blocks = scriptBlocks(PACKED_FILE);
  const packed = blocks.map((b) => /__PAGE__\.(?:script|run)\("([^"]*)",(\d+)\);\n$/.exec(b));
  assert.ok(packed.every(Boolean), 'both scripts packed');
  assert.ok(blocks[0].startsWith('globalThis.__PAGE__='), 'the unpacker comes first');
  assert.ok(blocks[1].startsWith('__PAGE__.run('), 'the second script is only its packed source');
  for (const [, text, size] of packed) {
    assert.equal(U.unpack(text, Number(size)), zlib.inflateRawSync(fromText(text)).toString('utf8'));
  }
});
