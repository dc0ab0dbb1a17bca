// Molecule view: what the builder shows for a species with more than one
// central atom, from LEW.buildMolecule and LEW.drawMolecule — the drawing,
// the note and the six-step derivation. Every figure comes from the engine;
// the view only words it. Uses esc and fcs from the builder view.

import { esc, fcs } from './builder.js';

const BOND_SIGN = ['', '–', '=', '≡'];

// Returns "s" unless n is 1.
const many = (n) => (n === 1 ? '' : 's');

// Returns the electrons around each atom of a structure: 2 per bond order,
// 2 per lone pair, 1 for an unpaired electron.
function electronsAround(r) {
  const e = r.atoms.map((a) => 2 * a.lp + a.odd);
  for (const b of r.bonds) {
    e[b.a] += 2 * b.order;
    e[b.b] += 2 * b.order;
  }
  return e;
}

// Returns the bonds of a structure counted by kind, "2 C–H, 1 C=O", in
// first-met order; `pick` chooses the bonds, `plain` writes each as single.
function bondKinds(r, pick, plain) {
  const kinds = new Map();
  for (const b of r.bonds) {
    if (!pick(b)) continue;
    const [x, y] = [r.atoms[b.a].el, r.atoms[b.b].el].sort((p, q) => (p === 'H') - (q === 'H') || (p < q ? -1 : p > q ? 1 : 0));
    const k = esc(x) + BOND_SIGN[plain ? 1 : b.order] + esc(y);
    kinds.set(k, (kinds.get(k) || 0) + 1);
  }
  // Bonds between non-hydrogen atoms first, those to H after them.
  const list = [...kinds].sort(([x], [y]) => x.endsWith('H') - y.endsWith('H'));
  return list.map(([k, n]) => n + ' ' + k).join(', ');
}

// Returns the markup of the six-step derivation of a molecule's structure.
function moleculeSteps(r) {
  const ve = LEW.VE;
  const els = Object.keys(r.counts);
  const terms = els.map((el) => {
    const n = r.counts[el];
    return (n > 1 ? n + ' × ' : '') + esc(el) + ' (' + ve[el] + ')';
  });
  const sum = els.reduce((s, el) => s + ve[el] * r.counts[el], 0);
  const q = r.charge;
  const chargeClause = q === 0 ? ''
    : '; ' + (q < 0 ? 'add' : 'subtract') + ' ' + Math.abs(q) + ' for the ' + (q < 0 ? 'negative' : 'positive') + ' charge';
  const s1 = '<b>Count valence electrons:</b> ' + terms.join(' + ') + ' = ' + sum + chargeClause
    + ' → <b>' + r.total + ' electrons (' + Math.floor(r.total / 2) + ' pairs' + (r.total % 2 ? ' + 1 unpaired' : '') + ')</b>.';

  const s2 = '<b>Skeleton:</b> ' + esc(r.skeleton) + ' Bonded pairs: ' + bondKinds(r, () => true, true) + '.';

  const n = r.bonds.length;
  const s3 = '<b>Single bonds</b> between the bonded atoms: ' + n + ' bond' + many(n) + ' use ' + 2 * n + ' electrons.';

  const left = r.total - 2 * n;
  const odd = r.atoms.some((a) => a.odd);
  const s4 = '<b>Lone pairs:</b> the ' + left + ' electron' + many(left) + ' left after the single bonds complete the octets'
    + ' of the outer atoms first (H needs only 2), then go to the inner atoms'
    + (odd ? ' — one electron is left unpaired (a free radical)' : '') + '.';

  const multiple = r.bonds.filter((b) => b.order > 1);
  const around = electronsAround(r);
  const short = r.atoms.map((a, i) => [a, around[i]]).filter(([a, e]) => a.el !== 'H' && e < 8);
  const extra = multiple.reduce((s, b) => s + b.order - 1, 0);
  let s5;
  if (multiple.length) {
    s5 = '<b>Multiple bonds:</b> atoms still short of an octet share lone pairs of their neighbours, giving '
      + extra + ' more bond pair' + many(extra) + ': ' + bondKinds(r, (b) => b.order > 1) + '.';
  } else {
    s5 = '<b>No multiple bonds are needed.</b>';
  }
  if (short.length) {
    s5 += ' ' + short.map(([a, e]) => esc(a.el) + ' has ' + e).join(', ')
      + (odd ? ' (an odd number of electrons leaves one atom short).' : ' (an incomplete octet, an exception).');
  } else {
    s5 += ' Every atom now has an octet (H two electrons).';
  }

  const charged = new Map();
  for (const a of r.atoms) {
    if (!a.fc) continue;
    const k = esc(a.el) + ' ' + fcs(a.fc);
    charged.set(k, (charged.get(k) || 0) + 1);
  }
  const listed = [...charged].map(([k, c]) => k + (c > 1 ? ' (× ' + c + ')' : ''));
  const total = r.atoms.reduce((s, a) => s + a.fc, 0);
  const s6 = '<b>Formal charges</b> (FC = valence e⁻ − lone-pair e⁻ − ½ bonding e⁻): '
    + (listed.length ? listed.join(', ') + '; every other atom 0' : 'every atom 0') + '. Sum = ' + fcs(total) + ' = charge.';

  return '<ol class="steps"><li>' + [s1, s2, s3, s4, s5, s6].join('</li><li>') + '</li></ol>';
}

