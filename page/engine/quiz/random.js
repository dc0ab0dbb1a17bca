// The quiz's seeded choices: a small generator, so that one seed always
// makes the same quiz (a class can share it), and the helpers that pick,
// shuffle and make the options of a question from it.

// Returns a generator of floats in [0, 1) from a 32-bit seed (mulberry32):
// prng(7)() is the same number on every machine.
export function prng(seed) {
  let s = seed | 0;
  return () => {
    s = (s + 0x6d2b79f5) | 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Returns one entry of a non-empty list, chosen by rand.
export const pick = (rand, list) => list[Math.floor(rand() * list.length)];

// Returns a shuffled copy of list (Fisher–Yates); list is left unchanged.
export function shuffle(rand, list) {
  const a = list.slice();
  for (let k = a.length - 1; k > 0; k--) {
    const j = Math.floor(rand() * (k + 1));
    [a[k], a[j]] = [a[j], a[k]];
  }
  return a;
}

// Returns the options of a question as texts in shuffled order: the key and
// up to `more` distractors, taken in the order given (the likeliest
// mistakes first), each distinct and none equal to the key.
export function options(rand, key, distractors, more = 3) {
  const set = new Set([String(key)]);
  for (const d of distractors) {
    if (set.size > more) break;
    if (d !== null && d !== undefined && d !== '') set.add(String(d));
  }
  return shuffle(rand, [...set]);
}
