// Equations view: the equation input, the example buttons and the output,
// answer first: the balanced equation (or the redox method's), its atom
// count, the oxidation numbers of every species with what is oxidised and
// what reduced, and the steps of the method the equation is taught with;
// over coefficients the student typed, the verdict on them first, with the
// answer behind a button when they do not balance. Common names are read as
// formulas (said above the result), and an equation still being typed gets
// a quiet hint in place of a message. Every chemical fact comes from BAL;
// the view only words it and lays it out. A species the builder can draw
// links to it.

import { $, $$ } from './dom.js';
import { errorHTML, html, raw } from './html.js';
import { openInBuilder } from './builder.js';
import { goTab, keepLink, keepLinkSoon, route } from './shell.js';
import { fcs, messageOf } from './text.js';

const eqIn = $('#eqIn');
const eqOut = $('#eqOut');
const eqSay = $('#eqSay');
const MEDIUM_WORD = { acidic: 'acidic', basic: 'basic' };
const CHANGE_WORD = { ox: 'oxidised', red: 'reduced' };
// The medium chosen for the half-reaction method; it stays chosen while
// the equation changes, and an example of a redox in base chooses basic.
let medium = 'acidic';

// Returns the sentence for a balance that is not unique, dim the number of
// independent balances (2 or more).
function multiText(dim) {
  return 'This equation has ' + dim + ' independent balances, so there is no single answer: '
    + 'write each reaction on its own, or take out a substance that plays no part.';
}

// Returns a count of the atom table as text; a charge with its sign.
const countText = (label, n) => (label === 'charge' ? fcs(n) : String(n));

// Returns the markup of the atom table of L → R with coefficients cl and cr.
function atomHTML(L, R, cl, cr) {
  const rows = BAL.atomTable(L, R, cl, cr).map(([label, l, r]) =>
    html`<tr><th scope="row">${label === 'charge' ? 'Charge' : label}</th><td>${countText(label, l)}</td><td>${countText(label, r)}</td></tr>`);
  return html`<table class="kvt eqt"><thead><tr><th scope="col">Element</th><th scope="col">Left</th><th scope="col">Right</th></tr></thead><tbody>${rows}</tbody></table>`;
}

// Answers of drawable, by species text: an equation is retyped key by key.
// Cleared when full.
const DRAWN = new Map();

// Returns true when the builder draws the species typed as text: when
// LEW.structure, the builder's one answer, has a record for it.
function drawable(text) {
  if (DRAWN.has(text)) return DRAWN.get(text);
  let ok = true;
  try {
    LEW.structure(text, { quick: true });
  } catch (e) {
    // A search too large for a keystroke is linked: the builder finishes it.
    ok = Boolean(e && e.budget);
  }
  if (DRAWN.size >= 500) DRAWN.clear();
  DRAWN.set(text, ok);
  return ok;
}

// Returns the markup of a species' formula: a link to the builder when the
// builder can draw it, plain otherwise.
function speciesHTML(sp) {
  const text = BAL.spText(sp);
  const f = raw(BAL.fHTML(sp));
  return drawable(text) ? html`<button type="button" class="splink" data-sp="${text}">${f}</button>` : html`<span>${f}</span>`;
}

// Returns one element's oxidation number as text: the value, or where its
// atoms differ, each of their values and the average.
function valueText(r, el) {
  const v = r.on[el];
  const set = r.sets[el] || [];
  if (set.length > 1 && typeof v === 'number') {
    return set.map(BAL.fmtON).join(' and ') + ' (average ' + BAL.fmtON(v) + ')';
  }
  return BAL.fmtON(v);
}

// Returns the markup of the oxidation-number section of the species of L
// and R: each species with the value of each of its elements, what
// changes, and the rules' sentences one click away.
function oxHTML(L, R, changes) {
  const items = [];
  const how = [];
  const unknown = [];
  for (const sp of L.concat(R)) {
    const r = BAL.oxNums(sp);
    if (!r) continue;
    const els = Object.keys(sp.counts);
    const f = raw(BAL.fHTML(sp));
    const words = r.how.join(' ');
    items.push(html`<li><span class="spf">${speciesHTML(sp)}</span>${els.map((el) => html`<span class="oxv">${el} ${valueText(r, el)}</span>`)}</li>`);
    how.push(html`<dt>${f}</dt><dd>${words}</dd>`);
    if (els.some((el) => typeof r.on[el] !== 'number')) unknown.push(html`<p class="muted small">${f}: ${words}</p>`);
  }
  const change = (c) => html`<li><b>${c.el}</b>: ${BAL.fmtON(c.from)} → ${BAL.fmtON(c.to)}, ${CHANGE_WORD[c.type]}</li>`;
  const none = unknown.length ? 'No change shows among the oxidation numbers that could be found.'
    : 'No element changes oxidation number, so this is not a redox reaction.';
  const changed = changes.length ? html`<ul class="oxch">${changes.map(change)}</ul>` : html`<p>${none}</p>`;
  return html`<h3>Oxidation numbers</h3><p class="muted small">Select a formula to see its Lewis structure in the builder.</p><ul class="oxgrid">${items}</ul>${unknown}${changed}<details class="oxhow"><summary>How each oxidation number is found</summary><dl>${how}</dl></details>`;
}

