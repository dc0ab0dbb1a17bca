// Builder view: the formula input, the example buttons and the output area
// with the octet structure, the expanded-octet alternative and the
// six-step derivation, each drawing followed by its description in words;
// a one-line summary, for screen readers only, is announced on each change. Every chemical figure comes from BAL and LEW; the
// view only words them. The quiz, further down this scope, shares
// `analyse` and `fcs`.

import { $, $$ } from './dom.js';
import { ionicView } from './ionic.js';
import { moleculeText, moleculeView } from './molecule.js';
import { goTab } from './shell.js';

// Formula texts whose best structure is one of several unequal placements
// of the multiple bonds, whatever the charge.
const PLACED = ['SCN', 'NCS', 'OCN', 'NCO', 'N3', 'N2O'];
// Returns text with the characters that are special in markup escaped, so
// it shows as typed wherever it is put (the page's one escaper, TXT.html).
export function esc(text) {
  return TXT.html(text);
}

// Returns { sp, r }: the Species and BuildResult of a formula. Throws the
// parser's or the engine's error, or "Enter a molecule or ion." for the
// electron. Neither trims nor catches; callers do.
export function analyse(text) {
  const sp = BAL.parseSpecies(text);
  if (sp.e) throw new Error('Enter a molecule or ion.');
  return { sp, r: LEW.build(sp) };
}

// Returns a formal charge as text: "0", "+2", "−1" (U+2212, never "-").
export function fcs(c) {
  return c === 0 ? '0' : (c > 0 ? '+' : '\u2212') + Math.abs(c);
}

// Returns "s" unless n is 1.
export const plural = (n) => (n === 1 ? '' : 's');

// Returns the markup of the six-step derivation of the octet structure.
function stepsHTML(sp, r) {
  const o = r.octet;
  const i = r.info(o);
  const c = esc(r.central);
  const ve = LEW.VE;
  const nOH = o.T.filter((t) => t.oh).length;

  const els = Object.keys(sp.counts);
  const terms = els.map((el) => {
    const n = sp.counts[el];
    return (n > 1 ? n + ' × ' : '') + esc(el) + ' (' + ve[el] + ')';
  });
  const sum = els.reduce((s, el) => s + ve[el] * sp.counts[el], 0);
  const q = sp.charge;
  const chargeClause = q === 0 ? ''
    : '; ' + (q < 0 ? 'add' : 'subtract') + ' ' + Math.abs(q) + ' for the '
      + (q < 0 ? 'negative' : 'positive') + ' charge';
  const s1 = '<b>Count valence electrons:</b> ' + terms.join(' + ') + ' = ' + sum + chargeClause
    + ' → <b>' + r.total + ' electrons (' + Math.floor(r.total / 2) + ' pairs'
    + (r.total % 2 ? ' + 1 unpaired' : '') + ')</b>.';

  // Where the H atoms sit, when some are in O–H groups: all on O (an
  // oxyacid's pattern), or some on O and the rest on the central atom.
  const nHc = o.T.filter((t) => t.el === 'H').length;
  const hClause = !nOH ? ''
    : !nHc ? '; in oxyacids each H is bonded to an O atom'
      : '; ' + nOH + ' H ' + (nOH === 1 ? 'is bonded to an O atom' : 'are bonded to O atoms')
        + ' and ' + nHc + ' H to ' + c;
  const pick = r.notes.pick;
  const other = o.T[0] ? esc(o.T[0].el) : '';
  let s2;
  // The usual sentence says the centre is never H or F, so a two-atom
  // species drawn from H or F is told that it has no real centre.
  if (pick === 'pair' && (r.central === 'H' || r.central === 'F')) {
    s2 = '<b>Central atom:</b> none — with only two atoms there is no real central atom, so the structure is drawn from '
      + (r.central === other ? 'one ' + c + ' atom'
        : c + ', the less electronegative atom') + '.';
  } else if (pick === 'once') {
    s2 = '<b>Central atom:</b> ' + c + ' — the least electronegative of the atoms that occur only once (never H or F)'
      + hClause + '.';
  } else {
    s2 = '<b>Central atom:</b> ' + c + ' — the least electronegative atom (never H or F)' + hClause + '.';
  }

  const n = o.T.length + nOH;
  const s3 = '<b>Single bonds</b> from ' + c + ' to each surrounding atom'
    + (nOH ? ' (and O–H bonds)' : '') + ': ' + n + ' bonds use ' + 2 * n + ' electrons.';

  const s4 = '<b>Complete the octets of the outer atoms</b> (H needs only 2), then put any electrons left on '
    + c + (o.cLP > 0 ? ' (' + o.cLP + ' lone pair' + (o.cLP > 1 ? 's' : '') + ')' : '')
    + (r.odd ? ' — one electron is left unpaired (a free radical)' : '') + '.';

  const ce = i.cElectrons;
  const multi = o.T.some((t) => t.bo > 1);
  const made = (o.T.some((t) => t.bo === 3) ? 'a triple bond' : 'double bond(s)');
  // Why the central atom has fewer than 8 electrons, as the engine tells it.
  const FEW = {
    radical: 'the odd number of electrons prevents an octet on ' + c + ' (a free radical).',
    stable: c + ' is stable with an incomplete octet (an exception).',
    reactive: c + ' is left with fewer than 8 electrons; species like this are very reactive.',
  };
  const few = r.notes.few;
  const nH = o.T.filter((t) => t.el === 'H').length + nOH;
  let why;
  if (few) {
    why = multi ? 'Lone pairs from outer atoms were turned into ' + made + ', but ' + FEW[few]
      : FEW[few].charAt(0).toUpperCase() + FEW[few].slice(1);
  } else if (multi) {
    why = 'To complete its octet, lone pairs from outer atoms were turned into ' + made + '.';
  } else if (r.central === 'H') {
    why = ce > 2 ? 'H can hold only 2 electrons, so no Lewis structure gives every atom a full shell.'
      : !other ? 'That is a full shell for H (a duet).'
        : other === 'H' ? 'That is a full shell for each H (a duet).'
        : 'That is a full shell for H (a duet), and '
          + other + (r.notes.outerFull ? ' has an octet.' : ' has fewer than 8 electrons.');
  } else if (ce > 8) {
    why = c + ' is in period 3 or below, so it can hold more than 8 electrons (expanded octet).';
  } else if (!r.notes.outerFull) {
    why = c + ' has an octet, but there are too few electrons to give every outer atom a full shell.';
  } else if (nH) {
    why = (nH === 1 ? 'H has' : 'Each H has') + ' 2 electrons and every other atom has an octet.';
  } else {
    why = 'Every atom now has an octet.';
  }
  const s5 = '<b>' + c + ' has ' + ce + ' electrons.</b> ' + why;

  const outer = o.T.map((t, k) => esc(t.el) + (t.oh ? '(H)' : '') + ' ' + fcs(i.fcT[k]));
  const total = i.fcT.reduce((s, f) => s + f, i.fcC);
  const s6 = '<b>Formal charges</b> (FC = valence e⁻ − lone-pair e⁻ − ½ bonding e⁻): '
    + c + ' ' + fcs(i.fcC) + '; ' + outer.join(', ') + '. Sum = ' + fcs(total) + ' = charge.';

  return '<ol class="steps"><li>' + [s1, s2, s3, s4, s5, s6].join('</li><li>') + '</li></ol>';
}

