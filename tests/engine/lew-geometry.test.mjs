// LEW.centres, LEW.polarity and LEW.model: the shape at every centre of
// single- and several-centre structures, polarity from bond dipoles in 3D,
// and the angles and lengths of the models, checked against the shapes
// table and textbook values.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { SEVEN } from '../../page/engine/lew/shapes.js';

// Returns the structure graph of a formula as the builder draws it: one
// central atom where LEW.build takes it, else the several-centre builder's.
function structure(f) {
  let r;
  try {
    r = LEW.build(BAL.parseSpecies(f));
  } catch {
    return LEW.buildMolecule(f);
  }
  return LEW.graph(r.octet, r.info(r.octet), r.charge);
}

// Returns the angle a–c–b of a model in degrees.
function angle(m, a, c, b) {
  const v = (i) => [m.atoms[i].x - m.atoms[c].x, m.atoms[i].y - m.atoms[c].y, m.atoms[i].z - m.atoms[c].z];
  const [p, q] = [v(a), v(b)];
  const dot = p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
  return Math.acos(Math.max(-1, Math.min(1, dot / Math.hypot(...p) / Math.hypot(...q)))) * 180 / Math.PI;
}

// Returns the atoms bonded to atom i.
const around = (s, i) => s.bonds.flatMap((b) => (b.a === i ? [b.b] : b.b === i ? [b.a] : []));

// Returns every angle at centre c between neighbours of the elements x and
// y (either way round), rounded to 0.1°, as a sorted list of distinct values.
function anglesAt(s, m, c, x, y) {
  const nb = around(s, c);
  const out = new Set();
  for (let i = 0; i < nb.length; i++) {
    for (let j = i + 1; j < nb.length; j++) {
      const [p, q] = [s.atoms[nb[i]].el, s.atoms[nb[j]].el];
      if ((p === x && q === y) || (p === y && q === x)) out.add(Math.round(angle(m, nb[i], c, nb[j]) * 10) / 10);
    }
  }
  return [...out].sort((p, q) => p - q);
}

// Formula → its centres ("El: shape | angle | hyb", numbered by atom
// index where an element has more than one centre) and its polarity.
const CENTRES = [
  ['CO2', 'C: linear | 180° | sp', false],
  ['H2O', 'O: bent | about 104.5° | sp³', true],
  ['CCl4', 'C: tetrahedral | 109.5° | sp³', false],
  ['CH2Cl2', 'C: tetrahedral | 109.5° | sp³', true],
  ['XeF4', 'Xe: square planar | 90° | sp³d²', false],
  ['SF4', 'S: seesaw | < 90°, < 120° | sp³d', true],
  ['XeF6', 'Xe: distorted octahedral |  | sp³d³', true],
  ['IF7', 'I: pentagonal bipyramidal | 72°, 90° | sp³d³', false],
  // Two atoms: linear, with no angle or hybridisation.
  ['HCl', 'H: linear |  | null', true],
  ['N2', 'N: linear |  | null', false],
  // Several centres: each its own shape.
  ['CH3OH', 'C: tetrahedral | 109.5° | sp³ · O: bent | < 109.5° | sp³', true],
  ['CH3COOH', 'C0: tetrahedral | 109.5° | sp³ · C4: trigonal planar | 120° | sp² · O: bent | < 109.5° | sp³', true],
  ['C2H2', 'C0: linear | 180° | sp · C1: linear | 180° | sp', false],
  ['HOCl', 'O: bent | < 109.5° | sp³', true],
  ['C6H6', Array.from({ length: 6 }, (_, i) => `C${i}: trigonal planar | 120° | sp²`).join(' · '), false],
  // Hydrocarbons: the small C–H dipoles cancel.
  ['C3H8', 'C0: tetrahedral | 109.5° | sp³ · C1: tetrahedral | 109.5° | sp³ · C2: tetrahedral | 109.5° | sp³', false],
  // Anti, the dipoles of H₂O₂ and ethylene glycol cancel; turned, they do not.
  ['H2O2', 'O0: bent | < 109.5° | sp³ · O1: bent | < 109.5° | sp³', true],
  ['HOCH2CH2OH', null, true],
  // B stays flat with its O–H groups, which cancel about it.
  ['B(OH)3', null, false],
  // Where the formula does not fix the arrangement, no answer.
  ['C2H2Cl2', null, null],
  ['PCl3F2', null, null],
  ['SF4Cl2', null, null],
  ['PCl4F', null, true],
  // A radical: the unpaired electron bends NO₂, with no angle given.
  ['NO2', 'N: bent |  | sp²', true],
];

