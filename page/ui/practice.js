// Practice view: the student draws a Lewis structure step by step, each
// step checked by the engine before the next: the valence electrons
// (LEW.checkCount), the central atom (LEW.checkCentral, where there is
// one to pick), the electrons on the skeleton (editor.js), the formal
// charges, then Check, Hint and Show the answer (LEW.grade, the builder's
// own result). Levels add one feature at a time; the formulas drawn are
// kept in localStorage and shown as a tally per level.

import { $, $$ } from './dom.js';
import { html, raw } from './html.js';
import { mount } from './editor.js';
import { builderHTML, redrawStructures } from './builder.js';
import { onSwitch } from './model3d.js';
import { fcs, messageOf } from './text.js';

// The levels, each adding one feature to the last: the engine's table.
const LEVELS = LEW.PRACTICE_LEVELS;
// From this level on the student enters the formal charges; before it the
// drawing's own are shown to confirm.
const ENTER_FROM = 3;
const STORE = 'kvh-practice';
const CHARGES = [3, 2, 1, 0, -1, -2, -3];

const body = $('#prBody');
const say = $('#prSay');
const input = $('#prIn');

// Formulas drawn correctly, kept across visits (in memory only where the
// browser keeps nothing).
let done = new Set();
// The formula being practised, its level (-1 for one typed) and its editor.
let cur = null;

// Returns the formula text as the page prints it, or as typed where the
// parser reads it no way (a condensed formula with bond signs).
function nice(text) {
  try {
    return raw(BAL.fHTML(BAL.parseSpecies(text)));
  } catch {
    return text;
  }
}

// Reads the formulas drawn from localStorage; returns nothing.
function load() {
  try {
    const v = JSON.parse(localStorage.getItem(STORE) || '[]');
    done = new Set(Array.isArray(v) ? v.filter((x) => typeof x === 'string') : []);
  } catch {
    done = new Set();
  }
}

// Writes the formulas drawn to localStorage; returns nothing.
function save() {
  try {
    localStorage.setItem(STORE, JSON.stringify([...done]));
  } catch {
    // Kept for this visit only.
  }
}

// Shows the tally and each level's count; returns nothing.
function showTally() {
  let n = 0, all = 0;
  LEVELS.forEach((l, k) => {
    const d = l.list.filter((f) => done.has(f)).length;
    n += d;
    all += l.list.length;
    $('#prL' + k + ' .prn').textContent = d + ' of ' + l.list.length;
  });
  $('#prTally').textContent = 'Drawn: ' + n + ' of ' + all + ' level formulas.';
}

// Returns the markup of a step check's outcome: its text, led by "Not yet." when wrong.
const outcome = (ok, text) => html`<p class="${ok ? 'okt' : 'badt'}">${ok ? '' : html`<b>Not yet.</b> `}${text}</p>`;

// Adds step li (markup) to the list of steps and returns its element.
function addStep(markup) {
  $('#prSteps').insertAdjacentHTML('beforeend', String(markup));
  return $('#prSteps').lastElementChild;
}

// Starts practice on formula text from level `level` (-1: typed); returns nothing.
export function start(text, level = -1) {
  let task;
  try {
    task = LEW.task(text);
  } catch (e) {
    body.innerHTML = html`<p class="err">${messageOf(e)}</p>`;
    say.textContent = messageOf(e);
    return;
  }
  cur = { text, level, task, editor: null };
  const where = level >= 0 ? ' (' + LEVELS[level].name + ', ' + (LEVELS[level].list.indexOf(text) + 1) + ' of ' + LEVELS[level].list.length + ')' : '';
  body.innerHTML = html`<h3 id="prHead" tabindex="-1">Draw ${nice(text)}${where}</h3><ol class="prsteps" id="prSteps"></ol>`;
  const li = addStep(html`<li><p><b>Count the valence electrons.</b></p><form class="prrow" id="prCountForm"><label for="prCount">Total valence electrons</label> <input id="prCount" inputmode="numeric" autocomplete="off" size="4"> <button class="btn pri" type="submit">Check</button></form><div class="prfb" id="prCountFb"></div></li>`);
  $('#prCountForm', li).addEventListener('submit', (e) => {
    e.preventDefault();
    const r = LEW.checkCount(text, $('#prCount').value);
    $('#prCountFb').innerHTML = outcome(r.ok, r.text);
    say.textContent = r.text;
    if (r.ok && !$('#prS2')) centreStep();
  });
  $('#prHead').focus();
  say.textContent = 'Draw ' + text + '. Step 1: count the valence electrons.';
}