// The words for a structure's polarity, by whether it is an ion and then
// by the engine's answer (true: the dipoles do not cancel).
const POLARITY = {
  molecule: { true: 'Polar: the bond dipoles do not cancel.', false: 'Nonpolar: the bond dipoles cancel by symmetry.' },
  ion: { true: 'The ion\'s bond dipoles do not cancel.', false: 'The ion\'s bond dipoles cancel by symmetry.' },
};

// Returns the shape texts of a build: `tail`, the end of the domain line
// (the electron-domain geometry, shape and bond angle where the engine
// names a shape, then the link to the shapes pane), and `line`, the
// paragraph of polarity and hybridisation under it, or '' when no shape.
function shapeTexts(sp, r) {
  const link = ' (see <a href="#shapes" class="golink" data-tab="shapes">VSEPR Shapes</a>).';
  const sh = LEW.shapeOf(r.octet, sp);
  if (!sh) return { tail: link, line: '' };
  const kind = r.charge ? 'ion' : 'molecule';
  const polarity = sh.polar === null ? '' : POLARITY[kind][sh.polar] + ' ';
  return {
    tail: ': ' + sh.row.electron + ' electron geometry, ' + sh.row.shape + ' ' + kind
      + (sh.angle ? ' (' + sh.angle + ')' : '') + link,
    line: '<p class="muted small">' + polarity + 'Hybridisation of ' + esc(r.central) + ': ' + sh.row.hyb + '.</p>',
  };
}

// Returns a drawing's markup followed by the structure graph g it was drawn
// from, in words (LEW.describe), kept for screen readers.
function figure(svg, g) {
  return svg + '<p class="vh">' + esc(LEW.describe(g)) + '</p>';
}

// Returns the one-line summary of a result, as text: the typed formula v
// (a short excerpt), its electrons, central atom, resonance count and any
// expanded octet.
function summary(r, v) {
  const pairs = Math.floor(r.total / 2);
  const parts = [];
  if (pairs) parts.push(pairs + ' pair' + plural(pairs));
  if (r.total % 2) parts.push('1 unpaired');
  const res = r.info(r.octet).res;
  return TXT.excerpt(v) + ': ' + r.total + ' electron' + plural(r.total) + ' (' + parts.join(' + ') + '), central atom '
    + r.central + (res > 1 ? ', ' + res + ' resonance structures' : '')
    + (r.fcmin ? ', also drawn with an expanded octet' : '') + '.';
}

