// Numbers that cannot be held exactly, and text that must not be quoted
// whole: the inputs that once froze the builder, returned wrong coefficients
// or leaked Infinity, NaN and control characters, each with its outcome now;
// then seeded properties over typed decimals and long counts.
import test from 'node:test';
import assert from 'node:assert/strict';
import { TXT, BAL, LEW } from '../../page/engine/index.js';
import { prng } from './prng.mjs';

const COUNT = 'A count or charge in these formulas is too large to compute exactly.';
const MANY = 'This equation has more than 20 substances; the balancer takes at most 20.';
const FAILED = 'The oxidation numbers here cannot be found from the simple rules alone ' +
  '(the compound needs its structure).';
// Characters XML does not allow, raw.
// eslint-disable-next-line no-control-regex -- finding control characters is the point
const NOT_XML = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\ufffe\uffff]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/;

// Returns the outcome of typing text into the builder: the build's total
// electron count, or the message.
function builder(text) {
  try {
    return LEW.build(BAL.parseSpecies(text)).total;
  } catch (e) {
    return e.message;
  }
}

// Returns the outcome of balancing an equation: coefficients, { multi },
// or the message.
function balanced(eq) {
  try {
    const { L, R } = BAL.parseEquation(eq);
    const r = BAL.balance(L, R);
    return r.coef ? r.coef : { multi: r.dim };
  } catch (e) {
    return e.message;
  }
}

// Returns the outcome of the half-reaction method in acidic solution: the
// equation as compact HTML, or the message.
function halved(eq) {
  try {
    const { L, R } = BAL.parseEquation(eq);
    const r = BAL.halfMethod(L, R, 'acidic');
    return BAL.hh(r.L, r.R);
  } catch (e) {
    return e.message;
  }
}

// Returns an equation of n species over the first k elements, every
// species holding each element with a large count.
function dense(n, k, seed) {
  const rnd = prng(seed);
  const sp = () => ['H', 'C', 'N', 'O', 'F', 'Na', 'Mg', 'Al', 'Si', 'P', 'S', 'Cl',
    'K', 'Ca', 'Fe', 'Cu', 'Zn', 'Br', 'Ag', 'I'].slice(0, k).map((s) => s + (1 + Math.floor(rnd() * 1e6))).join('');
  const all = Array.from({ length: n }, sp);
  return `${all.slice(0, n >> 1).join(' + ')} -> ${all.slice(n >> 1).join(' + ')}`;
}

test('the reproducing inputs get their sound outcomes', () => {
  const marks = '\u0301'.repeat(20000);
  const rows = [
    // The builder froze: the count read as Infinity and k, nT went NaN.
    [builder, 'C(OH)2' + '0'.repeat(308), 'The count 200000000…00 is too large.'],
    [builder, 'C(OH)\u2082' + '\u2080'.repeat(308), 'The count 200000000…00 is too large.'],
    [builder, 'C(OH)2', 18],
    // Combining marks: quoted as a short excerpt, not the whole paste, and
    // written out where they have no letter to sit on.
    [builder, marks, `Unexpected "\\u0301" in ${'\\u0301'.repeat(30)}…${'\\u0301'.repeat(9)}`],
    [builder, 'H2O' + marks, `Unexpected "\\u0301" in H2O\u0301${'\\u0301'.repeat(26)}…${'\\u0301'.repeat(9)}`],
    // Long decimals: refused, where they were rounded to 12 places.
    [balanced, '0.1234567890123456789H2 + O2 -> H2O', 'The count 0.1234567…89 has too many digits to compute exactly.'],
    [balanced, '0.123456789012345H2 + O2 -> H2O', [400000000000000, 24691357802469, 49382715604938]],
    [balanced, '0.123456789012345H999 + O2 -> H2O', 'The count of H has too many digits to compute exactly.'],
    [balanced, 'CaSO4·0.3H2O + H2O -> CaSO4·2H2O', [10, 17, 10]],
    // Counts and charges of 309+ digits, and counts past 2^53.
    [builder, 'H' + '9'.repeat(309), 'The count 999999999…99 is too large.'],
    [builder, '(H0)' + '9'.repeat(309), 'The count 999999999…99 is too large.'],
    [builder, 'Fe^' + '9'.repeat(309) + '+', 'The charge 999999999…99 is too large.'],
    [builder, 'Fe{' + '9'.repeat(309) + '+}', 'The charge 999999999…99 is too large.'],
    [builder, 'C9007199254740993', 'The count 900719925…93 is too large.'],
    [builder, '(H2)4503599627370496', 'The count of H is too large.'],
    [builder, '2C4503599627370496', 'The count of C is too large.'],
    [balanced, 'H9007199254740991 + O2 -> H2O', 'The coefficients are too large to compute exactly.'],
    // Equation cost: more substances than the balancer takes.
    [balanced, dense(342, 20, 1), MANY],
    [halved, Array(500).fill('Fe^2+').join(' + ') + ' + MnO4^- -> Fe^3+ + Mn^2+', MANY],
    [balanced, dense(20, 20, 2), 'No balanced form exists — check the formulas (and charges).'],
    // NUL and other hidden characters shown, never dropped.
    [builder, 'O\u00003', 'Unexpected "\\u0000" in O\\u00003'],
    [builder, 'O\u000b3$', 'Unexpected "$" in O3$'],
  ];
  for (const [how, input, want] of rows) assert.deepEqual(how(input), want, `${how.name}: ${TXT.excerpt(input)}`);
});

