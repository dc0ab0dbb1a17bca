// The builder's whole choice for a typed formula, as one plain record:
// an ionic compound (ionic.js), a species drawn around one central atom
// (build.js), one with several centres (molecule/), or a refusal whose
// message is what the builder shows. Every structure passes the one check
// (check.js) before it is returned: a single-centre structure that breaks
// it goes to the several-centre builder, and a formula nothing passes for
// is refused with the check's reason. The record also carries every
// resonance form, whether they are equivalent, and the plain data the
// builder's sentences are worded from.

import { VE, period } from './atoms.js';
import { build } from './build.js';
import { graphAtoms, soundness } from './check.js';
import { graph } from './describe.js';
import { equivalent, exchanged } from './forms.js';
import { countsOf, ionText, ionic } from './ionic.js';
import { buildMolecule } from './molecule/index.js';
import { centres } from './geometry.js';
import { polarity } from './polarity.js';
import { resonanceForms } from './molecule/electrons.js';
import { shapeOf } from './shapes.js';
import { parseSpecies } from '../bal/formula.js';

/**
 * @typedef {import('../types.js').Species} Species
 * @typedef {import('../types.js').BuildResult} BuildResult
 * @typedef {import('../types.js').Structure} Structure
 * @typedef {import('../types.js').StructureGraph} StructureGraph
 * @typedef {import('../types.js').MoleculeResult} MoleculeResult
 * @typedef {import('../types.js').LewisRecord} LewisRecord
 * @typedef {import('../types.js').MoleculeRecord} MoleculeRecord
 * @typedef {import('../types.js').IonHint} IonHint
 */

// Common ions often typed with their charge left off: formula, charge.
// Their neutral formulas get a line asking whether the ion was meant.
const LEFT_OFF = [['NH4', 1], ['H3O', 1], ['OH', -1], ['NO3', -1], ['SO4', -2], ['CO3', -2], ['PO4', -3]];

// Species whose best structure is one of several unequal placements of
// the multiple bonds, by formula text, whatever the charge.
const PLACED = ['SCN', 'NCS', 'OCN', 'NCO', 'N3', 'N2O'];
const PLACED_NOTE = 'other structures with the multiple bonds placed differently also contribute; the one shown has the smallest formal charges, with any negative charge on the most electronegative atom.';