// The heading of each redox method's section.
const METHOD_TITLE = {
  half: 'Half-reaction method',
  ionic: 'Net ionic equation and half-reaction method',
  oxnum: 'Oxidation-number method',
};

// Returns the markup of the final lines of a method's result: the net
// ionic equation and the molecular one, or the one equation, with the
// medium named only where water and H⁺ or OH⁻ were added.
function finalHTML(r) {
  const where = r.medium ? ` in ${MEDIUM_WORD[r.medium]} solution` : '';
  if (r.method === 'ionic') {
    return html`<p class="eqres"><b>Net ionic equation${where}:</b> ${raw(BAL.hh(r.net.L, r.net.R))}</p><p class="eqres"><b>With the spectator ions:</b> ${raw(BAL.hh(r.L, r.R))}</p>`;
  }
  const lead = r.method === 'oxnum' ? 'Balanced by the oxidation-number method' : `Balanced${where}`;
  return html`<p class="eqres"><b>${lead}:</b> ${raw(BAL.hh(r.L, r.R))}</p>`;
}

// Returns the markup of a redox method's section: its heading, the medium
// choice where the half-reaction method adds water and H⁺ or OH⁻, the
// steps and the final equation.
function methodHTML(r) {
  // A step's body is markup the engine made: a list of lines or one block.
  const body = (s) => (s.list ? html`<ul>${s.list.map((x) => html`<li>${raw(x)}</li>`)}</ul>` : html`<div>${raw(s.h)}</div>`);
  const steps = r.steps.map((s) => html`<li><b>${s.t}</b>${body(s)}</li>`);
  const radio = (m, label) => html`<label><input type="radio" name="eqMedium" value="${m}"${medium === m ? ' checked' : ''}> ${label}</label>`;
  const choice = r.method === 'half' && r.medium
    ? html`<fieldset class="medium"><legend>Solution</legend>${radio('acidic', 'Acidic')}${radio('basic', 'Basic')}</fieldset>` : '';
  return html`<h3>${METHOD_TITLE[r.method]}</h3>${choice}<div id="eqSteps"><ol class="steps">${steps}</ol>${finalHTML(r)}</div>`;
}

// The hints shown while the text is the start of an equation, by what
// BAL.incomplete says it lacks.
const HINT = {
  arrow: 'Keep typing: an arrow (->) and the products come next.',
  equation: 'Keep typing: this is the start of an equation.',
};

// Returns the markup of the line saying which formula each name typed
// stands for, or '' when no name was typed.
function namesHTML(L, R) {
  const named = L.concat(R).filter((sp) => sp.name);
  if (!named.length) return '';
  const items = named.map((sp, k) => html`${k ? ', ' : ''}${sp.name} is ${raw(BAL.fHTML(sp))}`);
  return html`<p class="muted small">Read as formulas: ${items}.</p>`;
}

// Returns { ok, h }: the markup of the verdict on the coefficients the
// student typed, ok when they balance; if not, what is off and by how much.
function attemptHTML(L, R, typed) {
  let a;
  try {
    a = BAL.checkAttempt(L, R, typed);
  } catch (e) {
    return { ok: false, h: errorHTML(messageOf(e)) };
  }
  const mine = html`<p class="eqtry">${raw(BAL.eqHTML(L, R, typed.slice(0, L.length), typed.slice(L.length)))}</p>`;
  if (a.balanced) {
    const say = a.lowest ? 'Your coefficients balance.' : 'Your coefficients balance, but not in the smallest whole numbers.';
    return { ok: true, h: html`${mine}<p class="verdict good">${say}</p>` };
  }
  // Returns one count that is off as text: "O: 2 on the left, 3 on the right".
  const off = ([label, l, r]) => html`<li>${label === 'charge' ? 'Charge' : label}: ${countText(label, l)} on the left, ${countText(label, r)} on the right</li>`;
  return { ok: false, h: html`${mine}<p class="verdict bad">Your coefficients do not balance:</p><ul class="offby">${a.off.map(off)}</ul>` };
}