test('the parser keeps exact numbers: what a Species holds for typed counts', () => {
  const rows = [
    ['C9007199254740991', { C: 9007199254740991 }, 0],
    ['1234567890123456H2O', { H: 2469135780246912, O: 1234567890123456 }, 0],
    ['0.1H3', { H: 0.3 }, 0],
    ['CaSO4·0.3H2O', { Ca: 1, S: 1, O: 4.3, H: 0.6 }, 0],
    ['0.123456789012345H2', { H: 0.24691357802469 }, 0],
    ['2.50000000000000000000H', { H: 2.5 }, 0],
    ['0.000000000000001H', { H: 1e-15 }, 0],
    [`H^${'0'.repeat(400)}9007199254740991+`, { H: 1 }, 9007199254740991],
  ];
  for (const [text, counts, charge] of rows) {
    const sp = BAL.parseSpecies(text);
    assert.deepEqual([sp.counts, sp.charge], [counts, charge], text);
  }
  const refused = [
    ['0.0000000000000001H', 'The count 0.0000000…01 has too many digits to compute exactly.'],
    ['1234567890123456.5H', 'The count 123456789….5 has too many digits to compute exactly.'],
    ['99999999999999999H', 'The count 999999999…99 is too large.'],
    ['H^9007199254740992+', 'The charge 900719925…92 is too large.'],
  ];
  for (const [text, message] of refused) assert.throws(() => BAL.parseSpecies(text), { message }, text);
});

test('records made elsewhere with NaN or Infinity are refused, never drawn or balanced', () => {
  const sp = (counts, charge = 0, f = 'X') => ({ f, counts, charge, state: '' });
  const O2 = BAL.parseSpecies('O2');
  const H2O = BAL.parseSpecies('H2O');
  const builds = [
    [sp({ C: 1, O: Infinity, H: Infinity }, 0, 'C(OH)9'), 'O has too many atoms for one Lewis structure.'],
    [sp({ C: 1, O: NaN }), 'O has no valid count; every element in the formula needs a whole number of atoms.'],
    [sp({ C: 1, O: -2 }), 'O has no valid count; every element in the formula needs a whole number of atoms.'],
    [sp({ C: 1, O: 2 }, NaN), 'The charge must be a whole number.'],
    [sp({ C: 1, O: 2 }, -Infinity), 'This charge is too large for one Lewis structure; the builder takes charges from \u221224 to +24.'],
    [sp({ 'C\u0000<b>': 1 }), 'C\\u0000<b> is not supported (main-group elements only).'],
  ];
  for (const [s, message] of builds) assert.throws(() => LEW.build(s), { message }, JSON.stringify(s.counts));
  // A formula text asking for more O–H groups than a number can say.
  assert.equal(LEW.build(sp({ C: 1, O: 2, H: 2 }, 0, 'C(OH)' + '2'.repeat(400))).total, 18);
  for (const bad of [sp({ H: NaN }), sp({ H: 2 }, NaN), sp({ H: 2 ** 53 + 2 }), sp({ H: 0.1 + 0.2 })]) {
    assert.throws(() => BAL.balance([bad, O2], [H2O]), { message: COUNT });
    assert.throws(() => BAL.halfMethod([bad, O2], [H2O]), { message: COUNT });
  }
  for (const bad of [sp({ C: 1, O: 2 }, NaN), sp({ C: NaN, O: 2 })]) {
    const r = BAL.oxNums(bad);
    assert.deepEqual([r.on, r.how], [{ C: null, O: null }, [FAILED]]);
  }
});