// Adds the central-atom step: a pick where there is one central atom, else
// the skeleton as given; returns nothing.
function centreStep() {
  const { text, task } = cur;
  if (!task.pick) {
    const why = task.centre === null && task.atoms.length === 2 ? 'With two atoms there is no central atom: they are bonded to each other.'
      : 'This structure has more than one central atom, so its skeleton is given below.';
    addStep(html`<li id="prS2"><p><b>The skeleton.</b> ${why}</p></li>`);
    electronStep();
    return;
  }
  const els = Object.keys(task.counts);
  const li = addStep(html`<li id="prS2"><p id="prPickQ"><b>Which atom goes in the middle?</b></p><div class="prrow" role="group" aria-labelledby="prPickQ">${els.map((el) => html`<button type="button" class="btn prpick" data-el="${el}">${el}</button>`)}</div><div class="prfb" id="prPickFb"></div></li>`);
  $$('.prpick', li).forEach((b) => b.addEventListener('click', () => {
    const r = LEW.checkCentral(text, b.dataset.el);
    $('#prPickFb').innerHTML = outcome(r.ok, r.text);
    say.textContent = r.text;
    if (r.ok && !$('#prS3')) electronStep();
  }));
  $('.prpick', li).focus();
}

// Adds the electron step (the editor), the formal-charge step and the
// Check, Hint and Show-the-answer buttons; returns nothing.
function electronStep() {
  const { text, level } = cur;
  const enter = level < 0 || level >= ENTER_FROM;
  const li = addStep(html`<li id="prS3"><p><b>Place the electrons.</b> Bonds start single; set each bond and give each atom its lone pairs.</p><div id="prEd"></div></li>`);
  cur.editor = mount($('#prEd', li), text, () => { if (!enter) showCharges(); });
  const lead = enter ? 'Enter the formal charge of each atom.' : 'These are the formal charges of your drawing; check that they follow from its electrons.';
  const fcLi = addStep(html`<li id="prS4"><p id="prFcQ"><b>Formal charges.</b> ${lead}</p><div class="prfc" id="prFc" role="group" aria-labelledby="prFcQ"></div></li>`);
  if (enter) {
    $('#prFc', fcLi).innerHTML = html`${cur.editor.names.map((n, i) => html`<label class="prfci">${n} <select data-i="${i}">${CHARGES.map((c) => html`<option value="${c}">${fcs(c)}</option>`)}</select></label>`)}`;
    for (const s of $$('#prFc select')) s.value = '0';
  } else {
    showCharges();
  }
  addStep(html`<li id="prS5"><div class="prrow"><button type="button" class="btn pri" id="prCheck">Check</button> <button type="button" class="btn" id="prHint">Hint</button> <button type="button" class="btn" id="prShow">Show the answer</button></div><div class="prfb" id="prResult"></div></li>`);
  $('#prCheck').addEventListener('click', () => check(false));
  $('#prHint').addEventListener('click', () => check(true));
  $('#prShow').addEventListener('click', showAnswer);
  $('.edi[tabindex="0"]', li).focus();
}

// Shows the formal charges of the drawing as it is (the easier levels); returns nothing.
function showCharges() {
  const t = LEW.tally(cur.editor.drawing());
  $('#prFc').innerHTML = html`${cur.editor.names.map((n, i) => html`<span class="prfci">${n} ${fcs(t.charges[i])}</span>`)}`;
}