test('centres and polarity of single- and several-centre structures', () => {
  for (const [f, want, polar] of CENTRES) {
    const s = structure(f);
    const cs = LEW.centres(s);
    if (want !== null) {
      const many = (el) => cs.filter((c) => s.atoms[c.atom].el === el).length > 1;
      const got = cs.map((c) => {
        const el = s.atoms[c.atom].el;
        return `${el}${many(el) ? c.atom : ''}: ${c.shape} | ${c.angle} | ${c.hyb}`;
      }).join(' · ');
      assert.equal(got, want, f);
    }
    const p = LEW.polarity(s);
    assert.equal(p.polar, polar, `${f}: ${p.why}`);
    assert.ok(p.why.endsWith('.'), f);
  }
});

// Formula → whether the builder's record calls it polar, and key words of
// its reason. Every bond's dipole counts, however small, with the lone
// pairs of its centres. The answers are the textbooks'; beside a polar
// molecule, its measured gas-phase dipole in debye (CRC Handbook).
const POLARITY = [
  // Bonds below 0.4 still carry dipoles, which here do not cancel.
  ['CH3I', true, /^Polar: its C–I and C–H bonds are only slightly polar, but their dipoles do not cancel\.$/], // 1.62
  ['CHI3', true, /C–I and C–H bonds are only slightly polar, but their dipoles do not cancel/],
  ['IBr', true, /I–Br bond is only slightly polar, but nothing cancels its dipole/], // 0.73
  ['CH3Cl', true, /bond dipoles do not cancel/], // 1.89
  ['CHCl3', true, /bond dipoles do not cancel/], // 1.04
  ['CH2Cl2', true, /bond dipoles do not cancel/], // 1.60
  ['H2O', true, /bond dipoles do not cancel/], // 1.85
  ['NH3', true, /bond dipoles do not cancel/], // 1.47
  ['SO2', true, /bond dipoles do not cancel/], // 1.63
  ['HCN', true, /bond dipoles do not cancel/], // 2.98
  ['CH3OH', true, /bond dipoles do not cancel/], // 1.70
  ['CH3COOH', true, /bond dipoles do not cancel/], // 1.74
  // The lone pair, not the bonds, makes these polar.
  ['O3', true, /O–O bonds have no electronegativity difference, the lone pair on the central O is not cancelled/], // 0.53
  ['NCl3', true, /N–Cl bonds are only slightly polar, the lone pair on the central N is not cancelled/], // about 0.6
  ['PH3', true, /P–H bonds are only slightly polar, the lone pair on the central P/], // 0.57
  ['H2S', true, /the lone pairs on the central S are not cancelled/], // 0.97
  // Nonpolar only when the dipoles cancel by symmetry.
  ['CH4', false, /C–H bonds are only slightly polar, and their dipoles cancel out/],
  ['C2H6', false, /C–H bonds are only slightly polar, and their dipoles cancel out/],
  ['C2H4', false, /cancel out/],
  ['C6H6', false, /cancel out/],
  ['CS2', false, /C–S bonds are only slightly polar, and their dipoles cancel out/],
  ['CCl4', false, /bond dipoles cancel by symmetry/],
  ['CO2', false, /bond dipoles cancel by symmetry/],
  ['BF3', false, /bond dipoles cancel by symmetry/],
  ['SF6', false, /bond dipoles cancel by symmetry/],
  ['XeF4', false, /bond dipoles cancel by symmetry/],
  ['PCl5', false, /bond dipoles cancel by symmetry/],
  ['P4', false, /cancel by symmetry/],
  ['N2', false, /none of its bonds is polar/],
  ['O2', false, /none of its bonds is polar/],
  ['Cl2', false, /none of its bonds is polar/],
  ['BH4^-', false, /^The ion's B–H bonds are only slightly polar, and their dipoles cancel out\.$/],
  // A sum that is zero only because differences add up (C–H 0.35 and
  // B–N 1.0 or C–N 0.49 against N–H 0.84) is not a cancellation by shape.
  ['H3NBH3', true, /bond dipoles do not cancel/], // 5.2
  ['CH3NH3^+', true, /bond dipoles do not cancel/],
  // Where the formula does not fix the arrangement, it says so.
  ['C2H2Cl2', null, /cis or trans/],
  ['PCl3F2', null, /positions the unlike atoms take/],
];

test('polar or not, with the reason, for textbook molecules and ions', () => {
  for (const [f, polar, why] of POLARITY) {
    const r = LEW.structure(f);
    assert.equal(r.polar, polar, `${f}: ${r.polarWhy}`);
    assert.match(r.polarWhy, why, f);
  }
});

test('each bond\'s ΔEN and kind by the stated thresholds', () => {
  const pair = (x, y) => LEW.polarity({ atoms: [{ el: x, lp: 0 }, { el: y, lp: 0 }], bonds: [{ a: 0, b: 1, order: 1 }], charge: 0 }).bonds[0];
  const ROWS = [
    [['C', 'H'], 0.35, 'nonpolar'], [['C', 'Cl'], 0.61, 'polar'], [['H', 'F'], 1.78, 'polar'],
    [['Na', 'Cl'], 2.23, 'ionic'], [['Cl', 'Cl'], 0, 'nonpolar'], [['Ar', 'F'], null, 'unknown'],
  ];
  for (const [[x, y], dEN, kind] of ROWS) assert.deepEqual(pair(x, y), { a: 0, b: 1, dEN, kind }, x + y);
  assert.deepEqual(LEW.BOND_KINDS, { nonpolar: 0.4, polar: 1.8 });
  // Partial charges: methanol's O is δ−, its C and O–H hydrogen δ+, its C–H hydrogens none.
  assert.deepEqual(LEW.polarity(LEW.buildMolecule('CH3OH')).partial, ['δ+', '', '', '', 'δ\u2212', 'δ+']);
});

test('every row of the shapes table is modelled at its angles, with a lobe per lone domain', () => {
  // Distinct X–A–X angles in the model, by AXₘEₙ: the ideal ones, or the
  // table's measured angle where it quotes one.
  const WANT = {
    'AX₂': [180], 'AX₃': [120], 'AX₂E': [119], 'AX₄': [109.5], 'AX₃E': [107], 'AX₂E₂': [104.5],
    'AX₅': [90, 120, 180], 'AX₄E': [90, 120, 180], 'AX₃E₂': [87.5, 175], 'AX₂E₃': [180],
    'AX₆': [90, 180], 'AX₅E': [85, 89.6, 170], 'AX₄E₂': [90, 180], 'AX₇': [72, 90, 144, 180],
  };
  for (const row of [...LEW.SHAPES, ...SEVEN]) {
    const s = structure(row.ex);
    const m = LEW.model(s);
    const c = LEW.centres(s)[0].atom;
    assert.equal(m.lone.filter((l) => l.atom === c).length, row.lone, row.axe);
    if (!WANT[row.axe]) continue;
    const x = s.atoms[around(s, c)[0]].el;
    const got = anglesAt(s, m, c, x, x);
    assert.equal(got.length, WANT[row.axe].length, `${row.axe}: ${got}`);
    got.forEach((a, k) => assert.ok(Math.abs(a - WANT[row.axe][k]) <= 0.5, `${row.axe}: ${got}`));
  }
});

test('chains: every centre has its own angles, bonds are staggered, rings flat', () => {
  // [formula, centre atom, neighbour elements, angle]
  const ROWS = [
    ['CH3OH', 0, 'H H', 109.5], ['CH3OH', 4, 'C H', 104.5],
    ['CH3COOH', 4, 'C O', 120], ['CH3COOH', 6, 'C H', 104.5],
    ['C6H6', 0, 'C C', 120], ['C6H6', 0, 'C H', 120],
  ];
  for (const [f, c, pair, want] of ROWS) {
    const s = structure(f);
    const [x, y] = pair.split(' ');
    for (const a of anglesAt(s, LEW.model(s), c, x, y)) assert.ok(Math.abs(a - want) <= 0.5, `${f} ${x}–${s.atoms[c].el}–${y}: ${a}`);
  }
  // C=C–H in ethene is ~120° (trigonal planar), H–C–H 109.5° in ethane.
  const ene = structure('C2H4');
  for (const a of anglesAt(ene, LEW.model(ene), 0, 'C', 'H')) assert.ok(Math.abs(a - 120) <= 0.5);
  // Ethane staggered: each H–C–C–H torsion 60° or 180°; butane's carbons anti.
  const torsion = (m, a, b, c, d) => {
    const p = (i) => [m.atoms[i].x, m.atoms[i].y, m.atoms[i].z];
    const sub = (u, v) => u.map((x, k) => x - v[k]);
    const cross = (u, v) => [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]];
    const n1 = cross(sub(p(b), p(a)), sub(p(c), p(b))), n2 = cross(sub(p(c), p(b)), sub(p(d), p(c)));
    const dot = n1.reduce((s, x, k) => s + x * n2[k], 0);
    return Math.acos(Math.max(-1, Math.min(1, dot / Math.hypot(...n1) / Math.hypot(...n2)))) * 180 / Math.PI;
  };
  const eth = structure('C2H6');
  const me = LEW.model(eth);
  const hs = (c) => around(eth, c).filter((i) => eth.atoms[i].el === 'H');
  for (const h1 of hs(0)) for (const h2 of hs(1)) {
    const t = torsion(me, h1, 0, 1, h2);
    assert.ok(Math.abs(t - 60) < 0.5 || Math.abs(t - 180) < 0.5, `H–C–C–H ${t}`);
  }
  const but = structure('CH3CH2CH2CH3');
  const cs = but.atoms.flatMap((a, i) => (a.el === 'C' ? [i] : []));
  assert.ok(Math.abs(torsion(LEW.model(but), ...cs) - 180) < 0.5, 'butane anti');
  // Benzene: every atom in one plane.
  const mb = LEW.model(structure('C6H6'));
  assert.ok(mb.atoms.every((a) => Math.abs(a.z) < 1e-3), 'benzene flat');
});

