// Builder view: the formula input, its example buttons and the output area.
// What to draw is LEW.structure's one answer: an ionic compound or a lone
// metal ion goes to ionic.js, a species with several central atoms to
// molecule.js, and a species with one central atom shows its structure,
// the expanded-octet alternative where there is one and the six-step
// derivation, each drawing followed by its description in words. A
// one-line summary, for screen readers only, is announced on each change.
// A common name is drawn as the formula BAL reads it as; text BAL can read
// another way gets that reading with a button to take it, a neutral
// formula of a common ion the ion with a button, and the start of a
// formula a quiet hint to keep typing. Every chemical figure and fact
// comes from BAL and LEW; the view only words them.

import { $, $$ } from './dom.js';
import { errorHTML, html, raw } from './html.js';
import { ionicView } from './ionic.js';
import { finished, moleculeView, structureOf } from './molecule.js';
import { cancelLater, searchLater } from './later.js';
import { withLater, withoutLater } from './defer.js';
import { EXPANDED_HEAD, FC_LEAD, HEADS, column, countStep, figure, grid, notesHTML, stepList } from './result.js';
import { modelFigure, polarWhy, shapeInfoHTML } from './shape3d.js';
import { onSwitch, showing } from './model3d.js';
import { resonanceHTML } from './resonance.js';
import { goTab, keepLink, keepLinkSoon, route } from './shell.js';
import { count, fcs, messageOf, rowKey } from './text.js';

const lIn = $('#lIn');
const lOut = $('#lOut');
const lSay = $('#lSay');

// Returns { sp, r }: the Species and BuildResult of a formula. Throws the
// parser's or the engine's error, or "Enter a molecule or ion." for the
// electron. Neither trims nor catches; callers do. The page hook offers it (LW._t).
export function analyse(text) {
  const sp = BAL.parseSpecies(text);
  if (sp.e) throw new Error('Enter a molecule or ion.');
  return { sp, r: LEW.build(sp) };
}