// Returns { h, say }: the builder's output for a species with more than one
// central atom (the drawings with their description, the note and the
// derivation) and its one-line summary for screen readers, or the engine's
// refusal as an error paragraph and its text, marked `refused`. v is the trimmed input
// (escaped by drawMolecule).
export function moleculeView(v) {
  let r;
  try {
    r = LEW.buildMolecule(v);
  } catch (e) {
    const say = String(e && e.message ? e.message : e);
    return { h: '<p class="err">' + esc(say) + '</p>', say, refused: true };
  }
  const total = electronsTotal(r);
  const say = v + ': ' + total + ' electron' + many(total) + ', ' + r.atoms.length + ' atoms'
    + (r.resonance > 1 ? ', ' + r.resonance + ' resonance structures' : '') + '.';
  let h = '<div class="lgrid"><div><h3>Lewis structure (octet rule)</h3>' + LEW.drawMolecule(r, 'Lewis structure of ' + v)
    + '<p class="vh">' + esc(LEW.describe(r)) + '</p>';
  if (r.note) h += '<p class="note2">' + esc(r.note) + '</p>';
  h += '</div>';
  if (r.expanded) {
    const x = r.expanded;
    h += '<div><h3>Formal charges minimised (expanded octet)</h3>'
      + LEW.drawMolecule({ atoms: x.atoms, bonds: x.bonds, charge: r.charge }, 'Expanded-octet structure of ' + v)
      + '<p class="muted small">Atoms of period 3 and below may hold more than 8 electrons; this structure has smaller formal charges'
      + (x.resonance > 1 ? ' and ' + x.resonance + ' resonance forms' : '')
      + '. Many textbooks accept both; experimental bond lengths are in between.</p></div>';
  }
  return { h: h + '</div>' + moleculeSteps(r), say };
}

// Returns the valence electrons a structure shows: 2 per bond order, 2 per
// lone pair, 1 per unpaired electron.
function electronsTotal(r) {
  let n = 0;
  for (const a of r.atoms) n += 2 * a.lp + a.odd;
  for (const b of r.bonds) n += 2 * b.order;
  return n;
}

// Returns true when the builder should show the molecule view for text v
// after LEW.build or the formula parser refused it with e: a refusal for
// more than one central atom, or a bond sign between two atoms, which only
// condensed formulas use.
export function moleculeText(v, e) {
  return Boolean(e && e.several) || /[=#≡]|[A-Za-z0-9)\]]-[A-Z([]/.test(v);
}