test('a model marks the centres whose angles it draws wider than the species\' own', () => {
  // The row's measured angle (NH3's 107°, water's 104.5°, SO2's 119°) is
  // the model's for every species of the row, but only its example's own;
  // a seesaw (SF4, no measured squeeze) is drawn at the ideal angles its
  // lone pair squeezes. Square planar and linear lone pairs squeeze nothing.
  for (const [f, want] of [['NH3', []], ['PH3', [0]], ['H2O', []], ['H2S', [0]], ['CH3OH', [1]], ['SO2', []], ['O3', [0]], ['CH4', []],
    ['SF4', [0]], ['ClF3', []], ['BrF3', [0]], ['XeF4', []], ['XeF2', []], ['PCl5', []]]) {
    const m = LEW.model(structure(f));
    assert.deepEqual(m.atoms.flatMap((a, i) => (a.approx ? [i] : [])), want, f);
  }
});

test('bond lengths from covalent radii, shorter for double and triple bonds', () => {
  // [formula, pair of elements, length in Å]: O–H 63 + 32 pm; C=O and C≡N
  // shortened by 0.87 and 0.78.
  const ROWS = [['H2O', 'O H', 0.95], ['CO2', 'C O', 1.2], ['HCN', 'C N', 1.14], ['CH4', 'C H', 1.07]];
  for (const [f, pair, want] of ROWS) {
    const s = structure(f);
    const m = LEW.model(s);
    const [x, y] = pair.split(' ');
    const b = s.bonds.find((k) => [s.atoms[k.a].el, s.atoms[k.b].el].sort().join() === [x, y].sort().join());
    const d = Math.hypot(m.atoms[b.a].x - m.atoms[b.b].x, m.atoms[b.a].y - m.atoms[b.b].y, m.atoms[b.a].z - m.atoms[b.b].z);
    assert.ok(Math.abs(d - want) < 0.01, `${f} ${pair}: ${d}`);
  }
});

