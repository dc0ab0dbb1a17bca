// LEW.structure, the builder's whole answer: which builder draws a formula,
// the structure it gets (connectivity, bond orders, lone pairs, formal
// charges, resonance forms), the refusals, the ion hint, and the structure
// check on every result of a seeded generator.
import test from 'node:test';
import assert from 'node:assert/strict';
import { LEW } from '../../page/engine/index.js';
import { graphAtoms, soundness } from '../../page/engine/lew/check.js';
import { prng } from './prng.mjs';

// Returns a structure's atoms other than H, each as "el±fc:lp[neighbours]"
// (neighbours as element and bond order), sorted: a text that names the
// connectivity, bond orders, lone pairs and formal charges whatever the
// order the atoms are listed in.
function heavy(g) {
  const next = g.atoms.map(() => []);
  for (const b of g.bonds) {
    next[b.a].push(g.atoms[b.b].el + b.order);
    next[b.b].push(g.atoms[b.a].el + b.order);
  }
  return g.atoms.map((a, i) => [a, i]).filter(([a]) => a.el !== 'H')
    .map(([a, i]) => a.el + (a.fc > 0 ? '+' + a.fc : a.fc < 0 ? a.fc : '') + ':' + a.lp + (a.odd ? '.' : '') + '[' + next[i].sort().join(',') + ']')
    .sort().join(' ');
}

// [formula, heavy atoms, resonance forms, equivalent, central atom's element or null]
const CASES = [
  // Organic molecules whose odd atom is a halogen, S or P get carbon skeletons.
  ['CH3CH2Cl', 'C:0[C1,Cl1,H1,H1] C:0[C1,H1,H1,H1] Cl:3[C1]', 1, true, null],
  ['C2H5Br', 'Br:3[C1] C:0[Br1,C1,H1,H1] C:0[C1,H1,H1,H1]', 1, true, null],
  ['CH2CHCl', 'C:0[C2,Cl1,H1] C:0[C2,H1,H1] Cl:3[C1]', 1, true, null],
  ['CH3COCl', 'C:0[C1,Cl1,O2] C:0[C1,H1,H1,H1] Cl:3[C1] O:2[C2]', 1, true, null],
  ['CH3SCH3', 'C:0[H1,H1,H1,S1] C:0[H1,H1,H1,S1] S:2[C1,C1]', 1, true, null],
  ['CH3PH2', 'C:0[H1,H1,H1,P1] P:1[C1,H1,H1]', 1, true, null],
  ['C2H5F', 'C:0[C1,F1,H1,H1] C:0[C1,H1,H1,H1] F:3[C1]', 1, true, null],
  // HOCl: O in the middle, and named as the centre.
  ['HOCl', 'Cl:3[O1] O:2[Cl1,H1]', 1, true, 'O'],
  ['HClO', 'Cl:3[O1] O:2[Cl1,H1]', 1, true, 'O'],
  // Resonance: equivalent forms, and forms that are not.
  ['NO3^-', 'N+1:0[O1,O1,O2] O-1:3[N1] O-1:3[N1] O:2[N2]', 3, true, 'N'],
  ['HNO3', 'N+1:0[O1,O1,O2] O-1:3[N1] O:2[H1,N1] O:2[N2]', 2, true, 'N'],
  ['HCO3^-', 'C:0[O1,O1,O2] O-1:3[C1] O:2[C1,H1] O:2[C2]', 2, true, 'C'],
  ['HN3', 'N+1:0[N2,N2] N-1:2[N2] N:1[H1,N2]', 2, false, null],
  ['C6H6', 'C:0[C1,C2,H1] C:0[C1,C2,H1] C:0[C1,C2,H1] C:0[C1,C2,H1] C:0[C1,C2,H1] C:0[C1,C2,H1]', 2, true, null],
  ['NO2', 'N+1:0.[O1,O2] O-1:3[N1] O:2[N2]', 2, true, 'N'],
  ['CH3COO^-', 'C:0[C1,H1,H1,H1] C:0[C1,O1,O2] O-1:3[C1] O:2[C2]', 2, true, null],
  ['SO4^2-', 'O-1:3[S1] O-1:3[S1] O-1:3[S1] O-1:3[S1] S+2:0[O1,O1,O1,O1]', 1, true, 'S'],
  // Diatomics, lone atoms and monatomic ions have no central atom.
  ['N2', 'N:1[N3] N:1[N3]', 1, true, null],
  ['O^2-', 'O-2:4[]', 1, true, null],
  ['He', 'He:1[]', 1, true, null],
  // A ring of one element goes to the several-centre builder.
  ['S8', 'S:2[S1,S1] S:2[S1,S1] S:2[S1,S1] S:2[S1,S1] S:2[S1,S1] S:2[S1,S1] S:2[S1,S1] S:2[S1,S1]', 1, true, null],
  ['NH4^+', 'N+1:0[H1,H1,H1,H1]', 1, true, 'N'],
];

