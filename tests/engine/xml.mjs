// A small strict XML reader for the engine's SVG text: one root element,
// double-quoted attributes without repeats, matching end tags, and no bare
// "<" or "&" in text or attribute values. Throws on the first fault.
const NAME = '[A-Za-z][\\w.:-]*';
const ENT = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

// Returns text with its entity and character references replaced; throws on
// a bare "&", an unknown entity or a "<".
function decode(raw, where) {
  if (raw.includes('<')) throw new Error(`bare "<" in ${where}`);
  return raw.replace(/&([^;]*);?/g, (m, name) => {
    if (!m.endsWith(';')) throw new Error(`bare "&" in ${where}`);
    if (name in ENT) return ENT[name];
    const n = /^#(\d+)$/.exec(name) || /^#x([\da-f]+)$/i.exec(name);
    if (n) return String.fromCodePoint(parseInt(n[1], name[1] === 'x' ? 16 : 10));
    throw new Error(`unknown entity &${name}; in ${where}`);
  });
}

// Returns the root element as { name, attrs: [[name, value]...], attr(name),
// children: [element...], text } with values and text decoded.
export function parseXml(src) {
  const tag = new RegExp(`<(/?)(${NAME})((?:\\s+${NAME}="[^"]*")*)\\s*(/?)>`, 'y');
  const attrRe = new RegExp(`\\s+(${NAME})="([^"]*)"`, 'g');
  const stack = [];
  let root = null, i = 0;
  while (i < src.length) {
    const lt = src.indexOf('<', i);
    const text = src.slice(i, lt < 0 ? src.length : lt);
    if (text) {
      if (!stack.length) throw new Error(`text outside the root: ${JSON.stringify(text.slice(0, 20))}`);
      stack[stack.length - 1].text += decode(text, 'text');
    }
    if (lt < 0) break;
    tag.lastIndex = lt;
    const m = tag.exec(src);
    if (!m) throw new Error(`malformed tag at ${lt}: ${JSON.stringify(src.slice(lt, lt + 30))}`);
    const [whole, close, name, attrText, selfClose] = m;
    i = lt + whole.length;
    if (close) {
      if (attrText || selfClose) throw new Error(`malformed end tag </${name}>`);
      const open = stack.pop();
      if (!open || open.name !== name) throw new Error(`</${name}> does not close <${open ? open.name : ''}>`);
      continue;
    }
    if (root && !stack.length) throw new Error('more than one root element');
    const attrs = [];
    for (const [, an, av] of attrText.matchAll(attrRe)) {
      if (attrs.some(([n]) => n === an)) throw new Error(`repeated attribute ${an} on <${name}>`);
      attrs.push([an, decode(av, `attribute ${an}`)]);
    }
    const el = { name, attrs, children: [], text: '', attr: (n) => (attrs.find((a) => a[0] === n) || [])[1] };
    if (stack.length) stack[stack.length - 1].children.push(el);
    else root = el;
    if (!selfClose) stack.push(el);
  }
  if (stack.length) throw new Error(`<${stack[stack.length - 1].name}> is never closed`);
  if (!root) throw new Error('no root element');
  return root;
}
