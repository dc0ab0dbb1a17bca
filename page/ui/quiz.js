// Quiz view: ten questions that LEW.quiz makes from a seed and a topic,
// shown one at a time, then the score and a review of every question with
// a link that opens its species or equation. The options form a group named
// by the progress line and the question; the feedback describes the button
// that goes on, and the score the button that starts again, so each is read
// out where the focus lands. The quiz in progress and the best score of each
// topic are kept in localStorage, so a reload resumes a quiz not finished
// at its first question not answered; #quiz=SEED (or
// #quiz=SEED-topic) opens the same quiz for everyone. A Draw-it question
// mounts Practice's electron editor and Check submits the drawing, which
// LEW.grade marks. The view only shows what the engine made: every answer
// and explanation is LEW's.

import { $, $$ } from './dom.js';
import { html, raw } from './html.js';
import { openInBuilder } from './builder.js';
import { openInEquations } from './eq.js';
import { openTab } from './shell.js';
import { mount, names } from './editor.js';
import { messageOf } from './text.js';

// What the page calls each topic.
const TOPIC_NAME = { all: 'all topics', lewis: 'Lewis structures', shapes: 'shapes', equations: 'equations' };
// Where the quiz in progress and the best scores are kept.
const SAVED = 'kvh-lewis-quiz';
const BEST = 'kvh-lewis-quiz-best';
// Seeds run from 1 to this, short enough to read out to a class.
const SEEDS = 999999;

const quizBody = $('#quizBody');
const topicBox = $('#quizTopic');
const newBtn = $('#quizNew');

// The quiz shown: its seed and topic, its questions, the answer given to
// each question answered so far (an option's text, or the drawing of a
// Draw-it question), LEW.grade's verdicts on those drawings, the index of
// the question shown (the number of questions once the review is shown),
// and the editor of a Draw-it question shown.
let seed = 0;
let topic = 'all';
let QZ = [];
let given = [];
let verdicts = [];
let at = 0;
let editor = null;

// Returns the value stored under key, parsed, or null when there is none or
// storage cannot be read (a browser may refuse it to a file).
function load(key) {
  try {
    return JSON.parse(localStorage.getItem(key));
  } catch {
    return null;
  }
}

// Stores value under key, or removes the key for null; storage that
// refuses leaves the quiz working without it. Returns nothing.
function store(key, value) {
  try {
    if (value === null) localStorage.removeItem(key);
    else localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Nothing kept; the quiz goes on.
  }
}

// Returns LEW.grade's verdict { ok, errors } on the drawing given to
// Draw-it question k, made once; a drawing it cannot check is not right,
// with the reason as its error.
function verdict(k) {
  if (!verdicts[k]) {
    try {
      verdicts[k] = LEW.grade(QZ[k].text, given[k]);
    } catch (e) {
      verdicts[k] = { ok: false, errors: [{ kind: 'atoms', atoms: [], text: messageOf(e) }] };
    }
  }
  return verdicts[k];
}

// Returns true when question k was answered right.
const right = (k) => (QZ[k].kind === 'draw' ? verdict(k).ok : given[k] === QZ[k].a);

// Returns the number of questions answered right so far.
const score = () => given.filter((_, k) => right(k)).length;

// Returns the first fault LEW.grade found in the drawing of question k, led
// by the names of the atoms it concerns as the editor names them ("O1: …").
function firstError(k) {
  const e = verdict(k).errors[0];
  if (!e) return '';
  const label = names(given[k].atoms);
  return (e.atoms.length ? e.atoms.map((i) => label[i]).join(', ') + ': ' : '') + e.text;
}

// Returns the drawing given to question k in words (LEW.describe), its
// bonds of order 0 left out.
function drawnText(k) {
  const d = given[k];
  const t = LEW.tally(d);
  return LEW.describe({ atoms: d.atoms.map((a, i) => ({ ...a, fc: t.charges[i] })), bonds: d.bonds.filter((b) => b.order), charge: 0 });
}

// Returns the fragment that opens the shown quiz: "quiz=1234" or "quiz=1234-shapes".
const token = () => 'quiz=' + seed + (topic === 'all' ? '' : '-' + topic);

// Makes the quiz of a seed and topic with the answers already given (those
// of a saved quiz), and shows it at question `to`; returns nothing.
function setQuiz(s, t, answers = [], to = 0) {
  seed = s;
  topic = t;
  QZ = LEW.quiz(s, t).questions;
  given = answers;
  verdicts = [];
  at = to;
  for (const input of $$('input', topicBox)) input.checked = input.value === t;
  save();
  show();
}

// Makes a new quiz of the topic chosen, with a new seed; returns nothing.
function newQuiz(t = topic) {
  setQuiz(1 + Math.floor(Math.random() * SEEDS), t);
}

// Keeps the quiz in progress, or forgets it once it is finished; returns nothing.
function save() {
  store(SAVED, at >= QZ.length ? null : { seed, topic, given });
}