// A text with a bond sign between two atoms, which only a condensed
// formula has: the several-centre builder reads it.
const BOND_SIGN = /[=#≡]|[A-Za-z0-9)\]]-[A-Z([]/;

// The one sentence an expanded-octet alternative carries. Bond lengths:
// S–O in sulfate salts 149 pm; S=O and S–OH in gaseous H₂SO₄ 142 and 157 pm.
export const ALT_NOTE = 'Many current texts prefer the octet structure with formal charges, since calculations find little d-orbital part in the bonding; AP accepts both, and the measured S–O length in sulfate (149 pm) lies between S=O (~143 pm) and S–OH (~157 pm).';

// Hybridisations that use d orbitals, which the page gives as the textbook
// model only: calculations find little d-orbital part in the bonding.
const D_HYB = /d/;

// Words for the orders a bond takes between resonance forms.
const BETWEEN = { '1,2': ', between a single and a double bond', '2,3': ', between a double and a triple bond' };

// Returns true when two count records hold the same elements and counts.
function sameCounts(a, b) {
  const ka = Object.keys(a);
  return ka.length === Object.keys(b).length && ka.every((el) => a[el] === b[el]);
}

/**
 * Returns the IonHint for a neutral species whose formula is a common ion
 * with its charge left off ({ f: 'NH4', charge: 1, typed: 'NH4^+', text:
 * 'Did you mean the ion NH₄⁺ (type NH4^+)?' }), else null.
 * @param {Species} sp
 * @returns {IonHint | null}
 */
export function ionHint(sp) {
  if (!sp || sp.e || (sp.charge || 0) !== 0) return null;
  for (const [f, charge] of LEFT_OFF) {
    if (!sameCounts(sp.counts, countsOf(f))) continue;
    const mag = Math.abs(charge);
    const typed = f + '^' + (mag > 1 ? mag : '') + (charge > 0 ? '+' : '-');
    const ion = ionText(f, charge);
    return { f, charge, typed, ion, text: 'Did you mean the ion ' + ion + ' (type ' + typed + ')?' };
  }
  return null;
}

// Returns the electrons around each atom of a structure graph: 2 per bond
// order, 2 per lone pair, 1 for an unpaired electron.
export function electronsAround(g) {
  const e = g.atoms.map((a) => 2 * a.lp + a.odd);
  for (const b of g.bonds) {
    e[b.a] += 2 * b.order;
    e[b.b] += 2 * b.order;
  }
  return e;
}

// Returns what a structure's heading names: 'odd' with an unpaired
// electron, 'incomplete' when an atom falls short of its full shell (2 in
// period 1, 8 elsewhere), 'expanded' when one holds more than 8, else 'octet'.
function headingOf(g) {
  if (g.atoms.some((a) => a.odd)) return 'odd';
  const e = electronsAround(g);
  if (g.atoms.some((a, i) => e[i] < (period(a.el) === 1 ? 2 : 8))) return 'incomplete';
  if (e.some((x) => x > 8)) return 'expanded';
  return 'octet';
}

// Returns the sentence on a structure's resonance forms, or '' for one form.
function resonanceText(forms, count, equal) {
  if (count < 2) return '';
  const kinds = exchanged(forms);
  const odd = forms.some((f) => f.atoms.findIndex((a) => a.odd) !== forms[0].atoms.findIndex((a) => a.odd));
  const what = kinds.length && odd ? 'the multiple bonds and the unpaired electron are' : odd ? 'the unpaired electron is' : 'the multiple bonds are';
  if (!equal) {
    return count + ' resonance structures with equally small formal charges differ in where ' + what
      + ' placed; they are not equivalent, so the real structure is not an even average of them. All of them are drawn below.';
  }
  // How many bonds of a kind the structure has, changing or not.
  const all = (k) => forms[0].bonds.filter((b) => [forms[0].atoms[b.a].el, forms[0].atoms[b.b].el].sort().join() === k.kind.split('–').sort().join()).length;
  const parts = kinds.map((k) => (all(k) !== k.n ? 'the ' + k.n + ' ' + k.kind + ' bonds that change between them'
    : (k.n === 2 ? 'both ' : 'all ' + k.n + ' ') + k.kind + ' bonds'));
  const span = new Set(kinds.map((k) => k.low + ',' + k.high));
  const between = span.size === 1 ? BETWEEN[[...span][0]] || '' : '';
  // Bonds are said to be equal only when at least two of them change.
  const changing = kinds.reduce((n, k) => n + k.n, 0);
  const same = changing > 1 && kinds.every((k) => k.n > 1) ? ': ' + parts.join(' and ') + ' are the same length' + between : '';
  return count + ' equivalent structures differ only in where ' + what + ' placed (all drawn below). The real structure is an average of them (a resonance hybrid)' + same + '.';
}

// Returns the forms of graph g with what they say: { forms, resonance,
// equivalent, exchanged, resonanceNote }; `oddMoves` lets the odd electron
// move as the several-centre builder lets it (the single-centre builder
// keeps it on the central atom).
function formsOf(g, oddMoves) {
  const { count, forms } = resonanceForms(g, oddMoves);
  const equal = equivalent(forms);
  return { forms, resonance: Math.max(1, count), equivalent: equal, exchanged: exchanged(forms), resonanceNote: resonanceText(forms, count, equal) };
}

// Returns the alternative record of graph ag with its forms af.
const altOf = (ag, af) => ({
  atoms: ag.atoms, bonds: ag.bonds, charge: ag.charge || 0, resonance: af.resonance, forms: af.forms, equivalent: af.equivalent,
  exchanged: af.exchanged, heading: headingOf(ag), resonanceNote: af.resonanceNote, note: ALT_NOTE,
});

// Returns the single-centre structure with an O–H group as its only
// neighbour redrawn around that O (HOCl: H–O–Cl, O the centre), or null
// when the structure is not of that kind.
function aroundOH(s) {
  const t = s.T.length === 1 ? s.T[0] : null;
  if (!t || !t.oh || t.bo !== 1 || s.odd) return null;
  return { central: 'O', cLP: t.lp, odd: 0, T: [{ el: 'H', oh: false, bo: 1, lp: 0 }, { el: s.central, oh: false, bo: 1, lp: s.cLP }] };
}

// Returns the valence-electron count of a species: each element's atoms
// with their valence electrons, and their sum before the charge.
function valenceOf(counts) {
  const terms = Object.keys(counts).map((el) => ({ el, n: counts[el], ve: VE[el] }));
  return { terms, sum: terms.reduce((s, t) => s + t.n * t.ve, 0) };
}

// Returns the data the single-centre derivation is worded from, for
// structure s of build result r: figures, the centre's electrons and why.
function singleOf(r, s, sp, notes, inf) {
  const fm = r.fcmin;
  const shape = shapeOf(s, sp);
  // A period-1 centre with 2 electrons has a full shell, not a short one.
  const duet = period(s.central) === 1 && inf.cElectrons === 2;
  return {
    central: s.central,
    octet: s,
    info: plainInfo(inf),
    fcmin: fm,
    fcminInfo: fm ? plainInfo(r.info(fm)) : null,
    notes: duet ? Object.assign({}, notes, { few: null }) : notes,
    duet,
    shape,
    model: Boolean(shape && D_HYB.test(shape.row.hyb)),
    period: period(s.central),
  };
}

// Returns a StructureInfo as plain data (the builder's own is made by a function).
const plainInfo = (i) => ({ fcC: i.fcC, fcT: i.fcT.slice(), cElectrons: i.cElectrons, domains: i.domains, bp: i.bp, lp: i.lp, res: i.res });

// Returns the engine's notes on a single-centre species as [{ lead, text }].
function singleNotes(sp, notes) {
  const out = [];
  if (notes.extra) out.push({ lead: '', text: notes.extra });
  if (PLACED.includes(sp.f)) out.push({ lead: 'Resonance', text: PLACED_NOTE });
  return out;
}

// Returns the molecule record of a single-centre build result r of sp.
function fromSingle(r, sp) {
  const o = r.octet;
  const turned = r.fcmin ? null : aroundOH(o);
  const s = turned || o;
  const inf = r.info(s);
  const g = graph(s, inf, r.charge);
  const notes = turned ? { pick: 'oh', few: null, outerFull: true } : r.notes;
  const f = formsOf(g, false);
  let alt = null;
  if (r.fcmin) {
    const j = r.info(r.fcmin);
    const ag = graph(r.fcmin, j, r.charge);
    const af = formsOf(ag, false);
    alt = altOf(ag, af);
  }
  const extra = singleNotes(sp, notes);
  return record(g, {
    total: r.total, counts: sp.counts, f, alt,
    centre: g.atoms.length >= 3 ? 0 : null,
    single: singleOf(r, s, sp, notes, inf),
    notes: extra,
    skeleton: '',
  });
}

// Returns the molecule record of a several-centre result m.
function fromMolecule(m) {
  const f = formsOf(m, true);
  let alt = null;
  if (m.expanded) {
    const ag = { atoms: m.expanded.atoms, bonds: m.expanded.bonds, charge: m.charge };
    const af = formsOf(ag, true);
    alt = altOf(ag, af);
  }
  return record(m, {
    total: m.total, counts: m.counts, f, alt, centre: null, single: null,
    notes: m.note ? [{ lead: '', text: m.note }] : [],
    skeleton: m.skeleton,
  });
}

// Returns the molecule record of graph g with the parts given.
function record(g, { total, counts, f, alt, centre, single, notes, skeleton }) {
  const all = f.resonanceNote ? notes.concat({ lead: 'Resonance', text: f.resonanceNote }) : notes;
  const p = polarity(g);
  return {
    kind: 'molecule',
    atoms: g.atoms,
    bonds: g.bonds,
    charge: g.charge || 0,
    total,
    resonance: f.resonance,
    forms: f.forms,
    note: all.map((n) => (n.lead ? n.lead + ': ' : '') + n.text).join(' '),
    alt,
    centre,
    heading: headingOf(g),
    equivalent: f.equivalent,
    exchanged: f.exchanged,
    notes: all,
    counts: Object.assign({}, counts),
    valence: valenceOf(counts),
    electrons: electronsAround(g),
    skeleton,
    single,
    hint: null,
    centres: centres(g),
    polar: p.polar,
    polarWhy: p.why,
  };
}

// Returns the first rule record rec breaks, as soundness gives it, or null.
function faultOf(rec) {
  const sp = { charged: rec.charge !== 0, odd: rec.total % 2 === 1 };
  return soundness(graphAtoms(rec), sp) || (rec.alt ? soundness(graphAtoms(rec.alt), sp) : null);
}

// Returns the several-centre record of text, or throws its refusal.
const several = (text, quick) => fromMolecule(buildMolecule(text, { quick }));

// Returns the molecule record of a species sp typed as text, or throws the
// refusal the builder shows (marked `budget` when a quick search ran out).
function molecule(text, sp, quick) {
  let r = null;
  let refusal = null;
  try {
    r = build(sp);
  } catch (e) {
    if (!e.several) throw e;
    refusal = e;
  }
  if (refusal) {
    let m;
    try {
      m = several(text, quick);
    } catch (me) {
      throw (refusal.oddElsewhere || refusal.keep) && !me.budget ? refusal : me;
    }
    const fault = faultOf(m);
    if (fault && !fault.prefer) throw new Error(fault.msg);
    return m;
  }
  const one = fromSingle(r, sp);
  const fault = faultOf(one);
  if (!fault) return one;
  // The several-centre builder gets the formula; the single-centre
  // structure stands only if it broke no more than a preference and the
  // other builder has nothing sounder.
  let m = null;
  try {
    m = several(text, quick);
  } catch (me) {
    if (me.budget) throw me;
  }
  const other = m && faultOf(m);
  if (m && (!other || (other.prefer && !fault.prefer))) return m;
  if (fault.prefer) return one;
  throw new Error(fault.msg);
}

/**
 * Takes a formula text; returns its LewisRecord (see types.js): an ionic
 * compound's ions, or a molecule's structure with its resonance forms,
 * expanded-octet alternative and the data its sentences rest on. Throws
 * the message the builder shows, marked `budget` when a `quick` search
 * ran out (asked again without `quick`, it may still succeed); a neutral
 * formula of a common ion gets the hint on its record or its refusal.
 * @param {unknown} text
 * @param {{ quick?: boolean }} [options]
 * @returns {LewisRecord}
 */
export function structure(text, { quick = false } = {}) {
  const raw = String(text ?? '');
  let sp;
  try {
    sp = parseSpecies(raw);
  } catch (e) {
    if (!BOND_SIGN.test(raw)) throw e;
    return several(raw, quick);
  }
  if (sp.e) throw new Error('Enter a molecule or ion.');
  const res = ionic(sp);
  if (res) return { kind: 'ionic', compound: res.compound, ions: res.ions, name: res.name, note: '' };
  const hint = ionHint(sp);
  try {
    const rec = molecule(raw, sp, quick);
    rec.hint = hint;
    return rec;
  } catch (e) {
    if (hint) e.hint = hint;
    throw e;
  }
}