// Returns the markup of the six-step derivation of a single-centre record r.
function stepsHTML(r) {
  const d = r.single;
  const o = d.octet;
  const i = d.info;
  const c = d.central;
  const nOH = o.T.filter((t) => t.oh).length;

  // Where the H atoms sit, when some are in O–H groups: all on O (an
  // oxyacid's pattern), or some on O and the rest on the central atom.
  const nHc = o.T.filter((t) => t.el === 'H').length;
  const hClause = !nOH ? ''
    : !nHc ? '; in oxyacids each H is bonded to an O atom'
      : '; ' + nOH + ' H ' + (nOH === 1 ? 'is bonded to an O atom' : 'are bonded to O atoms')
        + ' and ' + nHc + ' H to ' + c;
  const pick = d.notes.pick;
  const other = o.T[0] ? o.T[0].el : '';
  let s2;
  if (!o.T.length) {
    s2 = html`<b>Central atom:</b> none — a single atom has no central atom; its electrons are drawn around ${c}.`;
  } else if (r.centre === null) {
    // Two atoms have no central atom; the structure is drawn from one of them.
    const from = c === other ? 'one ' + c + ' atom' : c;
    s2 = html`<b>Central atom:</b> none — with only two atoms there is no central atom, so the structure is drawn from ${from}.`;
  } else if (pick === 'oh') {
    const outer = o.T.filter((t) => t.el !== 'H').map((t) => t.el).join(' and ');
    s2 = html`<b>Central atom:</b> ${c} — H and ${outer} each form one bond, so both are bonded to ${c} (as in every oxyacid, the H is on O).`;
  } else if (pick === 'once') {
    s2 = html`<b>Central atom:</b> ${c} — the least electronegative of the atoms that occur only once (never H or F)${hClause}.`;
  } else {
    s2 = html`<b>Central atom:</b> ${c} — the least electronegative atom (never H or F)${hClause}.`;
  }

  const n = o.T.length + nOH;
  const use = (n === 1 ? ' uses ' : ' use ') + 2 * n + ' electrons';
  const s3 = !o.T.length ? html`<b>No bonds:</b> a single atom has no bonds, so every electron is placed on ${c}.`
    : r.centre === null ? html`<b>Single bond</b> between the two atoms: ${count(n, 'bond')}${use}.`
      : html`<b>Single bonds</b> from ${c} to each surrounding atom${nOH ? ' (and O–H bonds)' : ''}: ${count(n, 'bond')}${use}.`;

  const lone = o.cLP > 0 ? ' (' + count(o.cLP, 'lone pair') + ')' : '';
  const radical = r.total % 2 ? ' — one electron is left unpaired (a free radical)' : '';
  const s4 = !o.T.length ? html`<b>Place the electrons</b> on ${c}${lone}${radical}.`
    : html`<b>Complete the octets of the outer atoms</b> (H needs only 2), then put any electrons left on ${c}${lone}${radical}.`;

  const ce = i.cElectrons;
  const multi = o.T.some((t) => t.bo > 1);
  const made = (o.T.some((t) => t.bo === 3) ? 'a triple bond' : 'double bond(s)');
  // Why the central atom has fewer than 8 electrons, as the engine tells it.
  const FEW = {
    radical: 'the odd number of electrons prevents an octet on ' + c + ' (a free radical).',
    stable: c + ' is stable with an incomplete octet (an exception).',
    reactive: c + ' is left with fewer than 8 electrons; species like this are very reactive.',
  };
  const few = d.notes.few;
  const nH = o.T.filter((t) => t.el === 'H').length + nOH;
  let why;
  if (few) {
    why = multi ? 'Lone pairs from outer atoms were turned into ' + made + ', but ' + FEW[few]
      : FEW[few].charAt(0).toUpperCase() + FEW[few].slice(1);
  } else if (multi) {
    why = 'To complete its octet, lone pairs from outer atoms were turned into ' + made + '.';
  } else if (d.duet) {
    why = !other ? 'That is a full shell for ' + c + ' (a duet).'
      : other === c ? 'That is a full shell for each ' + c + ' (a duet).'
        : 'That is a full shell for ' + c + ' (a duet), and '
          + other + (d.notes.outerFull ? ' has an octet.' : ' has fewer than 8 electrons.');
  } else if (c === 'H') {
    why = 'H can hold only 2 electrons, so no Lewis structure gives every atom a full shell.';
  } else if (ce > 8) {
    why = c + ' is in period 3 or below, so it can hold more than 8 electrons (expanded octet).';
  } else if (!d.notes.outerFull) {
    why = c + ' has an octet, but there are too few electrons to give every outer atom a full shell.';
  } else if (nH) {
    why = (nH === 1 ? 'H has' : 'Each H has') + ' 2 electrons and every other atom has an octet.';
  } else {
    why = o.T.length ? 'Every atom now has an octet.' : c + ' now has an octet.';
  }
  const s5 = html`<b>${c} has ${ce} electrons.</b> ${why}`;

  const outer = o.T.map((t, k) => t.el + (t.oh ? '(H)' : '') + ' ' + fcs(i.fcT[k]));
  const total = i.fcT.reduce((sum, f) => sum + f, i.fcC);
  const s6 = html`${FC_LEAD}${c} ${fcs(i.fcC)}${outer.length ? '; ' + outer.join(', ') : ''}. Sum = ${fcs(total)} = charge.`;

  return stepList([countStep(r.valence, r.charge, r.total), s2, s3, s4, s5, s6]);
}

// Returns the end of the domain line: a link that opens the shapes pane, at
// the row of the shape drawn when there is one.
const shapesLink = (row) =>
  html` (see <a href="${row ? '#shapes=' + rowKey(row) : '#shapes'}" class="golink" data-tab="shapes">VSEPR Shapes</a>).`;

