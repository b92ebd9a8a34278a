// What a run of the files mode shows: the exit status, the messages (each
// place leading to its row of the survey), every line's check, the results,
// the survey table with its rejected and flagged rows marked, the sketch and
// the files to download. The long tables paint only what is in sight.
/* exported ProstaFilesView */
(function () {
  'use strict';

  const common = ProstaPageCommon;
  const { $, t, releaseUrls, downloadLink, blobUrl, markFresh } = common;
  // A sketch larger than this is offered, not shown: the browser would
  // draw it on the page's thread.
  const SKETCH_SHOWN_BYTES = 2 * 1024 * 1024;

  let checks = null;
  let results = null;
  let source = null;
  let sourceData = null; // { text, lineStart, rejected: Set, flagged: Set }
  let target = 0; // the survey's line a link led to

  function create() {
    checks = ProstaVirtualTable.create($('f-checks'));
    results = ProstaVirtualTable.create($('f-results'));
    source = ProstaVirtualTable.create($('f-source'));
    // A place in a message or a check leads to its row of the survey.
    $('f-output').addEventListener('click', (event) => {
      const link = event.target.closest('a[href^="#src-"]');
      if (!link) return;
      event.preventDefault();
      reveal(Number(link.getAttribute('href').slice(5)));
    });
  }

  function reveal(line) {
    if (!sourceData) return;
    target = line;
    const row = source.reveal(line - 1);
    if (!row) return;
    for (const marked of $('f-source').querySelectorAll('tr.target')) marked.classList.remove('target');
    row.classList.add('target');
    row.focus({ preventScroll: true });
  }

  function clear(statusText) {
    releaseUrls('files');
    releaseUrls('sketch');
    $('f-status').textContent = statusText || '';
    $('f-progress').textContent = '';
    $('f-messages').textContent = '';
    $('f-downloads').textContent = '';
    $('f-rule').textContent = '';
    $('f-actions').hidden = true;
    checks.clear();
    results.clear();
    source.clear();
    sourceData = null;
    showSketch(null, null);
    markFresh($('f-output'));
  }

  function showMessages(result, survey) {
    const list = $('f-messages');
    list.textContent = '';
    list.dataset.result = 'true';
    for (const message of result.messages) {
      const item = document.createElement('li');
      if (message.kind === 'rejected' || message.kind === 'flagged') item.classList.add(message.kind);
      if (message.file === survey && message.line > 0) {
        const link = document.createElement('a');
        link.href = '#src-' + message.line;
        link.textContent = message.file + ':' + message.line + ':';
        item.append(link, document.createTextNode(' ' + message.text.slice(link.textContent.length + 1)));
      } else {
        item.textContent = message.text;
      }
      list.appendChild(item);
    }
    if (!result.messages.length) {
      const item = document.createElement('li');
      item.textContent = t('noMessages');
      list.appendChild(item);
    }
    if (result.messageTotal > result.messages.length) {
      const item = document.createElement('li');
      item.className = 'more';
      item.append(t('moreMessages')(result.messages.length, result.messageTotal) + ': ',
        downloadLink('files', t('messagesFile'), result.stderr));
      list.appendChild(item);
    }
  }

  function showSource(data) {
    if (!data) {
      source.clear();
      sourceData = null;
      return;
    }
    sourceData = { text: data.text, lineStart: data.lineStart, rejected: new Set(data.rejected), flagged: new Set(data.flagged) };
    const lines = data.lineStart.length;
    let widest = 0;
    for (let n = 1; n <= lines; ++n) {
      const end = n < lines ? data.lineStart[n] : data.text.length;
      widest = Math.max(widest, end - data.lineStart[n - 1]);
    }
    source.show({
      label: t('sourceLabel'), head: ['', ''], rows: lines, columns: 2, rowHeader: true,
      widths: [String(lines).length, Math.min(widest, 400)],
      numeric: [true, false],
      cell: (row, column) => (column === 0 ? String(row + 1) : ProstaResults.sourceLine(sourceData, row + 1)),
      rowId: (row) => 'src-' + (row + 1),
      rowClass: (row) => {
        const n = row + 1;
        const kind = sourceData.flagged.has(n) ? 'flagged' : sourceData.rejected.has(n) ? 'rejected' : '';
        return n === target ? (kind + ' target').trim() : kind;
      },
    });
  }

  // The sketch, from the run that draws it after the rest: shown where it is
  // small enough, offered always.
  function showSketch(name, bytes) {
    const figure = $('f-sketch');
    const image = figure.querySelector('img');
    const note = figure.querySelector('.sketch-note');
    figure.hidden = !bytes;
    image.hidden = true;
    image.removeAttribute('src');
    note.textContent = '';
    if (!bytes) return;
    releaseUrls('sketch');
    const url = blobUrl('sketch', bytes, 'image/svg+xml');
    figure.querySelector('.open').href = url;
    if (bytes.length <= SKETCH_SHOWN_BYTES) {
      image.src = url;
      image.hidden = false;
    } else {
      note.textContent = t('sketchLarge')(bytes.length);
    }
    $('f-downloads').appendChild(downloadLink('files', name, bytes));
  }

  // result: the worker's answer; job: what was run (files-mode.js).
  function show(result, job) {
    releaseUrls('files');
    $('f-status').textContent = t('status') + result.status;
    showMessages(result, job.survey.name);
    const downloads = $('f-downloads');
    downloads.textContent = '';
    downloads.dataset.result = 'true';
    for (const name of Object.keys(result.files).sort()) {
      if (name !== '-') downloads.appendChild(downloadLink('files', name, result.files[name]));
    }
    const points = result.points;
    const mark = (points && points.mark) || (job.args.includes('--decimal-comma') ? ',' : '.');
    $('f-rule').textContent = result.lines.length ? ProstaChecks.ruleText(job.rule) : '';
    if (result.lines.length) checks.show(ProstaChecks.tableOf(result.lines, job.rule, mark, job.survey.name));
    else checks.clear();
    if (points && points.rows > 0) results.show(common.pointTable(points, t('resultsLabel')));
    else results.clear();
    target = 0;
    showSource(result.source);
    $('f-actions').hidden = result.status === 2;
    markFresh($('f-output'));
  }

  self.ProstaFilesView = { create, clear, show, showSketch, reveal };
})();
