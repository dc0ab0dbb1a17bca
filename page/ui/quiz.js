// Quiz view: ten questions that LEW.quiz makes from a seed and a topic,
// shown one at a time, then the score and a review of every question with
// a link that opens its species or equation. The options form a group named
// by the progress line and the question; the feedback describes the button
// that goes on, and the score the button that starts again, so each is read
// out where the focus lands. The quiz in progress and the best score of each
// topic are kept in localStorage, so a reload resumes a quiz not finished
// at its first question not answered; #quiz=SEED (or
// #quiz=SEED-topic) opens the same quiz for everyone. The view only shows
// what the engine made: every answer and explanation is LEW's.

import { $, $$ } from './dom.js';
import { html, raw } from './html.js';
import { openInBuilder } from './builder.js';
import { openInEquations } from './eq.js';
import { openTab } from './shell.js';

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

// The quiz shown: its seed and topic, its questions, the option text given
// to each question answered so far, and the index of the question shown
// (the number of questions once the review is shown).
let seed = 0;
let topic = 'all';
let QZ = [];
let given = [];
let at = 0;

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

// Returns the number of questions answered right so far.
const score = () => given.filter((g, k) => g === QZ[k].a).length;

// Returns the fragment that opens the shown quiz: "quiz=1234" or "quiz=1234-shapes".
const token = () => 'quiz=' + seed + (topic === 'all' ? '' : '-' + topic);

// Makes the quiz of a seed and topic with the answers already given (those
// of a saved quiz), and shows it at question `to`; returns nothing.
function setQuiz(s, t, answers = [], to = 0) {
  seed = s;
  topic = t;
  QZ = LEW.quiz(s, t).questions;
  given = answers;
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
// answers given among its options, else null.
function saved() {
  const v = load(SAVED);
  if (!v || !Number.isInteger(v.seed) || v.seed < 1 || v.seed > SEEDS || !Object.hasOwn(TOPIC_NAME, v.topic)) return null;
  if (!Array.isArray(v.given) || v.given.length >= 10) return null;
  const qs = LEW.quiz(v.seed, v.topic).questions;
  return v.given.every((g, k) => typeof g === 'string' && qs[k].o.includes(g)) ? v : null;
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
    const right = given[k] === q.a;
    return html`<li class="qri${right ? '' : ' bad'}"><p class="qq" id="qr${k}">${k + 1}. ${raw(q.q)}</p><p>Your answer: <b>${given[k]}</b> ${right ? '(right)' : '(not right)'}</p>${right ? '' : html`<p>The answer: <b>${q.a}</b></p>`}<p>${q.why}</p><p>${linkHTML(q, k)}</p></li>`;
  });
  return html`<h3 id="qScore">Score: ${score()} / ${QZ.length}</h3><button class="btn pri" id="qAgain" type="button" aria-describedby="qScore">New quiz</button><p class="muted">The same quiz for a whole class: add <code>#${token()}</code> to the end of this page's address.</p><h3>Review</h3><ol class="qrev">${items}</ol>`;
}

// Returns the markup of the feedback on the shown question, answered.
function feedbackHTML(q) {
  const right = given[at] === q.a;
  const go = at + 1 < QZ.length ? 'Next question →' : 'See score';
  const lead = right ? html`<b>Correct.</b>` : html`<b>Not quite:</b> the answer is ${q.a}.`;
  return html`<p class="${right ? 'okt' : 'badt'}" id="qWhy">${lead} ${q.why}</p><button class="btn pri" type="button" aria-describedby="qWhy">${go}</button>`;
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
  quizBody.innerHTML = html`<p class="muted" id="qProg">Question ${at + 1} of ${n} · Score ${score()}</p><h3 class="qq" id="qText">${raw(q.q)}</h3><div class="qopts" role="group" aria-labelledby="qProg qText">${opts}</div><div class="qfb">${done ? feedbackHTML(q) : ''}</div>`;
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

// Puts the keyboard focus on the first button of the quiz body, so keyboard
// users carry on where the body was just rewritten.
function focusFirst() {
  const b = $('button', quizBody);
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