// Returns the saved quiz in progress when LEW makes it again with the
// answers given among its options (a drawing one LEW.grade can check),
// else null.
function saved() {
  const v = load(SAVED);
  if (!v || !Number.isInteger(v.seed) || v.seed < 1 || v.seed > SEEDS || !Object.hasOwn(TOPIC_NAME, v.topic)) return null;
  if (!Array.isArray(v.given) || v.given.length >= 10) return null;
  const qs = LEW.quiz(v.seed, v.topic).questions;
  const fits = (g, q) => {
    if (q.kind !== 'draw') return typeof g === 'string' && q.o.includes(g);
    try {
      LEW.grade(q.text, g);
      return true;
    } catch {
      return false;
    }
  };
  return v.given.every((g, k) => fits(g, qs[k])) ? v : null;
}

// Shows the best score of each topic tried, or nothing before the first.
function showBest() {
  const best = load(BEST) || {};
  const parts = Object.keys(TOPIC_NAME).filter((t) => Number.isInteger(best[t])).map((t) => TOPIC_NAME[t] + ' ' + best[t] + ' / 10');
  $('#quizBest').textContent = parts.length ? 'Best scores: ' + parts.join(' · ') + '.' : 'Your best score for each topic is kept in this browser.';
}

// Records the score of a finished quiz against its topic's best; returns nothing.
function keepBest() {
  const best = load(BEST) || {};
  const s = score();
  if (!(best[topic] >= s)) best[topic] = s;
  store(BEST, best);
}

// Returns the markup of a question's link: its species in the builder, its
// equation in the Equations view.
function linkHTML(q, k) {
  const label = q.tab === 'eq' ? html`Open this equation in the Equations view`
    : html`Open ${raw(BAL.fHTML(BAL.parseSpecies(q.text)))} in the builder`;
  return html`<button type="button" class="qlink" data-k="${k}" aria-describedby="qr${k}">${label}</button>`;
}

// Returns the markup of the end: the score, the one button that starts
// again, how to share the quiz, and the review of every question.
function endHTML() {
  const items = QZ.map((q, k) => {
    const ok = right(k);
    const yours = q.kind !== 'draw' ? html`<p>Your answer: <b>${given[k]}</b> ${ok ? '(right)' : '(not right)'}</p>${ok ? '' : html`<p>The answer: <b>${q.a}</b></p>`}`
      : ok ? html`<p>Your drawing (right): ${drawnText(k)}</p>` : html`<p>Your drawing (not right): ${firstError(k)}</p>`;
    return html`<li class="qri${ok ? '' : ' bad'}"><p class="qq" id="qr${k}">${k + 1}. ${raw(q.q)}</p>${yours}<p>${q.why}</p><p>${linkHTML(q, k)}</p></li>`;
  });
  return html`<h3 id="qScore">Score: ${score()} / ${QZ.length}</h3><button class="btn pri" id="qAgain" type="button" aria-describedby="qScore">New quiz</button><p class="muted">The same quiz for a whole class: add <code>#${token()}</code> to the end of this page's address.</p><h3>Review</h3><ol class="qrev">${items}</ol>`;
}

// Returns the markup of the feedback on the shown question, answered.
// A drawing marked right gets the structure's summary, one marked wrong
// the first fault LEW.grade found.
function feedbackHTML(q) {
  const ok = right(at);
  const go = at + 1 < QZ.length ? 'Next question →' : 'See score';
  const lead = ok ? html`<b>Correct.</b> ${q.why}` : q.kind === 'draw' ? html`<b>Not quite:</b> ${firstError(at)}`
    : html`<b>Not quite:</b> the answer is ${q.a}. ${q.why}`;
  return html`<p class="${ok ? 'okt' : 'badt'}" id="qWhy">${lead}</p><button class="btn pri" type="button" aria-describedby="qWhy">${go}</button>`;
}

// Returns the markup of a Draw-it question's body: the editor's place,
// named by the progress line and the question, and Check; once answered,
// the drawing in words in place of the editor.
function drawHTML() {
  if (given.length > at) return html`<p class="qdrawn">Your drawing: ${drawnText(at)}</p>`;
  return html`<div class="qdraw" role="group" aria-labelledby="qProg qText"><div id="qEd"></div><button class="btn pri" type="button" id="qCheck">Check</button></div>`;
}

