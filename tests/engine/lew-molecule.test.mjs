// LEW.buildMolecule and LEW.drawMolecule: the textbook
// structures of molecules with several central atoms (compared atom by atom
// up to symmetry, never by index order), the condensed-formula grammar, the
// refusals, the electron bookkeeping over generated chains and the drawing's
// geometry.
import test from 'node:test';
import assert from 'node:assert/strict';
import { BAL, LEW } from '../../page/engine/index.js';
import { parseXml } from './xml.mjs';
import { prng } from './prng.mjs';
import { readingOf, splitBonds } from '../../page/engine/lew/molecule/condensed.js';

// Returns the non-hydrogen atoms of a structure as "El:h(lp)±fc" labels and
// its bonds between them as [i, j, order], from the result itself.
function heavyGraph(r) {
  const idx = [];
  const hs = r.atoms.map(() => 0);
  for (const b of r.bonds) {
    if (r.atoms[b.a].el === 'H') hs[b.b]++;
    if (r.atoms[b.b].el === 'H') hs[b.a]++;
  }
  r.atoms.forEach((a, i) => { if (a.el !== 'H') idx.push(i); });
  const at = idx.map((i) => {
    const a = r.atoms[i];
    return a.el + (hs[i] ? ':' + hs[i] : '') + (a.lp ? `(${a.lp})` : '') + (a.fc ? (a.fc > 0 ? '+' : '') + a.fc : '') + (a.odd ? '.' : '');
  });
  const bonds = r.bonds.filter((b) => r.atoms[b.a].el !== 'H' && r.atoms[b.b].el !== 'H')
    .map((b) => [idx.indexOf(b.a), idx.indexOf(b.b), b.order]);
  return { at, bonds };
}