test('each formula gets the structure a textbook draws', () => {
  for (const [f, atoms, resonance, equal, centre] of CASES) {
    const r = LEW.structure(f);
    assert.equal(r.kind, 'molecule', f);
    assert.equal(heavy(r), atoms, f);
    assert.equal(r.resonance, resonance, f + ' resonance');
    assert.equal(r.forms.length, resonance, f + ' forms');
    assert.equal(r.equivalent, equal, f + ' equivalent');
    assert.equal(r.centre === null ? null : r.atoms[r.centre].el, centre, f + ' centre');
    assert.deepEqual(r.forms[0], { atoms: r.atoms, bonds: r.bonds }, f + ' drawn form first');
  }
});

test('the heading names the kind of structure, and the alternative carries its own forms', () => {
  // [formula, heading, alternative's heading and forms or null]
  const HEADINGS = [
    ['H2O', 'octet', null], ['XeF4', 'expanded', null], ['SF6', 'expanded', null], ['BF3', 'incomplete', null],
    ['NO', 'odd', null], ['H^-', 'octet', null], ['SO4^2-', 'octet', ['expanded', 6]], ['PO4^3-', 'octet', ['expanded', 4]],
  ];
  for (const [f, heading, alt] of HEADINGS) {
    const r = LEW.structure(f);
    assert.equal(r.heading, heading, f);
    assert.deepEqual(r.alt && [r.alt.heading, r.alt.forms.length], alt, f + ' alternative');
  }
});

test('resonance notes say which bonds are equal, and equivalence only when true', () => {
  const NOTES = [
    ['NO3^-', /3 equivalent structures .* all 3 N–O bonds are the same length, between a single and a double bond\./],
    ['HNO3', /the 2 N–O bonds that change between them are the same length/],
    ['CH3COO^-', /both C–O bonds are the same length/],
    ['HN3', /2 resonance structures .* they are not equivalent/],
    ['N2O4', /4 equivalent structures/],
  ];
  for (const [f, note] of NOTES) assert.match(LEW.structure(f).note, note, f);
  assert.doesNotMatch(LEW.structure('HN3').note, /equivalent structures/);
});

test('ionic compounds, refusals and the hint for an ion typed without its charge', () => {
  const nacl = LEW.structure('Na2SO4');
  assert.equal(nacl.kind, 'ionic');
  assert.deepEqual(nacl.ions.map((x) => [x.f, x.charge, x.n]), [['Na', 1, 2], ['SO4', -2, 1]]);
  // [formula, refusal]
  const REFUSED = [
    ['B2H6', /bridging bonds/],
    ['C2', /gives every C atom an octet/],
    ['CH2', /gives every C atom an octet/],
    ['XY', /./],
    ['', /./],
  ];
  for (const [f, message] of REFUSED) assert.throws(() => LEW.structure(f), { message }, f);
  // A common ion without its charge: the hint above what is drawn, or on the refusal.
  assert.throws(() => LEW.structure('NH4'), (e) => e.hint.text === 'Did you mean the ion NH₄⁺ (type NH4^+)?' && !/9 electrons/.test(e.message));
  assert.throws(() => LEW.structure('H3O'), (e) => e.hint.typed === 'H3O^+');
  for (const [f, typed] of [['SO4', 'SO4^2-'], ['NO3', 'NO3^-'], ['OH', 'OH^-'], ['CO3', 'CO3^2-']]) {
    assert.equal(LEW.structure(f).hint.typed, typed, f);
  }
  assert.equal(LEW.structure('SO4^2-').hint, null);
  assert.equal(LEW.structure('NO2').hint, null);
});