// Returns the shape markups of a single-centre record: `tail`, the end of
// the domain line (the electron-domain geometry, shape and bond angle where
// the engine names a shape, then the link to the shapes pane), and `line`,
// the paragraph of polarity (the sentence `why`) and hybridisation under
// it, or '' when no shape. When an outer atom is a centre too (the O of an
// O–H group), the shape is the central atom's, not the whole species'.
function shapeTexts(r, several, why) {
  const sh = r.single.shape;
  if (!sh) return { tail: shapesLink(null), line: '' };
  const kind = several ? 'around ' + r.single.central : r.charge ? 'ion' : 'molecule';
  const angle = sh.angle ? ' (' + sh.angle + ')' : '';
  const model = r.single.model ? ' (the textbook model)' : '';
  return {
    tail: html`: ${sh.row.electron} electron geometry, ${sh.row.shape} ${kind}${angle}${shapesLink(sh.row)}`,
    line: html`<p class="muted small">${why} Hybridisation of ${r.single.central}: ${sh.row.hyb}${model}.</p>`,
  };
}

// Returns the one-line summary of a single-centre record, as text: the
// typed formula v (a short excerpt), its electrons, central atom,
// resonance count and any expanded octet.
function summary(r, v) {
  const pairs = Math.floor(r.total / 2);
  const parts = [];
  if (pairs) parts.push(count(pairs, 'pair'));
  if (r.total % 2) parts.push('1 unpaired');
  const centre = r.centre === null ? ', no central atom' : ', central atom ' + r.single.central;
  return TXT.excerpt(v) + ': ' + count(r.total, 'electron') + ' (' + parts.join(' + ') + ')' + centre
    + (r.resonance > 1 ? ', ' + r.resonance + ' resonance structures' : '')
    + (r.alt ? ', also drawn with an expanded octet' : '') + '.';
}

// Returns the markup of the result panel of a single-centre record: the
// structure with its 3D model, domain line, polarity and notes, and the
// expanded-octet structure with its model when there is one. v is the trimmed input, which only reaches
// the drawings' labels, as a short excerpt (escaped by draw).
function panelHTML(r, v) {
  v = TXT.excerpt(v);
  const d = r.single;
  const o = d.octet;
  const i = d.info;
  const c = d.central;
  const several = r.centres.length > 1;
  const shape = shapeTexts(r, several, polarWhy(r));
  const unpaired = r.total % 2 ? ' + 1 unpaired electron' : '';
  const domains = html`<p class="muted small">${count(i.bp, 'bonded atom')} and ${count(i.lp, 'lone pair')} on ${c}${unpaired} → ${count(i.domains, 'electron domain')}${shape.tail}</p>`;
  const partial = showing('charges');
  const drawing = figure(LEW.draw(o, i, r.charge, 'Lewis structure of ' + v, { partial }), r, partial);
  const octet = column(HEADS[r.heading], html`<div class="lfig">${drawing}${modelFigure(r, v, { switches: true })}</div>`,
    domains, shape.line, shapeInfoHTML(r, { list: several, why: !shape.line }), notesHTML(r.notes));
  if (!r.alt) return grid([octet]);
  // The text names the central formal charge the structure really has:
  // it is 0 unless the engine ran out of outer atoms to take bonds from.
  const j = d.fcminInfo;
  const forms = r.alt.resonance > 1 ? '; it has ' + r.alt.resonance + ' resonance forms' : '';
  const why = html`<p class="muted small">${c} is in period ${d.period}, so it may hold ${j.cElectrons} electrons. This structure puts formal charge ${fcs(j.fcC)} on ${c}${forms}. ${r.alt.note}</p>`;
  const alt = figure(LEW.draw(d.fcmin, j, r.charge, 'Expanded-octet structure of ' + v, { partial }), r.alt, partial);
  const gx = { atoms: r.alt.atoms, bonds: r.alt.bonds, charge: r.charge };
  return grid([octet, column(EXPANDED_HEAD, html`<div class="lfig">${alt}${modelFigure(gx, v + ', expanded octet')}</div>`, why)]);
}