// Returns the graph written as "C:3 C O(2) | 0-1 1=2": atoms in order, then
// bonds between their positions.
function graphOf(text) {
  const [a, b = ''] = text.split('|');
  const at = a.trim().split(/\s+/);
  const bonds = b.trim() ? b.trim().split(/\s+/).map((s) => {
    const [, i, o, j] = /^(\d+)([-=#])(\d+)$/.exec(s);
    return [Number(i), Number(j), '-=#'.indexOf(o) + 1];
  }) : [];
  return { at, bonds };
}

// Returns true when the two graphs are the same up to the order of atoms.
function sameGraph(g, h) {
  const n = g.at.length;
  if (n !== h.at.length || g.bonds.length !== h.bonds.length) return false;
  const key = (x, y) => (x < y ? x + ',' + y : y + ',' + x);
  const hb = new Map(h.bonds.map(([x, y, o]) => [key(x, y), o]));
  const map = new Array(n).fill(-1);
  const used = new Array(n).fill(false);
  const fits = () => g.bonds.every(([x, y, o]) => map[x] < 0 || map[y] < 0 || hb.get(key(map[x], map[y])) === o);
  const go = (i) => {
    if (i === n) return true;
    for (let j = 0; j < n; j++) {
      if (used[j] || g.at[i] !== h.at[j]) continue;
      map[i] = j; used[j] = true;
      if (fits() && go(i + 1)) return true;
      map[i] = -1; used[j] = false;
    }
    return false;
  };
  return go(0);
}

// [inputs, structure, resonance, expanded-octet structure or null]
const TEXTBOOK = [
  [['H2O2', 'HOOH'], 'O:1(2) O:1(2) | 0-1', 1, null],
  [['N2H4', 'H2NNH2'], 'N:2(1) N:2(1) | 0-1', 1, null],
  [['C2H6', 'CH3CH3', 'H3C-CH3'], 'C:3 C:3 | 0-1', 1, null],
  [['C2H4', 'CH2=CH2', 'C₂H₄'], 'C:2 C:2 | 0=1', 1, null],
  [['C2H2', 'HC≡CH', 'HC#CH'], 'C:1 C:1 | 0#1', 1, null],
  [['C6H6'], 'C:1 C:1 C:1 C:1 C:1 C:1 | 0=1 1-2 2=3 3-4 4=5 5-0', 2, null],
  [['C2H5OH', 'CH3CH2OH', 'C2H6O'], 'C:3 C:2 O:1(2) | 0-1 1-2', 1, null],
  [['CH3OCH3'], 'C:3 O(2) C:3 | 0-1 1-2', 1, null],
  [['CH3COOH', 'C2H4O2'], 'C:3 C O(2) O:1(2) | 0-1 1=2 1-3', 1, null],
  [['CH3NH2'], 'C:3 N:2(1) | 0-1', 1, null],
  [['CO(NH2)2', 'CH4N2O'], 'C O(2) N:2(1) N:2(1) | 0=1 0-2 0-3', 1, null],
  [['N2O4'], 'N+1 N+1 O(2) O(3)-1 O(2) O(3)-1 | 0-1 0=2 0-3 1=4 1-5', 4, null],
  [['CH3COO^-', 'CH3COO-', 'C2H3O2^-'], 'C:3 C O(2) O(3)-1 | 0-1 1=2 1-3', 2, null],
  [['S2O3^2-', 'S2O3{2-}'], 'S+2 S(3)-1 O(3)-1 O(3)-1 O(3)-1 | 0-1 0-2 0-3 0-4', 1,
    ['S S(2) O(2) O(3)-1 O(3)-1 | 0=1 0=2 0-3 0-4', 3]],
  // Beyond the first list: more condensed notations and searched formulas.
  [['N2O5'], 'N+1 O(2) N+1 O(2) O(3)-1 O(2) O(3)-1 | 0-1 1-2 0=3 0-4 2=5 2-6', 4, null],
  [['CH3CHO'], 'C:3 C:1 O(2) | 0-1 1=2', 1, null],
  [['CH3CN'], 'C:3 C N(1) | 0-1 1#2', 1, null],
  [['(CH3)2CO'], 'C:3 C:3 C O(2) | 0-2 1-2 2=3', 1, null],
  [['HCOOCH3'], 'C:1 O(2) O(2) C:3 | 0=1 0-2 2-3', 1, null],
  [['HOCH2CH2OH'], 'O:1(2) C:2 C:2 O:1(2) | 0-1 1-2 2-3', 1, null],
  [['CH3(CH2)2CH3', 'C4H10'], 'C:3 C:2 C:2 C:3 | 0-1 1-2 2-3', 1, null],
  [['C(CH3)4'], 'C C:3 C:3 C:3 C:3 | 0-1 0-2 0-3 0-4', 1, null],
  [['CH2ClCH2Cl'], 'C:2 Cl(3) C:2 Cl(3) | 0-1 0-2 2-3', 1, null],
  [['CH3NH3^+'], 'C:3 N:3+1 | 0-1', 1, null],
  [['CH3CH2'], 'C:3 C:2. | 0-1', 1, null],
  [['C2O4^2-'], 'C C O(2) O(3)-1 O(2) O(3)-1 | 0-1 0=2 0-3 1=4 1-5', 4, null],
  [['S8'], 'S(2) S(2) S(2) S(2) S(2) S(2) S(2) S(2) | 0-1 1-2 2-3 3-4 4-5 5-6 6-7 7-0', 1, null],
  [['P4'], 'P(1) P(1) P(1) P(1) | 0-1 0-2 0-3 1-2 1-3 2-3', 1, null],
  // Searched skeletons: no O–O bond, then formal charges before bonds between like atoms.
  [['C2N2'], 'C C N(1) N(1) | 0-1 0#2 1#3', 1, null],
  [['N2O3', 'ONNO2'], 'O(2) N(1) N+1 O(2) O(3)-1 | 0=1 1-2 2=3 2-4', 2, null],
  [['HClO'], 'O:1(2) Cl(3) | 0-1', 1, null],
  [['HNO2'], 'N(1) O:1(2) O(2) | 0-1 0=2', 1, null],
  [['CH2O2', 'HCOOH', 'HCO2H'], 'C:1 O(2) O:1(2) | 0=1 0-2', 1, null],
  [['HCO3^-', 'HOCO2^-'], 'C O:1(2) O(2) O(3)-1 | 0-1 0=2 0-3', 2, null],
  [['H2CO3'], 'C O:1(2) O:1(2) O(2) | 0-1 0-2 0=3', 1, null],
  [['Cl2O7'], 'Cl+3 O(2) Cl+3 O(3)-1 O(3)-1 O(3)-1 O(3)-1 O(3)-1 O(3)-1 | 0-1 1-2 0-3 0-4 0-5 2-6 2-7 2-8', 1,
    ['Cl O(2) Cl O(2) O(2) O(2) O(2) O(2) O(2) | 0-1 1-2 0=3 0=4 0=5 2=6 2=7 2=8', 1]],
  // Formulas written as groups, read in the order typed.
  [['O2NNO2'], 'O(2) O(3)-1 N+1 N+1 O(2) O(3)-1 | 2=0 2-1 2-3 3=4 3-5', 4, null],
  [['CH3NO2'], 'C:3 N+1 O(2) O(3)-1 | 0-1 1=2 1-3', 2, null],
  [['HCO2^-'], 'C:1 O(2) O(3)-1 | 0=1 0-2', 2, null],
  [['HNCO'], 'N:1(1) C O(2) | 0=1 1=2', 1, null],
  [['HCNO'], 'C:1 N+1 O(3)-1 | 0#1 1-2', 1, null],
  [['CH3OCl'], 'C:3 O(2) Cl(3) | 0-1 1-2', 1, null],
  [['H2NCN'], 'N:2(1) C N(1) | 0-1 1#2', 1, null],
  [['HOCl'], 'O:1(2) Cl(3) | 0-1', 1, null],
  [['CH3CO2H'], 'C:3 C O(2) O:1(2) | 0-1 1=2 1-3', 1, null],
  [['HO2CCO2H'], 'O:1(2) O(2) C C O(2) O:1(2) | 2-0 2=1 2-3 3=4 3-5', 1, null],
  [['CH3SO3H'], 'C:3 S+2 O(3)-1 O(3)-1 O:1(2) | 0-1 1-2 1-3 1-4', 1, ['C:3 S O(2) O(2) O:1(2) | 0-1 1=2 1=3 1-4', 1]],
  [['CH3CH2Cl', 'C2H5Cl'], 'C:3 C:2 Cl(3) | 0-1 1-2', 1, null],
  [['C2H5F'], 'C:3 C:2 F(3) | 0-1 1-2', 1, null],
  // C6H5 is a benzene ring.
  [['C6H5OH'], 'C C:1 C:1 C:1 C:1 C:1 O:1(2) | 0=1 1-2 2=3 3-4 4=5 5-0 0-6', 2, null],
  [['C6H5CH3', 'CH3C6H5'], 'C C:1 C:1 C:1 C:1 C:1 C:3 | 0=1 1-2 2=3 3-4 4=5 5-0 0-6', 2, null],
  [['C6H5Cl'], 'C C:1 C:1 C:1 C:1 C:1 Cl(3) | 0=1 1-2 2=3 3-4 4=5 5-0 0-6', 2, null],
  [['C6H5NH2'], 'C C:1 C:1 C:1 C:1 C:1 N:2(1) | 0=1 1-2 2=3 3-4 4=5 5-0 0-6', 2, null],
  [['C6H5COOH', 'C6H5CO2H'], 'C C:1 C:1 C:1 C:1 C:1 C O(2) O:1(2) | 0=1 1-2 2=3 3-4 4=5 5-0 0-6 6=7 6-8', 2, null],
  [['C6H5NO2'], 'C C:1 C:1 C:1 C:1 C:1 N+1 O(2) O(3)-1 | 0=1 1-2 2=3 3-4 4=5 5-0 0-6 6=7 6-8', 4, null],
];

test('textbook structures: every atom, its hydrogen atoms, lone pairs, formal charge and bond orders', () => {
  for (const [inputs, want, res, expanded] of TEXTBOOK) {
    for (const f of inputs) {
      const r = LEW.buildMolecule(f);
      assert.ok(sameGraph(heavyGraph(r), graphOf(want)), `${f}: got ${JSON.stringify(heavyGraph(r))}`);
      assert.equal(r.resonance, res, `${f}: resonance`);
      if (expanded) {
        assert.ok(r.expanded && sameGraph(heavyGraph(r.expanded), graphOf(expanded[0])), `${f}: expanded octet`);
        assert.equal(r.expanded.resonance, expanded[1], `${f}: expanded resonance`);
      } else {
        assert.equal(r.expanded, null, `${f}: no expanded-octet structure`);
      }
    }
  }
});

// [text, how it is read: 'fixed' a condensed formula, 'groups' written as
// groups (read as typed when it has an octet structure so), 'formula' a
// molecular formula whose skeleton is searched]
const READINGS = [
  ['CH3CH2OH', 'fixed'], ['CH2=CH2', 'fixed'], ['CO(NH2)2', 'fixed'], ['H2NCN', 'fixed'], ['O2NNO2', 'fixed'],
  ['CH3NO2', 'groups'], ['CH3OCl', 'groups'], ['C2H5Br', 'groups'], ['C6H5Cl', 'groups'], ['C6H5', 'groups'],
  ['HNCO', 'groups'], ['HCNO', 'groups'], ['HCO2', 'groups'], ['HOCl', 'groups'], ['HCO3', 'groups'],
  ['HClO', 'formula'], ['HNO2', 'formula'], ['H2SO4', 'formula'], ['H2O2', 'formula'], ['HCl', 'formula'],
  ['C2H4', 'formula'], ['C2H6O', 'formula'], ['C4H10', 'formula'], ['C3H8O', 'formula'], ['N2O4', 'formula'], ['CH2O2', 'formula'],
];

test('which texts are condensed formulas, written as groups, or molecular formulas', () => {
  for (const [text, want] of READINGS) {
    const { body, bonds } = splitBonds(text);
    assert.equal(readingOf(body, bonds), want, text);
  }
});

// [molecular formula, the skeletons with no formal charges its note names
// besides the one drawn (the ring as the note writes it, the rest as
// structures of the texts it names)]
const ISOMERS = [
  ['C2H6O', ['C:3 O(2) C:3 | 0-1 1-2']],
  ['C3H6', ['cyclo-C3H6 (a ring of three CH2)']],
  ['C4H10', ['C:3 C:1 C:3 C:3 | 0-1 1-2 1-3']],
  ['C3H8O', ['C:3 C:1 C:3 O:1(2) | 0-1 1-2 1-3', 'C:3 C:2 O(2) C:3 | 0-1 1-2 2-3']],
  ['C2H4', []],
  ['N2O5', []],
];

test('the note names the other skeletons with no formal charges that fit a molecular formula', () => {
  for (const [f, want] of ISOMERS) {
    const note = LEW.buildMolecule(f).note;
    const m = /fits? this formula too(?:: |, among them )(.*?)(?:;|\.$)/.exec(note);
    const named = m ? m[1].split(', ') : [];
    assert.equal(named.length, want.length, `${f}: ${note}`);
    want.forEach((w, k) => {
      if (w.startsWith('cyclo-')) assert.equal(named[k], w, f);
      else assert.ok(sameGraph(heavyGraph(LEW.buildMolecule(named[k])), graphOf(w)), `${f}: ${named[k]} draws ${w}`);
    });
  }
  // More than three: three named, and the note says there are others.
  assert.match(LEW.buildMolecule('C6H12').note, /fit this formula too, among them cyclo-C6H12 \(a ring of six CH2\), [^,]+, [^,;]+;/);
  // Resonance is worded by LEW.structure, and a molecule with one skeleton gets no note.
  assert.equal(LEW.buildMolecule('N2O5').note, '');
  const r = LEW.buildMolecule('N2O4');
  assert.deepEqual([r.total, r.resonance, r.note], [34, 4, '']);
  assert.equal(LEW.buildMolecule('C2H6').note, '');
  assert.match(LEW.buildMolecule('C2H4O2').note, /HCOOCH3/);
});

// [formula, the sentence saying why its searched skeleton was chosen]
const WHY = [
  ['C2N2', 'Of the skeletons that give every atom an octet (H two electrons), the one drawn has the smallest formal charges, then the most bonds between like atoms and then the less electronegative atoms inside.'],
  ['Cl2O7', 'Of the skeletons that give every atom an octet (H two electrons), the one drawn has no O–O or halogen–halogen bond, the smallest formal charges and then the less electronegative atoms inside.'],
  ['HClO', /^H and halogen atoms are on the outside\. /],
  ['C4H10', 'H atoms are on the outside. Of the skeletons that give every atom an octet (H two electrons), the one drawn has the smallest formal charges and then the most bonds between like atoms.'],
];

test('the skeleton sentence names only what is true of the skeleton drawn', () => {
  for (const [f, want] of WHY) {
    const why = LEW.buildMolecule(f).skeleton;
    if (typeof want === 'string') assert.equal(why, want, f);
    else assert.match(why, want, f);
  }
});

// Condensed texts that fix the same skeleton as another text: [text, same as].
const SAME = [
  ['CH3CH2CH2OH', 'HOCH2CH2CH3'],
  ['C2H5OH', 'CH3-CH2-OH'],
  ['CH3(CH2)4CH3', 'CH3CH2CH2CH2CH2CH3'],
  ['CH3CH(CH3)CH3', '(CH3)3CH'],
  ['CH3CH(OH)CH3', '(CH3)2CHOH'],
  ['CH3COCH3', 'CH3C(=O)CH3'],
  ['CH3C(O)CH3', '(CH3)2CO'],
  ['CH3CONH2', 'CH3C(=O)NH2'],
  ['CF3CF3', 'C2F6'],
  ['CH3-NO2', 'CH3N(=O)O'],
  ['CH3CH2COOH', 'CH3CH2C(=O)OH'],
  ['HOOCCOOH', 'HOC(=O)C(=O)OH'],
];

test('condensed formulas: equivalent notations give the same structure', () => {
  for (const [a, b] of SAME) {
    assert.ok(sameGraph(heavyGraph(LEW.buildMolecule(a)), heavyGraph(LEW.buildMolecule(b))), `${a} = ${b}`);
  }
});

// [input, message] for texts without a structure to draw.
const REFUSED = [
  ['B2H6', 'B₂H₆ is held together by bridging bonds, where one electron pair joins three atoms (or a halogen joins two metal atoms); a Lewis structure with ordinary bonds cannot show it.'],
  ['Al2Cl6', /^Al₂Cl₆ is held together by bridging bonds/],
  ['Fe2O3', 'Fe is not supported (main-group elements only).'],
  ['C13H28', 'This formula has more than 12 atoms other than hydrogen; the builder draws molecules of up to 12.'],
  ['CH3(CH2)11CH3', /more than 12 atoms other than hydrogen/],
  ['C12H12', /^This formula has too many possible skeletons to search; write it as a condensed formula/],
  ['H999999999OOH', /^No arrangement of these atoms/],
  ['C2F8', 'No arrangement of these atoms gives every atom an octet (H two electrons), so there is no Lewis structure to draw.'],
  ['CH3=CH3', 'The atoms of this condensed formula cannot all be given an octet (H two electrons) with the bonds it fixes.'],
  ['C)(CH3', /^Unbalanced brackets in C\)\(CH3$/],
  ['CH3()CH3', /^This condensed formula cannot be read/],
  ['C'.repeat(201), /^This text is too long for one formula \(at most 200 characters\)\.$/],
  ['e-', 'Enter a molecule or ion.'],
  ['C2H4^30-', /^This charge is too large/],
  ['<b>C2H4', /^Unexpected "<"/],
];

test('refusals name why: bridging bonds, metals, the size limit, no octet structure, unreadable text', () => {
  for (const [f, want] of REFUSED) {
    assert.throws(() => LEW.buildMolecule(f), (e) => (typeof want === 'string' ? e.message === want : want.test(e.message)), f);
  }
});

// Returns condensed chains from a seeded source: a first unit, middle units
// and an end, some of them ions or radicals.
function* chains(n) {
  const rnd = prng(19);
  const pick = (list) => list[Math.floor(rnd() * list.length)];
  const FIRST = ['CH3', 'HO', 'H2N', 'Cl', 'HC#C', 'CH2=CH', 'NC', 'HS'];
  const MIDDLE = ['CH2', 'O', 'NH', 'S', 'C(=O)', 'CH(OH)', 'CHCl', 'N(CH3)', 'CH=CH', 'C(CH3)2', 'CF2', 'CH'];
  const LAST = ['CH3', 'OH', 'Cl', 'NH2', 'CN', 'CHO', 'COOH', 'COO^-', 'NH3^+', 'O^-', 'CH2', 'F', 'SH', 'NO2'];
  for (let i = 0; i < n; i++) {
    let f = pick(FIRST);
    for (let k = Math.floor(rnd() * 5); k > 0; k--) f += pick(MIDDLE);
    yield f + pick(LAST);
  }
}

// Messages a generated text may meet instead of a structure.
const KNOWN = [/^The atoms of this condensed formula cannot all be given an octet/, /more than 12 atoms other than hydrogen/,
  /^This condensed formula cannot be read/];

// Returns what is wrong with the electron bookkeeping of a result, or ''.
function books(r) {
  let ve = -r.charge;
  let used = 0;
  let fcs = 0;
  const around = r.atoms.map((a) => 2 * a.lp + a.odd);
  const bonded = r.atoms.map(() => 0);
  for (const b of r.bonds) {
    used += 2 * b.order;
    for (const i of [b.a, b.b]) { around[i] += 2 * b.order; bonded[i] += b.order; }
  }
  const bad = [];
  r.atoms.forEach((a, i) => {
    ve += LEW.VE[a.el];
    used += 2 * a.lp + a.odd;
    fcs += a.fc;
    if (a.fc !== LEW.VE[a.el] - 2 * a.lp - a.odd - bonded[i]) bad.push(`fc of atom ${i}`);
    if (around[i] !== (a.el === 'H' ? 2 : 8 - a.odd)) bad.push(`${around[i]} electrons around atom ${i}`);
  });
  if (ve !== used) bad.push(`${ve} valence electrons, ${used} placed`);
  if (fcs !== r.charge) bad.push(`formal charges sum to ${fcs}`);
  return bad.join('; ');
}

test('every generated chain keeps its electrons: octets, formal charges summing to the charge', () => {
  let built = 0;
  for (const f of chains(300)) {
    let r;
    try {
      r = LEW.buildMolecule(f);
    } catch (e) {
      assert.ok(KNOWN.some((k) => k.test(e.message)), `${f}: ${e.message}`);
      continue;
    }
    built++;
    assert.equal(books(r), '', f);
  }
  assert.ok(built > 200, `${built} of 300 chains built`);
});

// Returns the parsed drawing with its atoms, bond lines, dots and labels
// as coordinates, and the viewBox.
function drawing(r, label = 'x') {
  const svg = parseXml(LEW.drawMolecule(r, label));
  const [x0, y0, w, h] = svg.attr('viewBox').split(' ').map(Number);
  const of = (cls) => svg.children.filter((e) => e.attr('class') === cls);
  const num = (e, a) => Number(e.attr(a));
  return {
    svg,
    box: [x0, y0, x0 + w, y0 + h],
    atoms: of('at').map((e) => [num(e, 'x'), num(e, 'y')]),
    lines: of('bd').map((e) => [[num(e, 'x1'), num(e, 'y1')], [num(e, 'x2'), num(e, 'y2')]]),
    dots: of('dt').map((e) => [num(e, 'cx'), num(e, 'cy')]),
    labels: of('fc').map((e) => [num(e, 'x'), num(e, 'y')]),
  };
}

// Returns the shortest distance from point p to the segment a–b.
function segDist(p, [a, b]) {
  const dx = b[0] - a[0], dy = b[1] - a[1];
  const t = Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy || 1)));
  return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// Returns true when segments p and q cross inside both.
