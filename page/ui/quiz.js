// Quiz view: ten multiple-choice questions of four kinds about species from
// fixed lists. The options form a group named by the progress line and the
// question; the feedback describes the button that goes on, and the score
// the button that starts again, so each is read out where the focus lands.
// Every answer comes from the builder's own road (analyse), so the quiz
// always agrees with what the builder shows.

import { analyse } from './builder.js';
import { $, $$ } from './dom.js';
import { html, raw } from './html.js';
import { count, fcs } from './text.js';

// The species of the first three kinds, as a user would type them.
export const QL = [
  'H2O', 'CO2', 'NH3', 'CH4', 'BF3', 'SO2', 'SO3', 'SO4^2-', 'NO3^-', 'CO3^2-',
  'PO4^3-', 'ClO4^-', 'NH4^+', 'H3O^+', 'PCl5', 'SF6', 'XeF4', 'ICl4^-', 'I3^-', 'O3',
  'HCN', 'N2', 'CO', 'NO2^-', 'BeCl2', 'ClF3', 'XeF2', 'CN^-', 'OF2', 'BrF5',
  'SO3^2-', 'CH2O', 'CS2', 'PCl3', 'H2S', 'SCN^-', 'ClO3^-', 'NO2', 'IF5', 'SiCl4',
];
// The resonance kind draws half its questions from each list, so "Yes" and
// "No" come up equally often; its answer still comes from the build.
const RES_YES = ['NO3^-', 'CO3^2-', 'O3', 'SO2', 'NO2^-', 'HNO3'];
const RES_NO = ['CO2', 'H2O', 'NH3', 'CH4', 'BF3', 'HCN', 'CH2O', 'PCl3', 'N2'];

// The current quiz: its questions, the index of the one shown (the length
// once the last is passed) and the number answered correctly so far.
let QZ = [];
let qi = 0;
let sc = 0;

// Returns a shuffled copy of list (Fisher–Yates); list is left unchanged.
function shuf(list) {
  const a = list.slice();
  for (let k = a.length - 1; k > 0; k--) {
    const j = Math.floor(Math.random() * (k + 1));
    [a[k], a[j]] = [a[j], a[k]];
  }
  return a;
}

// Returns one entry of list, chosen uniformly at random.
function rnd(list) {
  return list[Math.floor(Math.random() * list.length)];
}

// Returns four distinct option texts in random order: the answer and the
// first distinct values of a shuffled copy of the candidates.
function nopts(answer, candidates) {
  const set = new Set([answer]);
  for (const c of shuf(candidates)) {
    if (set.size >= 4) break;
    set.add(c);
  }
  return shuf([...set]).map(String);
}

// A question is a plain record { q, o, a, why }: the question as markup,
// the option texts, the answer (one of them) and the explanation as text.
// The tests read the generators through the page's hook object.

// Returns a valence-electron question on a species of QL.
function q1() {
  const { sp, r } = analyse(rnd(QL));
  const t = r.total;
  const c = sp.charge;
  const cut = [t - 2, t + 2, t - 1, t + 1, t + 8, t - 8].filter((n) => n > 0);
  return {
    q: String(html`How many valence electrons are in ${raw(BAL.fHTML(sp))}?`),
    o: nopts(t, cut),
    a: String(t),
    why: 'Sum of the valence electrons of all atoms'
      + (c ? ', ' + (c < 0 ? 'plus' : 'minus') + ' ' + Math.abs(c) + ' for the charge' : '')
      + ' = ' + t + '.',
  };
}

// Returns a question on the lone pairs of the central atom of a species of QL.
function q2() {
  const { sp, r } = analyse(rnd(QL));
  const n = r.octet.cLP;
  return {
    q: String(html`How many lone pairs are on the central atom (${r.central}) in ${raw(BAL.fHTML(sp))}?`),
    o: ['0', '1', '2', '3'],
    a: String(n),
    why: 'Lewis structure: ' + r.central + ' has ' + count(n, 'lone pair') + '.',
  };
}

