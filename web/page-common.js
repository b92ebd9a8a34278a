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
  // The addresses of each mode's files, let go when the mode computes again,
  // each with the file behind it.
  const urls = { line: [], files: [] };
  const blobs = new Map();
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
    const blob = new Blob([bytes], { type });
    const url = URL.createObjectURL(blob);
    urls[mode].push(url);
    blobs.set(url, blob);
    return url;
  }
  function releaseUrls(mode) {
    while (urls[mode].length) {
      const url = urls[mode].pop();
      blobs.delete(url);
      URL.revokeObjectURL(url);
    }
  }
  // The file a link of the page gives, for the tests: a browser starts only
  // so many downloads a second, and the page's policy allows it no fetch.
  function blobOf(url) { return blobs.get(url) || null; }
  const decoder = new TextDecoder('utf-8');
  function textOf(bytes) { return bytes ? decoder.decode(bytes) : ''; }
  // The inputs as prosta-batch decodes them: UTF-8, else Windows-1250.
  function sourceText(bytes) {
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (error) {
      return new TextDecoder('windows-1250').decode(bytes);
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
    const lines = textOf(bytes).split(/\r?\n/).filter((line) => line !== '');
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

  // Typing computes a moment after the last key, and keeps what was typed;
  // until then the page is marked data-pending, so that a test waits for the
  // computation itself rather than for a time.
  let pending = 0;
  function later(action) {
    clearTimeout(pending);
    document.documentElement.dataset.pending = 'true';
    pending = setTimeout(() => {
      try {
        action();
        save();
      } finally {
        delete document.documentElement.dataset.pending;
      }
    }, 120);
  }

  // runner: the module's, once it is ready (runner.js).
  self.ProstaPageCommon = {
    $, state, encoder, t, save, load, later, blobUrl, releaseUrls, blobOf, textOf, sourceText, escapeHtml, showResults, showSketch,
    runner: null,
  };
})();