// Returns the markup of the line offering the ion a neutral formula of a
// common ion may have meant, with the button that takes it.
const hintHTML = (hint) => (hint
  ? html`<p class="note2 sugg">${hint.text} <button type="button" class="sgb" data-f="${hint.typed}">Use ${hint.ion}</button></p>` : '');

// Returns { h, say } for the trimmed text v: the markup the builder shows
// (the ions of an ionic compound, a single-centre structure and its
// derivation, or a molecule with more than one central atom) and its
// one-line summary. Throws the message it shows instead, with any ion hint.
function builderView(v) {
  const r = structureOf(v);
  if (r.kind === 'ionic') return ionicView(v, r);
  const shown = r.single ? { h: html`${panelHTML(r, v)}${resonanceHTML(r, TXT.excerpt(v))}${stepsHTML(r)}`, say: summary(r, v) }
    : moleculeView(v, r);
  if (!r.hint) return shown;
  return { h: html`${hintHTML(r.hint)}${shown.h}`, say: r.hint.text + ' ' + shown.say };
}

// Returns the markup the builder shows for the trimmed text v; throws the
// message it shows instead. The Practice view shows it as the answer.
export const builderHTML = (v) => builderView(v).h;

// The hints shown while a text is the start of one BAL can read, by what
// it is the start of.
const HINT = {
  name: 'Keep typing: this is the start of a substance\'s name.',
  formula: 'Keep typing: this is the start of a formula.',
  charge: 'Keep typing: a number after a space is a charge, so its sign comes next, as in SO4 2-.',
};

// Shown while a large search goes on off the keystroke.
const WORKING = 'Working out the skeleton: this formula has many possible arrangements…';

// Returns the markup of another reading alt (BAL.suggest) with the button
// that takes it.
function suggestionHTML(alt) {
  const f = raw(alt.html);
  const lead = alt.kind === 'case' ? html`Did you mean ${f}? ` : '';
  return html`<p class="note2 sugg">${lead}${alt.why} <button type="button" class="sgb" data-f="${alt.text}">Use ${f}</button></p>`;
}

// Returns the line naming the species of text, "H₂O — water", or '' when
// it has no common name (or cannot be read).
function nameLine(text) {
  let sp;
  try {
    sp = BAL.parseSpecies(text);
  } catch {
    return '';
  }
  const name = BAL.nameOf(sp);
  return name ? html`<p class="lname">${raw(BAL.fHTML(sp))} — ${name}</p>` : '';
}

// Returns { h, say } for text the builder cannot draw, refused with e: a
// quiet hint while it is the start of a name or formula, its other reading
// when BAL has one (in place of the message when only its case is wrong),
// else the message.
function refusedView(v, e) {
  const start = BAL.incomplete(v, 'species');
  if (start === 'name') return { h: html`<p class="hint">${HINT.name}</p>`, say: '' };
  const alt = BAL.suggest(v);
  if (alt && alt.kind === 'case') {
    return { h: suggestionHTML(alt), say: 'Did you mean ' + TXT.excerpt(alt.text) + '? ' + alt.why };
  }
  if (start) return { h: html`<p class="hint">${HINT[start]}</p>`, say: '' };
  const message = messageOf(e);
  if (alt) return { h: html`${errorHTML(message)}${suggestionHTML(alt)}`, say: message + ' ' + alt.why };
  if (e && e.hint) return { h: html`${hintHTML(e.hint)}${errorHTML(message)}`, say: e.hint.text + ' ' + message };
  return { h: errorHTML(message), say: message };
}

