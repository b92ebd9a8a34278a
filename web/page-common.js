// What the page's parts share: the state and its storage, the words, and the
// views of the program's files (a table of points, a drawing, a download).
/* exported ProstaPageCommon */
(function () {
  'use strict';

  const STORE = 'prosta.page.1';
  const $ = (id) => document.getElementById(id);

  // What the user typed and chose, kept in the browser's storage.
  const state = {
    language: null,
    mode: 'line',
    line: {},
    rows: [{ nr: '1', d: '', h: '' }],
    survey: null, // { name, bytes } of a chosen file
    points: null,
    surveyText: '',
    pointsText: '',
    extra: [], // files that other options name (--job FILE, say)
    options: {},
  };
  // The addresses of each mode's files, let go when the mode computes again.
  const urls = { line: [], files: [] };
  const encoder = new TextEncoder();

  // --- storage ----------------------------------------------------------------

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  }
  const packFile = (file) => file && { name: file.name, data: toBase64(file.bytes) };
  const unpackFile = (kept) => (kept && kept.data !== undefined ? { name: kept.name, bytes: fromBase64(kept.data) } : null);
  function save() {
    const kept = Object.assign({}, state, {
      survey: packFile(state.survey),
      points: packFile(state.points),
      extra: state.extra.map(packFile),
    });
    try {
      localStorage.setItem(STORE, JSON.stringify(kept));
    } catch (error) {
      // A file too large for the storage: keep the rest without it.
      kept.survey = null;
      kept.points = null;
      kept.extra = [];
      try { localStorage.setItem(STORE, JSON.stringify(kept)); } catch (ignored) { /* storage off */ }
    }
  }
  function load() {
    let kept = null;
    try { kept = JSON.parse(localStorage.getItem(STORE) || 'null'); } catch (error) { kept = null; }
    if (!kept) return;
    Object.assign(state, kept);
    state.survey = unpackFile(kept.survey);
    state.points = unpackFile(kept.points);
    state.extra = Array.isArray(kept.extra) ? kept.extra.map(unpackFile).filter(Boolean) : [];
    if (!Array.isArray(state.rows) || state.rows.length === 0) state.rows = [{ nr: '1', d: '', h: '' }];
  }

  function t(key) { return ProstaTexts[state.language][key]; }

  // --- shared views -----------------------------------------------------------

  function blobUrl(mode, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    urls[mode].push(url);
    return url;
  }
  function releaseUrls(mode) {
    while (urls[mode].length) URL.revokeObjectURL(urls[mode].pop());
  }
  const decoder = new TextDecoder('utf-8');
  function textOf(bytes) { return bytes ? decoder.decode(bytes) : ''; }
  // The inputs as prosta-batch decodes them, for the view: UTF-8; a file with
  // a byte that is not, but a letter or a typographic sign in UTF-8, UTF-8
  // still (the byte shown as U+FFFD); else Windows-1250. The point list of a
  // Windows-1250 table is in Windows-1250 too.
  const SHOWS_UTF8 = /[\u0080-\u017F\u02C7-\u02DD\u0300-\u036F\u2000-\u2BFF]/;
  function sourceText(bytes) {
    if (!bytes) return '';
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (error) {
      const loose = decoder.decode(bytes);
      return SHOWS_UTF8.test(loose) ? loose : new TextDecoder('windows-1250').decode(bytes);
    }
  }
  function cellsOf(line) {
    for (const separator of ['\t', ';', ',']) if (line.includes(separator)) return line.split(separator);
    return [line];
  }
  const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
  function escapeHtml(text) {
    return text.replace(/[&<>"]/g, (c) => ESCAPES[c]);
  }
  // The point list prosta-batch wrote, as a table: one string, one parse,
  // which a list of ten thousand points needs.
  function showResults(table, bytes) {
    const lines = sourceText(bytes).split(/\r?\n/).filter((line) => line !== '');
    const html = lines.map((line, index) => {
      const cell = index === 0 ? ['<th scope="col">', '</th>'] : ['<td>', '</td>'];
      return '<tr>' + cellsOf(line).map((text) => cell[0] + escapeHtml(text) + cell[1]).join('') + '</tr>';
    });
    table.innerHTML = html.join('');
  }
  function showSketch(mode, figure, bytes) {
    figure.hidden = !bytes;
    if (bytes) figure.querySelector('img').src = blobUrl(mode, bytes, 'image/svg+xml');
  }

  // Typing computes a moment after the last key, and keeps what was typed.
  let pending = 0;
  function later(action) {
    clearTimeout(pending);
    pending = setTimeout(() => { action(); save(); }, 120);
  }

  // runner: the module's, once it is ready (runner.js).
  self.ProstaPageCommon = {
    $, state, encoder, t, save, load, later, blobUrl, releaseUrls, textOf, sourceText, escapeHtml, showResults, showSketch,
    runner: null,
  };
})();