// Shows the question at `at` (with its feedback once answered), or the end,
// by replacing the whole of the quiz body; the topic choice shows above a
// first question not yet answered, and the title's New quiz button hides
// at the end, which has its own. Returns nothing.
function show() {
  const n = QZ.length;
  topicBox.hidden = at > 0 || given.length > 0;
  newBtn.hidden = at >= n;
  showBest();
  if (at >= n) {
    quizBody.innerHTML = endHTML();
    return;
  }
  const q = QZ[at];
  const done = given.length > at;
  const opts = q.o.map((o) => {
    const mark = done && o === q.a ? ' ok' : done && o === given[at] ? ' bad' : '';
    return html`<button class="qo${mark}" type="button"${done ? raw(' disabled') : ''}>${o}</button>`;
  });
  const body = q.kind === 'draw' ? drawHTML() : html`<div class="qopts" role="group" aria-labelledby="qProg qText">${opts}</div>`;
  quizBody.innerHTML = html`<p class="muted" id="qProg">${progress()}</p><h3 class="qq" id="qText">${raw(q.q)}</h3>${body}<div class="qfb">${done ? feedbackHTML(q) : ''}</div>`;
  editor = q.kind === 'draw' && !done ? mount($('#qEd', quizBody), q.text) : null;
}

// Returns the progress line: "Question 3 of 10 · Score 2".
const progress = () => 'Question ' + (at + 1) + ' of ' + QZ.length + ' · Score ' + score();

// Submits the drawing of the Draw-it question shown as its answer: the
// score and the feedback change at once, the atoms at fault are ringed,
// the editor stops taking changes, and the button that goes on takes the
// focus. Returns nothing.
function check() {
  if (given.length > at || !editor) return;
  given.push(editor.drawing());
  save();
  const ok = right(at);
  if (!ok) editor.mark(verdict(at).errors[0]?.atoms || []);
  $('.qdraw', quizBody).inert = true;
  $('#qCheck', quizBody).hidden = true;
  $('#qProg', quizBody).textContent = progress();
  $('.qfb', quizBody).innerHTML = feedbackHTML(QZ[at]);
  $('.qfb button', quizBody).focus();
}

// Marks option k of the shown question as the answer: the score, the
// options' marks and the feedback change at once, and the button that goes
// on takes the focus (the option clicked is now disabled). Returns nothing.
function answer(k) {
  if (given.length > at) return;
  given.push(QZ[at].o[k]);
  save();
  show();
  $('.qfb button', quizBody).focus();
}

// Moves on from the shown question, to the end after the last; returns nothing.
function next() {
  at++;
  if (at >= QZ.length) keepBest();
  save();
  show();
  focusFirst();
}

// Puts the keyboard focus on the first button of the quiz body (the
// editor's selected atom on a Draw-it question), so keyboard users carry
// on where the body was just rewritten.
function focusFirst() {
  const b = $('.edi[tabindex="0"]', quizBody) || $('button', quizBody);
  if (b) b.focus();
}

// Makes a quiz unless one has been made since load: the saved one if there
// is one, at its first question not answered, else a new one. The quiz tab makes one on its first opening only,
// and later openings find it as it was left.
export function startFirstQuiz() {
  if (QZ.length) return;
  const v = saved();
  if (v) setQuiz(v.seed, v.topic, v.given, v.given.length);
  else newQuiz('all');
}

// Opens the quiz a fragment #quiz=SEED or #quiz=SEED-topic names, resuming
// it where this browser left it; any other fragment is left to the shell.
// Returns nothing.
export function fromHash() {
  const m = /^#quiz=(\d{1,6})(?:-(lewis|shapes|equations))?$/.exec(location.hash);
  if (!m || Number(m[1]) < 1) return;
  const s = Number(m[1]);
  const t = m[2] || 'all';
  if (s !== seed || t !== topic) {
    const v = saved();
    if (v && v.seed === s && v.topic === t) setQuiz(s, t, v.given, v.given.length);
    else setQuiz(s, t);
  }
  openTab('quiz');
}

// The page's samples of each kind (the test hook): one generator per kind,
// each a question from a seed drawn from Math.random.
export const QG = LEW.QUIZ_KINDS.map((kind) => () => LEW.quizQuestion(kind.id, 1 + Math.floor(Math.random() * SEEDS)));
// The species the quiz's questions open in the builder.
export const QL = [...new Set(LEW.QUIZ_KINDS.filter((k) => k.tab === 'build').flatMap((k) => k.entries))];

// Wires the buttons, the topic choice, the options, the review's links and
// the fragment.
export function init() {
  newBtn.addEventListener('click', () => newQuiz());
  topicBox.addEventListener('change', (e) => {
    if (Object.hasOwn(TOPIC_NAME, e.target.value)) newQuiz(e.target.value);
  });
  $('#quizReset').addEventListener('click', () => {
    store(BEST, null);
    store(SAVED, null);
    newQuiz();
  });
  quizBody.addEventListener('click', (e) => {
    const b = e.target.closest('button');
    if (!b) return;
    if (b.classList.contains('qo')) answer($$('.qo', quizBody).indexOf(b));
    else if (b.id === 'qCheck') check();
    else if (b.id === 'qAgain') {
      newQuiz();
      focusFirst();
    } else if (b.classList.contains('qlink')) {
      const q = QZ[Number(b.dataset.k)];
      if (q.tab === 'eq') openInEquations(q.text);
      else openInBuilder(q.text);
    } else if (b.closest('.qfb')) next();
  });
  window.addEventListener('hashchange', fromHash);
}