// Returns { h, say } for the trimmed text v: what the builder shows and its
// one-line summary. A common name is drawn as its formula; a formula BAL
// reads as a rare element also gets its likelier reading.
function readingView(v) {
  const named = BAL.fromName(v);
  const text = named ? named.f : v;
  let out;
  try {
    out = builderView(text);
  } catch (e) {
    // A search too large for a keystroke goes on off it.
    if (e.budget) return { h: html`<p class="hint">${WORKING}</p>`, say: '', later: text };
    return refusedView(v, e);
  }
  const alt = named ? null : BAL.suggest(v);
  if (!alt) return { h: html`${nameLine(text)}${out.h}`, say: out.say };
  return { h: html`${nameLine(text)}${suggestionHTML(alt)}${out.h}`, say: out.say + ' ' + alt.why };
}

// Rebuilds the output area from the input's text, in one assignment: the
// result, a message or hint, or nothing for blank input; the summary gets
// the result's one line, the message or nothing. The 3D models and
// resonance forms follow once the rest is painted. Returns nothing.
function show() {
  const v = lIn.value.trim();
  let h = '';
  let say = '';
  let later = null;
  if (v) ({ h, say, later } = withLater(lOut, () => readingView(v)));
  else withLater(lOut, () => null);
  lOut.innerHTML = h;
  lSay.textContent = say;
  if (!later) {
    cancelLater();
    return;
  }
  // When the search ends, the text is shown again if it is still the one typed.
  const typed = lIn.value;
  searchLater(later, (outcome) => {
    finished(later, outcome);
    if (lIn.value === typed) show();
  });
}

// Draws the Lewis structures in `out` and their descriptions again from
// the same result made afresh by make() (its markup), with or without
// partial charges as the switch now says, leaving the rest (a model's turn,
// the focus on the switch) as it is; returns nothing. The builder's result
// and Practice's answer follow the switch this way.
export function redrawStructures(out, make) {
  const fresh = document.createElement('template');
  // The models and resonance forms stay as they are, so they are not made.
  fresh.innerHTML = withoutLater(make);
  const now = $$('.lfig > svg.lsvg', out), then = $$('.lfig > svg.lsvg', fresh.content);
  if (now.length !== then.length) return;
  now.forEach((el, k) => {
    const words = el.nextElementSibling, newWords = then[k].nextElementSibling;
    if (words && newWords && words.matches('p.vh') && newWords.matches('p.vh')) words.replaceWith(newWords);
    el.replaceWith(then[k]);
  });
}

// Puts text in the input and shows its result at once (setting the value
// raises no input event of its own); returns nothing.
function put(text) {
  lIn.value = text;
  show();
}

// Puts text in the input as the user's own choice: its result, and the
// address rewritten to hold it. Returns nothing.
function choose(text) {
  put(text);
  keepLink('build');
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

// Wires the input, the example buttons and the button of another reading,
// and shows the first example, or what the user typed while the page's
// scripts were still starting.
// The address keeps the typed text ("#build=SO4%5E2-"), rewritten as the
// user types (after the result is painted) rather than a history entry per key.
export function init() {
  lIn.addEventListener('input', () => {
    show();
    keepLinkSoon('build');
  });
  // Taking another reading puts it in the input, which keeps the focus.
  lOut.addEventListener('click', (e) => {
    const b = e.target.closest('.sgb');
    if (!b) return;
    choose(b.dataset.f);
    lIn.focus();
  });
  $$('#pane-build .ex button').forEach((b) => b.addEventListener('click', () => choose(b.dataset.f)));
  onSwitch((key) => {
    const v = lIn.value.trim();
    if (key === 'charges' && v) redrawStructures(lOut, () => readingView(v).h);
  });
  // A link's text, or Back and Forward, show their formula.
  route('build', {
    restore: (v) => { if (v !== undefined && lIn.value !== v) put(v); },
    value: () => lIn.value.trim() || undefined,
  });
  put(lIn.value.trim() ? lIn.value : 'SO4^2-');
}