test('oxidation numbers, drawing labels and quotes stay in plain, well-formed text', () => {
  assert.deepEqual([1e21, -1e21, 2 ** 60, 9007199254740991].map(BAL.fmtON),
    ['+1000000000000000000000', '\u22121000000000000000000000', '+1152921504606846976', '+9007199254740991']);
  // Vertical tab and form feed are whitespace to the parser, so they reach
  // the label; they are written out there.
  const r = LEW.build(BAL.parseSpecies('C\u000b\u000cO2'));
  const svg = LEW.draw(r.octet, r.info(r.octet), 0, 'Lewis structure of C\u000b\u000cO2\u0000\ud800');
  assert.doesNotMatch(svg, NOT_XML);
  assert.match(svg, /aria-label="Lewis structure of C\\u000B\\u000CO2\\u0000\\uD800"/);
  const rows = [
    ['H2O', 40, 'H2O'],
    ['x'.repeat(40), 40, 'x'.repeat(40)],
    ['x'.repeat(30) + 'y'.repeat(11), 40, 'x'.repeat(30) + '…' + 'y'.repeat(9)],
    ['😀'.repeat(41), 40, '😀'.repeat(30) + '…' + '😀'.repeat(9)],
    ['😀'.repeat(40), 40, '😀'.repeat(40)],
    ['1' + '0'.repeat(400), 12, '100000000…00'],
    ['\u0000\u001f\u007f\u0085\ufffe', 40, '\\u0000\\u001F\\u007F\\u0085\\uFFFE'],
    ['e\u0301\u0301\ud834\udd65', 40, 'e\u0301\\u0301\\uD834\\uDD65'],
  ];
  for (const [text, max, want] of rows) assert.equal(TXT.excerpt(text, max), want, JSON.stringify(text));
});

// Typed decimal multipliers, from short to the most digits the parser takes
// and one past it, and the groups they multiply.
const MULTS = ['0.5', '0.3', '1.25', '0.125', '2.75', '12', '0.000000000000001', '0.123456789012345',
  '98765.4321098765', '0.1234567890123456789'];
const GROUPS = { H2O: { H: 2, O: 1 }, NH3: { N: 1, H: 3 }, CO2: { C: 1, O: 2 }, HCl: { H: 1, Cl: 1 } };

// Returns the exact value of a typed decimal as [numerator, denominator].
function dec(t) {
  const [w, f = ''] = t.split('.');
  return [BigInt(w + f), 10n ** BigInt(f.length)];
}

// Returns { text, exact }: a species typed as base (formula | charge text),
// with "·", a multiplier and a group appended when mult is given, and its
// counts as exact rationals ({ el: [n, d] }) worked out here, apart from
// the parser: the base's whole counts plus the multiplier times the group's.
function typed(base, mult, group) {
  const [f, q = ''] = base.split('|');
  const exact = {};
  for (const [el, n] of Object.entries(BAL.parseSpecies(f).counts)) exact[el] = [BigInt(n), 1n];
  if (!mult) return { text: f + q, exact };
  const [a, d] = dec(mult);
  for (const [el, n] of Object.entries(GROUPS[group])) {
    const [n0, d0] = exact[el] ?? [0n, 1n];
    exact[el] = [n0 * d + BigInt(n) * a * d0, d0 * d];
  }
  return { text: `${f}·${mult}${group}${q}`, exact };
}

// Returns null when Σ coefficient × exact count is the same on both sides
// for every element and for the charge, else the first element that differs.
// Terms are { sp, c }; exactOf(sp) gives the species' exact counts.
function unconserved(A, B, exactOf) {
  const els = new Set([...A, ...B].flatMap((t) => Object.keys(exactOf(t.sp))));
  const total = (ts, val) => ts.reduce(([n, d], t) => {
    const [a, b] = val(t.sp);
    return [n * b + BigInt(t.c) * a * d, d * b];
  }, [0n, 1n]);
  for (const el of [...els, 'charge']) {
    const val = el === 'charge' ? (sp) => [BigInt(sp.charge), 1n] : (sp) => exactOf(sp)[el] ?? [0n, 1n];
    const [n1, d1] = total(A, val);
    const [n2, d2] = total(B, val);
    if (n1 * d2 !== n2 * d1) return el;
  }
  return null;
}

// The parser's messages for numbers it cannot hold exactly.
const NUMBER_MSG = /^The count (of [A-Z][a-z]? )?\S* ?(is too large|has too many digits to compute exactly)\.$/;