// Returns a question on the central atom's formal charge, on a species of QL
// that has no expanded-octet structure (for those the octet structure's
// charge is not the one textbooks settle on).
function q3() {
  const pool = QL.map((f) => analyse(f)).filter((x) => !x.r.fcmin);
  const { sp, r } = rnd(pool);
  const o = r.octet;
  const a = fcs(r.info(o).fcC);
  const bonds = o.T.reduce((s, t) => s + t.bo, 0);
  // Where atoms of the central element outside it carry other charges (O₃,
  // I₃⁻), the question names the central one.
  const inf = r.info(o);
  const who = o.T.some((t, k) => t.el === r.central && inf.fcT[k] !== inf.fcC)
    ? 'the central atom (' + r.central + ')' : r.central;
  return {
    q: String(html`What is the formal charge on ${who} in the Lewis structure of ${raw(BAL.fHTML(sp))}?`),
    o: nopts(a, ['\u22122', '\u22121', '0', '+1', '+2']),
    a,
    why: 'FC = ' + LEW.VE[r.central] + ' \u2212 ' + (2 * o.cLP + (r.odd ? 1 : 0))
      + ' \u2212 \u00bd(' + 2 * bonds + ') = ' + a + '.',
  };
}

// Returns a question on whether a species has resonance structures.
function q4() {
  const { sp, r } = analyse(rnd(Math.random() < 0.5 ? RES_YES : RES_NO));
  const yes = r.info(r.octet).res > 1;
  // With no lone pair outside the centre (CH₄, NH₃, H₂O) no other structure can be drawn at all.
  const only = r.octet.T.every((t) => t.lp === 0);
  return {
    q: String(html`Does ${raw(BAL.fHTML(sp))} have resonance structures (in its octet Lewis structure)?`),
    o: ['Yes', 'No'],
    a: yes ? 'Yes' : 'No',
    why: yes
      ? 'A multiple bond can be drawn to more than one identical atom, giving equivalent structures.'
      : only ? 'There is only one reasonable structure: no outer atom has a lone pair that could form a multiple bond.'
        : 'There is only one best (lowest formal charge) structure; any other forms are minor.',
  };
}

// The generators; a quiz takes them in turn.
export const QG = [q1, q2, q3, q4];

const quizBody = $('#quizBody');

// Makes a new quiz of ten questions (three each of the first two kinds, two
// each of the last two, in random order) and shows its first question.
function newQuiz() {
  const qs = [];
  for (let k = 0; k < 10; k++) qs.push(QG[k % QG.length]());
  QZ = shuf(qs);
  qi = 0;
  sc = 0;
  showQ();
}

// Shows the current question, or the score once the quiz is over, by
// replacing the whole of the quiz body; returns nothing.
function showQ() {
  const n = QZ.length;
  if (qi >= n) {
    quizBody.innerHTML = html`<h3 id="qScore">Score: ${sc} / ${n}</h3><button class="btn pri" id="qAgain" type="button" aria-describedby="qScore">New quiz</button>`;
    $('#qAgain', quizBody).addEventListener('click', () => { newQuiz(); focusFirst(); });
    return;
  }
  const q = QZ[qi];
  const opts = q.o.map((o) => html`<button class="qo" type="button">${o}</button>`);
  quizBody.innerHTML = html`<p class="muted" id="qProg">Question ${qi + 1} of ${n} · Score ${sc}</p><h3 class="qq" id="qText">${raw(q.q)}</h3><div class="qopts" role="group" aria-labelledby="qProg qText">${opts}</div><div class="qfb"></div>`;
  $$('.qo', quizBody).forEach((b, k) => b.addEventListener('click', () => answer(q, k)));
}

// Marks the answer to q given by its option k, shows the feedback and the
// button to go on; disabled options take no further clicks.
function answer(q, k) {
  const opts = $$('.qo', quizBody);
  const right = q.o[k] === q.a;
  if (right) sc++;
  opts.forEach((b, j) => {
    b.disabled = true;
    if (q.o[j] === q.a) b.classList.add('ok');
  });
  if (!right) opts[k].classList.add('bad');
  const fb = $('.qfb', quizBody);
  const go = qi + 1 < QZ.length ? 'Next question →' : 'See score';
  fb.innerHTML = html`<p class="${right ? 'okt' : 'badt'}" id="qWhy"><b>${right ? 'Correct.' : 'Not quite.'}</b> ${q.why}</p><button class="btn pri" type="button" aria-describedby="qWhy">${go}</button>`;
  const next = $('button', fb);
  next.addEventListener('click', () => { qi++; showQ(); focusFirst(); });
  // The clicked option is now disabled and would drop the keyboard focus.
  next.focus();
}

// Puts the keyboard focus on the first button of the quiz body, so keyboard
// users carry on where the body was just rewritten.
function focusFirst() {
  const b = $('button', quizBody);
  if (b) b.focus();
}

// Makes a quiz unless one has been made since load: the quiz tab makes one
// on its first opening only, and later openings find it as it was left.
export function startFirstQuiz() {
  if (!QZ.length) newQuiz();
}

// Wires the New quiz button.
export function init() {
  $('#quizNew').addEventListener('click', () => newQuiz());
}
