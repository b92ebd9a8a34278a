// What the page's parts share: the state, the words, the marks of work in
// hand and of results out of date, and the files offered for download.
/* exported ProstaPageCommon */
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);

  // What the user typed and chose; storage.js keeps it.
  function emptyState() {
    return {
      language: null,
      mode: 'line',
      line: { decimals: '2', crs: '' },
      rows: [{ nr: '1', d: '', h: '' }],
      options: { decimals: '2' },
      keepFiles: false,
      survey: null, // { name, bytes } of a chosen file
      points: null,
      surveyText: '',
      pointsText: '',
      extra: [], // files that other options name (--job FILE, say)
      notKept: [], // names of files chosen before a reload that were not kept
    };
  }
  const state = emptyState();
  const encoder = new TextEncoder();

  function t(key) { return ProstaTexts[state.language][key]; }

  // --- work in hand ------------------------------------------------------------

  // The page is marked data-pending while a computation waits for its moment
  // or runs, so that a test waits for the computation itself, never for a time.
  const pending = new Set();
  function busy(key, on) {
    if (on) pending.add(key);
    else pending.delete(key);
    if (pending.size) document.documentElement.dataset.pending = 'true';
    else delete document.documentElement.dataset.pending;
  }
  // Typing computes a moment after the last key.
  const timers = {};
  function later(key, action, delay) {
    clearTimeout(timers[key]);
    busy(key + ':wait', true);
    timers[key] = setTimeout(() => {
      busy(key + ':wait', false);
      action();
    }, delay === undefined ? 150 : delay);
  }

  // An output that no longer answers what is on screen: its results dimmed
  // and said to be out of date, its downloads and prints taken away, until
  // the next computation replaces them.
  function markStale(output) {
    if (!output.querySelector('[data-result]')) return;
    output.dataset.stale = 'true';
    for (const link of output.querySelectorAll('.downloads a')) {
      link.removeAttribute('href');
      link.setAttribute('aria-disabled', 'true');
    }
    for (const button of output.querySelectorAll('.actions button')) button.disabled = true;
  }
  function markFresh(output) {
    delete output.dataset.stale;
    for (const button of output.querySelectorAll('.actions button')) button.disabled = false;
  }

  // --- files for download -----------------------------------------------------

  // The addresses of each group's files, let go when the group is shown
  // again, each with the file behind it.
  const urls = {};
  const blobs = new Map();
  function blobUrl(group, bytes, type) {
    const blob = new Blob([bytes], { type });
    const url = URL.createObjectURL(blob);
    (urls[group] = urls[group] || []).push(url);
    blobs.set(url, blob);
    return url;
  }
  function releaseUrls(group) {
    for (const url of urls[group] || []) {
      blobs.delete(url);
      URL.revokeObjectURL(url);
    }
    urls[group] = [];
  }
  // The file a link of the page gives, for the tests: a browser starts only
  // so many downloads a second, and the page's policy allows it no fetch.
  function blobOf(url) { return blobs.get(url) || null; }

  // A download link, its size beside its name.
  function downloadLink(group, name, bytes) {
    const link = document.createElement('a');
    link.href = blobUrl(group, bytes, 'application/octet-stream');
    link.download = name;
    link.textContent = t('download') + name + ' (' + bytes.length + t('fileBytes') + ')';
    return link;
  }

  // --- texts ------------------------------------------------------------------

  const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
  function escapeHtml(text) {
    return String(text).replace(/[&<>"]/g, (c) => ESCAPES[c]);
  }
  // A number the program wrote with a decimal point, in the mark the results use.
  function withMark(text, mark) {
    return text === null || text === undefined ? '' : mark === ',' ? String(text).replace('.', ',') : String(text);
  }
  // A spreadsheet's own file chosen instead of its CSV: by the name, or by
  // the bytes (a zip, as .ods and .xlsx are, or the OLE file of .xls).
  function spreadsheetKind(name, bytes) {
    const suffix = /\.([a-z0-9]+)$/i.exec(name);
    const known = { ods: 'ODS', xlsx: 'XLSX', xlsm: 'XLSM', xls: 'XLS', numbers: 'Numbers', odt: 'ODT', docx: 'DOCX' };
    if (suffix && known[suffix[1].toLowerCase()]) return known[suffix[1].toLowerCase()];
    if (bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 3 && bytes[3] === 4) return 'zip';
    const ole = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];
    if (bytes.length >= 8 && ole.every((byte, i) => bytes[i] === byte)) return 'OLE';
    return null;
  }
  // The options of the coordinate systems, in both modes.
  function fillSystems(select, chosen) {
    const systems = [['', t('crsNone')], ['2000/5', 'PL-2000 strefa 5 (EPSG:2176)'], ['2000/6', 'PL-2000 strefa 6 (EPSG:2177)'],
      ['2000/7', 'PL-2000 strefa 7 (EPSG:2178)'], ['2000/8', 'PL-2000 strefa 8 (EPSG:2179)'], ['1992', 'PL-1992 (EPSG:2180)']];
    select.textContent = '';
    for (const [value, label] of systems) {
      const option = document.createElement('option');
      option.value = value;
      option.textContent = state.language === 'en' ? label.replace('strefa', 'zone') : label;
      select.appendChild(option);
    }
    select.value = chosen || '';
  }

  // The point list the program wrote, for ProstaVirtualTable: its header,
  // its cells as the file has them (quotes honoured), X and Y (or d and h)
  // to the right.
  function pointTable(points, label) {
    return {
      label, head: points.header, rows: points.rows - 1, columns: Math.max(points.columns, points.header.length),
      cell: (row, column) => ProstaCsv.cell(points, row + 1, column),
      widths: points.widths,
      numeric: points.header.map((name, column) => column === 1 || column === 2),
    };
  }

  // storage and engine: set by page.js once they are there.
  self.ProstaPageCommon = {
    $, state, emptyState, encoder, t, busy, later, markStale, markFresh, blobUrl, releaseUrls, blobOf, downloadLink,
    escapeHtml, withMark, spreadsheetKind, fillSystems, pointTable,
    storage: null, engine: null, storageAvailable: true,
  };
})();