test('property: parsed decimals are the typed ones, and balance conserves them exactly', () => {
  const BASES = ['CaSO4', 'CuSO4', 'Na2CO3', 'MgCl2', 'CoCl2', 'FeSO4'];
  const rnd = prng(1515);
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  // Hydrates losing or gaining their group, and a hydrate burnt: shapes that
  // usually balance, whatever the multipliers.
  const SHAPES = [
    (b, g) => [[typed(b, pick(MULTS), g)], [typed(b), typed(g)]],
    (b, g) => [[typed(b, pick(MULTS), g), typed(g)], [typed(b, pick(MULTS), g)]],
    (b, g) => [[typed(b, pick(MULTS), g)], [typed(b, pick(MULTS), g), typed(g)]],
    (b, g) => [[typed('CH4', pick(MULTS), g), typed('O2')], [typed('CO2'), typed('H2O'), typed(b)]],
  ];
  let results = 0;
  for (let k = 0; k < 400; k++) {
    const g = pick(Object.keys(GROUPS));
    const [L, R] = pick(SHAPES)(pick(BASES), g);
    const eq = `${L.map((s) => s.text).join(' + ')} -> ${R.map((s) => s.text).join(' + ')}`;
    let parsed, r;
    try {
      parsed = BAL.parseEquation(eq);
    } catch (e) {
      assert.match(e.message, NUMBER_MSG, eq);
      continue;
    }
    // Each count is the typed decimal's nearest double, never a rounding of it.
    const all = [...L, ...R];
    [...parsed.L, ...parsed.R].forEach((sp, i) => {
      for (const [el, [n, d]] of Object.entries(all[i].exact)) {
        assert.equal(sp.counts[el], Number(n) / Number(d), `${el} of ${all[i].text}`);
      }
    });
    try {
      r = BAL.balance(parsed.L, parsed.R);
    } catch (e) {
      assert.match(e.message, /^(No balanced form|This cannot be balanced|The coefficients are too large|[A-Z][a-z]? appears only)/, eq);
      continue;
    }
    if (!r.coef) continue;
    results++;
    assert.ok(r.coef.every((c) => Number.isSafeInteger(c) && c > 0), eq);
    const terms = (list, from) => list.map((sp, i) => ({ sp, c: r.coef[from + i], x: all[from + i].exact }));
    const A = terms(parsed.L, 0), B = terms(parsed.R, parsed.L.length);
    const exact = new Map([...A, ...B].map((t) => [t.sp, t.x]));
    assert.equal(unconserved(A, B, (sp) => exact.get(sp)), null, `${eq} → ${r.coef}`);
  }
  assert.ok(results > 50, `only ${results} results`);
});

test('property: halfMethod results conserve typed decimal counts exactly', () => {
  // Couples whose neutral species may carry a hydrate part.
  const OXS = [['Fe^2+', 'Fe^3+'], ['Cu', 'Cu^2+'], ['H2O2', 'O2'], ['Cr(OH)3', 'CrO4|^2-'], ['SO3|^2-', 'SO4|^2-'],
    ['Sn^2+', 'Sn^4+'], ['CH3OH', 'HCOOH']];
  const REDS = [['MnO4|^-', 'Mn^2+'], ['Cr2O7|^2-', 'Cr^3+'], ['NO3|^-', 'NO'], ['PbO2', 'Pb^2+'], ['Cl2', 'Cl|^-'],
    ['O2', 'H2O']];
  const rnd = prng(2929);
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  const make = (base) => typed(base, !base.includes('^') && rnd() < 0.5 ? pick(MULTS.slice(0, 8)) : '', 'H2O');
  let results = 0;
  for (let k = 0; k < 300; k++) {
    const [a, b] = pick(OXS);
    const [c, d] = pick(REDS);
    const L = [make(a), make(c)], R = [make(b), make(d)];
    const eq = `${L.map((s) => s.text).join(' + ')} -> ${R.map((s) => s.text).join(' + ')}`;
    const medium = rnd() < 0.5 ? 'acidic' : 'basic';
    let r;
    try {
      const { L: pl, R: pr } = BAL.parseEquation(eq);
      const exact = new Map([...pl, ...pr].map((sp, i) => [sp, [...L, ...R][i].exact]));
      r = BAL.halfMethod(pl, pr, medium);
      // Species the method brings in hold whole counts.
      const exactOf = (sp) => exact.get(sp) ?? Object.fromEntries(Object.entries(sp.counts).map(([el, n]) => [el, [BigInt(n), 1n]]));
      for (const [A, B, what] of [[r.L, r.R, 'result'], [r.ox.L, r.ox.R, 'ox'], [r.red.L, r.red.R, 'red']]) {
        assert.ok([...A, ...B].every((t) => Number.isSafeInteger(t.c) && t.c > 0), `${what} of ${eq}`);
        assert.equal(unconserved(A, B, exactOf), null, `${what} of ${eq} (${medium}): ${BAL.hh(A, B)}`);
      }
      results++;
    } catch (e) {
      if (e.code === 'ERR_ASSERTION') throw e;
      if (!NUMBER_MSG.test(e.message)) {
        assert.match(e.message, /^(No element|Could not|More than two|The (oxidation|reduction) half|The same|The coefficients)/,
          `${eq}: ${e.message}`);
      }
    }
  }
  assert.ok(results > 100, `only ${results} results`);
});