test('every structure the builders draw gets a finite model and a polarity; bad graphs a plain message', () => {
  const FORMULAS = ['CH4', 'SO4^2-', 'NO3^-', 'O3', 'ClO2', 'CH3', 'XeF2', 'I3^-', 'S8', 'C6H12', 'C7H8', 'N2O4',
    'CO(NH2)2', 'CH3CH2CH2CH2CH2CH2CH2CH2CH2Cl', 'C2H5OH', 'H2SO4', 'Cl2', 'NH4^+', 'P4'];
  for (const f of FORMULAS) {
    let s;
    try {
      s = structure(f);
    } catch {
      continue;
    }
    const m = LEW.model(s);
    assert.equal(m.atoms.length, s.atoms.length, f);
    for (const p of [...m.atoms, ...m.lone]) assert.ok([p.x, p.y, p.z].every(Number.isFinite), f);
    for (const b of m.bonds) {
      const d = Math.hypot(m.atoms[b.a].x - m.atoms[b.b].x, m.atoms[b.a].y - m.atoms[b.b].y, m.atoms[b.a].z - m.atoms[b.b].z);
      assert.ok(d > 0.5 && d < 4, `${f}: bond ${b.a}–${b.b} ${d}`);
    }
    assert.ok([true, false, null].includes(LEW.polarity(s).polar), f);
  }
  const bad = { atoms: [{ el: 'C', lp: 0 }], bonds: [{ a: 0, b: 3, order: 1 }], charge: 0 };
  for (const op of ['centres', 'polarity', 'model']) {
    assert.throws(() => LEW[op](bad), /joins an atom it does not have/, op);
    assert.throws(() => LEW[op](null), (e) => e.fault === true, op);
  }
  assert.deepEqual(LEW.model({ atoms: [], bonds: [] }), { atoms: [], bonds: [], lone: [] });
});