// Returns the markup of the result panel: the octet structure with its
// domain line and notes, and the expanded-octet structure when there is one.
// v is the trimmed input, which only reaches the drawings' labels, as a
// short excerpt (escaped by draw).
function panelHTML(sp, r, v) {
  v = TXT.excerpt(v);
  const o = r.octet;
  const i = r.info(o);
  const c = esc(r.central);
  const shape = shapeTexts(sp, r);
  let h = '<div class="lgrid"><div><h3>Lewis structure (octet rule)</h3>'
    + figure(LEW.draw(o, i, r.charge, 'Lewis structure of ' + v), LEW.graph(o, i, r.charge))
    + '<p class="muted small">' + i.bp + ' bonded atom' + plural(i.bp) + ' and ' + i.lp + ' lone pair'
    + plural(i.lp) + ' on ' + c + (r.odd ? ' + 1 unpaired electron' : '') + ' → ' + i.domains
    + ' electron domain' + (i.domains > 1 ? 's' : '') + shape.tail + '</p>' + shape.line;
  if (sp.f === 'O2' && sp.charge === 0) {
    h += '<p class="note2">This Lewis structure shows O=O with all electrons paired, but O₂ is actually'
      + ' paramagnetic (two unpaired electrons) — explained by molecular orbital theory.</p>';
  }
  if (PLACED.includes(sp.f)) {
    h += '<p class="note2"><b>Resonance:</b> other structures with the multiple bonds placed differently'
      + ' also contribute; the one shown has the smallest formal charges, with any negative charge on the'
      + ' most electronegative atom.</p>';
  }
  if (i.res > 1) {
    const multi = o.T.find((t) => t.bo > 1);
    h += '<p class="note2"><b>Resonance:</b> ' + i.res + ' equivalent structures can be drawn by moving'
      + ' the multiple bond(s) among the identical ' + (multi ? esc(multi.el) : '') + ' atoms. The real'
      + ' structure is an average (resonance hybrid): all these bonds are the same length.</p>';
  }
  h += '</div>';
  if (r.fcmin) {
    const j = r.info(r.fcmin);
    // The text names the central formal charge the structure really has:
    // it is 0 unless the engine ran out of outer atoms to take bonds from.
    h += '<div><h3>Formal charges minimised (expanded octet)</h3>'
      + figure(LEW.draw(r.fcmin, j, r.charge, 'Expanded-octet structure of ' + v), LEW.graph(r.fcmin, j, r.charge))
      + '<p class="muted small">' + c + ' is in period ' + LEW.period(r.central) + ', so it may hold '
      + j.cElectrons + ' electrons. This structure puts formal charge ' + fcs(j.fcC) + ' on ' + c
      + (j.res > 1 ? '; it has ' + j.res + ' resonance forms' : '')
      + '. Many textbooks (and AP) accept both; experimental bond lengths are in between.</p></div>';
  }
  return h + '</div>';
}

const lIn = $('#lIn');
const lOut = $('#lOut');
const lSay = $('#lSay');

// Returns { h, say } for the trimmed text v: the markup the builder shows
// (the ions of an ionic compound, the result and derivation, or a molecule
// with more than one central atom) and its one-line summary. Throws the
// message it shows instead.
function builderView(v) {
  const ionic = ionicView(v);
  if (ionic) return ionic;
  try {
    const { sp, r } = analyse(v);
    return { h: panelHTML(sp, r, v) + stepsHTML(sp, r), say: summary(r, v) };
  } catch (e) {
    // A species with more than one central atom goes to the molecule view.
    if (!moleculeText(v, e)) throw e;
    const m = moleculeView(v);
    if (m.refused) throw new Error(m.say, { cause: e });
    return m;
  }
}

// Returns the markup the builder shows for the trimmed text v; throws the
// message it shows instead. The equations view asks it which formulas to
// link here.
export const builderHTML = (v) => builderView(v).h;

// Rebuilds the output area from the input's text, in one assignment: the
// ions of an ionic compound, or the result and derivation, an error
// message as text, or nothing for blank input; the summary gets the
// result's one line, the error or nothing. Returns nothing.
function show() {
  const v = lIn.value.trim();
  let h = '';
  let say = '';
  if (v) {
    try {
      ({ h, say } = builderView(v));
    } catch (e) {
      say = String(e && e.message ? e.message : e);
      h = '<p class="err">' + esc(say) + '</p>';
    }
  }
  lOut.innerHTML = h;
  lSay.textContent = say;
}

// Puts text in the input and shows its result at once (setting the value
// raises no input event of its own); returns nothing.
function put(text) {
  lIn.value = text;
  show();
}

// Shows text in the builder from another pane: opens the builder's tab,
// rewriting the fragment, and puts the keyboard focus in the input, since
// the control that asked is now hidden; returns nothing. `top: false`
// keeps the scroll position rather than jumping to the top as a tab's
// click does; `preventScroll` keeps the focus from scrolling the input into
// view. Each caller keeps the behaviour it has always had.
export function openInBuilder(text, { top = true, preventScroll = false } = {}) {
  put(text);
  goTab('build', { top });
  lIn.focus({ preventScroll });
}

// Wires the input and the example buttons and shows the first example.
export function init() {
  lIn.addEventListener('input', show);
  $$('#pane-build .ex button').forEach((b) => b.addEventListener('click', () => put(b.dataset.f)));
  put('SO4^2-');
}