test('a quick search too large for a keystroke throws with budget, and the full search draws it', () => {
  assert.throws(() => LEW.structure('C7H8', { quick: true }), (e) => e.budget === true);
  assert.equal(LEW.structure('C7H8').kind, 'molecule');
});

// Returns a generated formula: two to five elements, organic ones most often,
// now and then a charge.
function formula(rnd) {
  const EL = ['C', 'C', 'C', 'H', 'H', 'H', 'O', 'O', 'N', 'N', 'Cl', 'F', 'Br', 'S', 'P', 'B', 'Si', 'Xe', 'I', 'Se'];
  let s = '';
  const n = 1 + Math.floor(rnd() * 4);
  for (let k = 0; k < n; k++) {
    s += EL[Math.floor(rnd() * EL.length)];
    if (rnd() < 0.6) s += String(1 + Math.floor(rnd() * 5));
  }
  if (rnd() < 0.2) s += ['^-', '^+', '^2-', '^3-'][Math.floor(rnd() * 4)];
  return s;
}

test('every structure of generated formulas passes the check, conserves electrons and charge, and lists sound forms', () => {
  const rnd = prng(28);
  const bad = [];
  for (let i = 0; i < 1500 && bad.length < 5; i++) {
    const f = formula(rnd);
    let r;
    try {
      r = LEW.structure(f);
    } catch (e) {
      if (e.fault || !e.message) bad.push([f, String(e.stack || e)]);
      continue;
    }
    if (r.kind !== 'molecule') continue;
    const sp = { charged: r.charge !== 0, odd: r.total % 2 === 1 };
    for (const g of [r, ...r.forms, ...(r.alt ? [r.alt] : [])]) {
      const fault = soundness(graphAtoms(g), sp);
      if (fault && !fault.prefer) bad.push([f, fault.msg]);
      let e = 0;
      let q = 0;
      for (const a of g.atoms) { e += 2 * a.lp + a.odd; q += a.fc; }
      for (const b of g.bonds) e += 2 * b.order;
      if (e !== r.total || q !== r.charge) bad.push([f, 'electrons ' + e + ' of ' + r.total + ', charge ' + q]);
    }
    if (r.forms.length !== r.resonance) bad.push([f, 'forms ' + r.forms.length + ' of ' + r.resonance]);
  }
  assert.deepEqual(bad, []);
});

// [formula, polar, shape at each centre (atom symbol: shape)]
const SHAPED = [
  ['CH2Cl2', true, ['C: tetrahedral']],
  ['CCl4', false, ['C: tetrahedral']],
  ['CO2', false, ['C: linear']],
  ['H2O', true, ['O: bent']],
  ['CH3OH', true, ['C: tetrahedral', 'O: bent']],
];

test('the record carries the shape at every centre and the polarity with its reason', () => {
  for (const [f, polar, shapes] of SHAPED) {
    const r = LEW.structure(f);
    assert.equal(r.polar, polar, f);
    assert.ok(r.polarWhy.length > 0, f);
    assert.deepEqual(r.centres.map((c) => r.atoms[c.atom].el + ': ' + c.shape), shapes, f);
  }
});

// [formula, resonance forms LEW.structure gives]
const FORM_SETS = [['CO3^2-', 3], ['NO3^-', 3], ['O3', 2], ['SO2', 2], ['C6H6', 2], ['CH3COO^-', 2]];

test('every resonance form of the textbook sets is there, and each is a sound structure of the species', () => {
  for (const [f, n] of FORM_SETS) {
    const r = LEW.structure(f);
    assert.equal(r.forms.length, n, f);
    assert.deepEqual(r.forms[0].bonds, r.bonds, `${f}: the drawn form first`);
    const seen = new Set();
    for (const form of r.forms) {
      const g = { atoms: form.atoms, bonds: form.bonds, charge: r.charge };
      assert.equal(soundness(graphAtoms(g), { charged: r.charge !== 0, odd: false }), null, f);
      let e = 0;
      for (const a of form.atoms) e += 2 * a.lp + a.odd;
      for (const b of form.bonds) e += 2 * b.order;
      assert.equal(e, r.total, `${f}: every electron placed`);
      seen.add(JSON.stringify(form.bonds.map((b) => b.order)));
    }
    assert.equal(seen.size, n, `${f}: the forms differ`);
  }
});
