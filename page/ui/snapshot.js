// The markup of the page as shipped, taken before any view changes it, so
// that the offline copy always starts fresh. main.js imports it first.
window.__SRC__ = document.documentElement.outerHTML;
