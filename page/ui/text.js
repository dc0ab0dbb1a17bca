// Small text helpers the views word their results with.

// Returns "s" unless n is 1.
export const plural = (n) => (n === 1 ? '' : 's');

// Returns n and a noun, plural unless n is 1: "1 bond", "2 bonds".
export const count = (n, noun) => n + ' ' + noun + plural(n);

// Returns a count as a multiplier before a term: "2 × ", or '' for 1.
export const times = (n) => (n > 1 ? n + ' × ' : '');

// Returns "A", "A and B" or "A, B and C".
export const andList = (xs) => (xs.length < 2 ? xs.join('') : xs.slice(0, -1).join(', ') + ' and ' + xs[xs.length - 1]);

// Returns a formal charge as text: "0", "+2", "−1" (U+2212, never "-").
export const fcs = (c) => (c === 0 ? '0' : (c > 0 ? '+' : '\u2212') + Math.abs(c));

// Returns an ion's charge as its mark writes it: "+", "2+", "3−".
export const ionMark = (q) => (Math.abs(q) > 1 ? Math.abs(q) : '') + (q > 0 ? '+' : '\u2212');

// Returns an ion's charge as it is typed into the builder: "^+", "^2-".
export const typedMark = (q) => '^' + (Math.abs(q) > 1 ? Math.abs(q) : '') + (q > 0 ? '+' : '-');

// Returns the message of what was thrown: an error's message, else the
// thrown value itself, as text.
export const messageOf = (e) => String(e && e.message ? e.message : e);

// Returns a shapes-table row's key for the address: its AXₘEₙ written in
// plain digits, "AX2E2".
export const rowKey = (row) => row.axe.replace(/[₀-₉]/g, (d) => String(d.charCodeAt(0) - 0x2080));