function cross([a, b], [c, d]) {
  const o = (p, q, r) => Math.sign((q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]));
  return o(a, b, c) * o(a, b, d) < 0 && o(c, d, a) * o(c, d, b) < 0;
}

// Returns the faults of one drawing of result r.
function geometry(r) {
  const d = drawing(r);
  const bad = [];
  const dist = (p, q) => Math.hypot(p[0] - q[0], p[1] - q[1]);
  const bondLen = Math.min(...r.bonds.map((b) => dist(d.atoms[b.a], d.atoms[b.b])));
  for (let i = 0; i < d.atoms.length; i++) {
    for (let j = i + 1; j < d.atoms.length; j++) {
      if (dist(d.atoms[i], d.atoms[j]) < 0.8 * bondLen - 1e-6) bad.push(`atoms ${i} and ${j} too close`);
    }
  }
  const centre = r.bonds.map((b) => [d.atoms[b.a], d.atoms[b.b]]);
  centre.forEach((s, i) => centre.forEach((t, j) => { if (i < j && cross(s, t)) bad.push(`bonds ${i} and ${j} cross`); }));
  for (const p of d.dots) if (d.lines.some((l) => segDist(p, l) < 3.8)) bad.push(`dot at ${p} on a bond`);
  const [x0, y0, x1, y1] = d.box;
  const inside = ([x, y], m) => x - m >= x0 && x + m <= x1 && y - m >= y0 && y + m <= y1;
  for (const p of d.atoms) if (!inside(p, 10)) bad.push(`atom at ${p} outside`);
  for (const p of d.dots) if (!inside(p, 2.6)) bad.push(`dot at ${p} outside`);
  for (const l of d.lines) for (const p of l) if (!inside(p, 0)) bad.push(`line end at ${p} outside`);
  for (const p of d.labels) if (!inside(p, 4)) bad.push(`label at ${p} outside`);
  assert.equal(d.atoms.length, r.atoms.length);
  return bad;
}