// Returns the markup of the whole output for the trimmed text v, the
// answer first; throws the parser's message, the balancer's, or the
// sentence for a balance that is not unique.
function resultHTML(v) {
  const { L, R, typed, arrow } = BAL.parseEquation(v);
  let b = null, fail = null;
  try {
    b = BAL.balance(L, R);
  } catch (e) {
    fail = e;
  }
  if (b && b.multi) throw new Error(multiText(b.dim));
  const changes = BAL.oxChanges(L, R);
  const both = changes.some((c) => c.type === 'ox') && changes.some((c) => c.type === 'red');
  // A redox skeleton written without water, H⁺ or OH⁻ has no balance of
  // its own; the half-reaction method adds them.
  let r = null, why = null;
  if (both && (b || BAL.skeleton(L, R))) {
    try {
      r = BAL.redox(L, R, medium);
    } catch (e) {
      why = e;
    }
  }
  if (!b && !r) throw fail;
  let top;
  if (b) {
    const cl = b.coef.slice(0, L.length);
    const cr = b.coef.slice(L.length);
    top = html`<p class="eqbig">${raw(BAL.eqHTML(L, R, cl, cr, arrow))}</p><p class="muted small">This is the only balance, in the smallest whole numbers.</p><h3>Atom count</h3>${atomHTML(L, R, cl, cr)}`;
  } else {
    top = html`<p class="eqbig">${raw(BAL.hh(r.L, r.R))}</p><p class="note2">As written, this is a skeleton: water and H⁺ or OH⁻ are missing — the half-reaction method adds them.</p>`;
  }
  const method = r ? methodHTML(r) : why ? html`<p class="muted small">${messageOf(why)}</p>` : '';
  const answer = html`${top}${oxHTML(L, R, r ? r.changes : changes)}${method}`;
  const names = namesHTML(L, R);
  if (!typed) return html`${names}${answer}`;
  const a = attemptHTML(L, R, typed);
  if (a.ok) return html`${names}${a.h}${answer}`;
  return html`${names}${a.h}<button type="button" class="reveal" id="eqShow" aria-expanded="false" aria-controls="eqAnswer">Show the balanced equation</button><div id="eqAnswer" hidden>${answer}</div>`;
}

// Rebuilds the output area from the input's text, in one assignment: the
// result, one message as text, or nothing for blank input. Only a one-line
// summary is announced (the balanced equation or the message), not the
// whole output on every key. Returns nothing.
function showEq() {
  const v = eqIn.value.trim();
  if (!v) {
    eqOut.innerHTML = '';
    eqSay.textContent = '';
    return;
  }
  let h;
  try {
    h = resultHTML(v);
  } catch (e) {
    const start = BAL.incomplete(v, 'equation');
    h = start ? html`<p class="hint">${HINT[start]}</p>` : errorHTML(messageOf(e));
  }
  eqOut.innerHTML = h;
  const line = $('.verdict', eqOut) || $('.eqbig', eqOut) || $('.err', eqOut);
  eqSay.textContent = line ? line.textContent : '';
}

// Shows the answer under an attempt and marks its button expanded; returns nothing.
function reveal(button) {
  if (!button) return;
  button.setAttribute('aria-expanded', 'true');
  $('#eqAnswer', eqOut).hidden = false;
}

// Shows an equation in the Equations view from another pane (the quiz's
// review): opens the tab and puts the keyboard focus in the input, since
// the control that asked is now hidden; returns nothing.
export function openInEquations(text) {
  eqIn.value = text;
  showEq();
  goTab('eq');
  eqIn.focus();
}

// Wires the input, the examples, the medium, the species' links and the
// button that shows the answer under an attempt.
// The address keeps the typed equation ("#eq=…"), rewritten as the user
// types (after the result is painted) rather than a history entry per key.
export function init() {
  eqIn.addEventListener('input', () => {
    showEq();
    keepLinkSoon('eq');
  });
  // An example replaces the text (and, for a redox example, the medium) and
  // shows its result at once.
  $$('#pane-eq .ex button').forEach((b) => b.addEventListener('click', () => {
    eqIn.value = b.dataset.f;
    if (b.dataset.m) medium = b.dataset.m;
    showEq();
    keepLink('eq');
  }));
  // A link's equation, or Back and Forward, show it.
  route('eq', {
    restore: (v) => {
      if (v === undefined || eqIn.value === v) return;
      eqIn.value = v;
      showEq();
    },
    value: () => eqIn.value.trim() || undefined,
  });
  // A new medium redoes the output (its first line follows the medium too);
  // the radio just chosen keeps the focus, and an answer shown stays shown.
  eqOut.addEventListener('change', (e) => {
    if (e.target.name !== 'eqMedium') return;
    medium = e.target.value === 'basic' ? 'basic' : 'acidic';
    const open = $('#eqShow', eqOut)?.getAttribute('aria-expanded') === 'true';
    showEq();
    if (open) reveal($('#eqShow', eqOut));
    $(`input[name="eqMedium"][value="${medium}"]`, eqOut)?.focus();
  });
  // A species' link opens its formula in the builder, as the builder's tab
  // does; the button under an attempt shows the balanced equation.
  eqOut.addEventListener('click', (e) => {
    const link = e.target.closest('.splink');
    if (link) openInBuilder(link.dataset.sp);
    reveal(e.target.closest('#eqShow'));
  });
}