// Returns the drawing with the formal charges entered (none at the easier levels).
function drawingNow() {
  const d = cur.editor.drawing();
  const sel = $$('#prFc select');
  d.atoms.forEach((a, i) => { a.fc = sel.length ? Number(sel[i].value) : null; });
  return d;
}

// Grades the drawing: every problem, or with `hint` only the first; on
// success records the formula and offers the next. Returns nothing.
function check(hint) {
  const { text, level } = cur;
  let r;
  try {
    r = LEW.grade(text, drawingNow());
  } catch (e) {
    $('#prResult').innerHTML = html`<p class="err">${messageOf(e)}</p>`;
    say.textContent = messageOf(e);
    return;
  }
  const out = $('#prResult');
  if (r.ok) {
    done.add(text);
    save();
    showTally();
    const list = level >= 0 ? LEVELS[level].list : [];
    const next = list[list.indexOf(text) + 1];
    out.innerHTML = html`<p class="okt"><b>Correct.</b> This is a correct Lewis structure of ${nice(text)}.</p>${next ? html`<button type="button" class="btn pri" id="prNext">Next: ${nice(next)}</button>` : ''}`;
    say.textContent = 'Correct. This is a correct Lewis structure of ' + text + '.';
    if (next) $('#prNext').addEventListener('click', () => start(next, level));
    return;
  }
  const shown = hint ? r.errors.slice(0, 1) : r.errors;
  const lead = hint ? 'Hint:' : 'Not yet.';
  const names = cur.editor.names;
  // Returns the names of the atoms an error concerns, as its list item leads with them.
  const who = (e) => e.atoms.map((i) => names[i]).join(', ');
  out.innerHTML = html`<p class="badt"><b>${lead}</b></p><ul class="prerr">${shown.map((e) => html`<li>${e.atoms.length ? html`<b>${who(e)}:</b> ` : ''}${e.text}</li>`)}</ul>`;
  cur.editor.mark(shown.flatMap((e) => e.atoms));
  say.textContent = lead + ' ' + shown.map((e) => (e.atoms.length ? who(e) + ': ' : '') + e.text).join(' ');
}

// Shows the builder's structure of the formula beneath the steps; returns nothing.
function showAnswer() {
  const out = $('#prResult');
  let answer;
  try {
    answer = builderHTML(cur.text);
  } catch (e) {
    answer = html`<p class="err">${messageOf(e)}</p>`;
  }
  out.innerHTML = html`<h4 class="pransh">The builder's structure</h4>${answer}`;
  say.textContent = 'The answer is shown below the buttons.';
}

// Fills the level buttons, wires them, the formula box and Reset progress,
// and shows the tally; returns nothing.
export function init() {
  // A shown answer's drawings follow the partial-charge switch, as the builder's do.
  onSwitch((key) => {
    if (key === 'charges' && $('#prResult .lfig')) redrawStructures($('#prResult'), () => builderHTML(cur.text));
  });
  $('#prLevels').innerHTML = html`${LEVELS.map((l, k) => html`<button type="button" class="btn prlvl" id="prL${k}" data-k="${k}"><span class="prk">${k + 1}</span> ${l.name} <span class="prn muted"></span></button>`)}`;
  $('#prLevels').addEventListener('click', (e) => {
    const b = e.target.closest('.prlvl');
    if (!b) return;
    const l = LEVELS[Number(b.dataset.k)];
    start(l.list.find((f) => !done.has(f)) || l.list[0], Number(b.dataset.k));
  });
  $('#prForm').addEventListener('submit', (e) => {
    e.preventDefault();
    const v = input.value.trim();
    if (!v) return;
    let named = null;
    try {
      named = BAL.fromName(v);
    } catch {
      // Not a name: taken as a formula.
    }
    start(named ? named.f : v);
  });
  $('#prReset').addEventListener('click', () => {
    done = new Set();
    save();
    showTally();
    say.textContent = 'Progress reset.';
  });
  load();
  showTally();
}