test('drawings: atoms apart, no crossing bonds, no dot on a bond, everything inside the frame', () => {
  const inputs = TEXTBOOK.flatMap(([fs]) => fs).concat([...chains(120)]);
  for (const f of inputs) {
    let r;
    try { r = LEW.buildMolecule(f); } catch { continue; }
    assert.deepEqual(geometry(r), [], f);
    if (r.expanded) assert.deepEqual(geometry({ ...r.expanded, charge: r.charge }), [], `${f} expanded`);
  }
});

test('drawings: the page\'s classes, an escaped label, brackets and the charge for an ion', () => {
  const d = drawing(LEW.buildMolecule('CH3COO^-'), 'Lewis structure of <CH3COO^-> & "x"');
  assert.equal(d.svg.attr('class'), 'lsvg');
  assert.equal(d.svg.attr('role'), 'img');
  assert.equal(d.svg.attr('aria-label'), 'Lewis structure of <CH3COO^-> & "x"');
  const kinds = new Set(d.svg.children.map((e) => e.attr('class')));
  assert.deepEqual([...kinds].sort(), ['at', 'bd', 'brk', 'chg', 'dt', 'fc']);
  assert.equal(d.svg.children.find((e) => e.attr('class') === 'chg').text, '\u2212');
  const n = drawing(LEW.buildMolecule('C2H6'));
  assert.equal(n.svg.children.filter((e) => ['brk', 'chg', 'fc', 'dt'].includes(e.attr('class'))).length, 0, 'a neutral, uncharged molecule: no marks');
  assert.equal(d.svg.attr('width'), d.svg.attr('viewBox').split(' ')[2], 'sized to its content');
});

test('LEW.build marks only its more-than-one-central-atom refusals for the several-centre builder', () => {
  const refusal = (f) => { try { LEW.build(BAL.parseSpecies(f)); } catch (e) { return e; } return null; };
  for (const f of ['C2H4', 'N2O4', 'C2H6O', 'CH3NH2', 'CO(NH2)2']) assert.equal(refusal(f).several, true, f);
  for (const f of ['Fe2O3', 'CF0', 'SO4^30-']) assert.equal(refusal(f).several, undefined, f);
});
