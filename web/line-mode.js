// The one-line form, for the field: A and B, L, the tolerance and the points'
// d and h, computed as a survey table of one line (line-table.js) by the
// program in a worker, a moment after each change; until then the results
// on screen are marked out of date. A cell the program refuses is marked in
// its field with its reason.
/* exported ProstaLineMode */
(function () {
  'use strict';

  const common = ProstaPageCommon;
  const { $, state, t, busy, later, markStale, markFresh, releaseUrls, downloadLink, blobUrl, encoder } = common;
  const LINE_FIELDS = ['A', 'XA', 'YA', 'B', 'XB', 'YB', 'L', 'a', 'b'];
  let lane = null;
  let table = null;
  let generation = 0;
  let lastArgs = null; // of the last run, for the tests
  let form = null; // the last run's HTML form, to print

  function renderRows() {
    const body = $('l-rows').tBodies[0];
    body.textContent = '';
    state.rows.forEach((values, index) => {
      const row = body.insertRow();
      for (const column of ['nr', 'd', 'h']) {
        const input = document.createElement('input');
        input.autocomplete = 'off';
        input.id = 'l-' + column + '-' + index;
        input.dataset.row = String(index);
        input.dataset.column = column;
        if (column !== 'nr') input.inputMode = 'decimal';
        input.setAttribute('aria-label', t('fieldNames')[column] + ', ' + t('line') + (index + 1));
        input.value = values[column] || '';
        row.insertCell().appendChild(input);
      }
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = '×';
      remove.dataset.remove = String(index);
      remove.setAttribute('aria-label', t('removeRow') + (index + 1));
      row.insertCell().appendChild(remove);
    });
  }
  function readLineForm() {
    for (const field of LINE_FIELDS) state.line[field] = $('l-' + field).value;
    state.line.decimals = $('l-decimals').value;
    state.line.crs = $('l-crs').value;
  }
  function addRow() {
    const last = state.rows.length ? state.rows[state.rows.length - 1].nr : '0';
    state.rows.push({ nr: ProstaLineTable.nextNumber(last), d: '', h: '' });
    renderRows();
  }

  // A change: what is on screen is out of date until the computation after it.
  function changed() {
    markStale($('l-output'));
    common.storage.save(state, false);
    later('line', compute);
  }

  function clearMarks() {
    for (const element of document.querySelectorAll('#line [aria-invalid]')) {
      element.removeAttribute('aria-invalid');
      element.removeAttribute('aria-describedby');
    }
    $('line-errors').textContent = '';
  }
  function markField(id, text) {
    const field = $(id);
    if (!field || field.getAttribute('aria-invalid') === 'true') return;
    field.setAttribute('aria-invalid', 'true');
    field.setAttribute('aria-describedby', 'line-errors');
    const item = document.createElement('a');
    item.href = '#' + id;
    item.textContent = text;
    item.addEventListener('click', (event) => {
      event.preventDefault();
      field.focus();
    });
    $('line-errors').append(item, document.createElement('br'));
  }
  function clearOutput(text) {
    releaseUrls('line');
    $('l-progress').textContent = text || '';
    const check = $('l-check');
    check.textContent = '';
    check.className = 'check';
    delete check.dataset.verdict;
    delete check.dataset.result;
    table.clear();
    $('l-downloads').textContent = '';
    $('l-actions').hidden = true;
    ProstaSheets.show($('l-sketch').querySelector('.sheets'), null);
    $('l-sketch').hidden = true;
    markFresh($('l-output'));
  }

  function names() {
    const stem = t('lineStem');
    return {
      points: stem + t('outPoints'), form: stem + t('outFormHtml'), sketch: stem + t('outSketchHtml'), geojson: stem + '.geojson',
    };
  }

  // Runs the line; resolves once the results are shown (or left, when a
  // newer change came first).
  function compute() {
    if (!lane) return Promise.resolve(null);
    readLineForm();
    const line = state.line;
    // Rows left wholly empty are no points yet; the others keep their places.
    const used = [];
    state.rows.forEach((row, index) => { if ((row.nr || '') + (row.d || '') + (row.h || '') !== '') used.push(index); });
    const token = ++generation;
    if (['XA', 'YA', 'XB', 'YB', 'L'].some((field) => !String(line[field] || '').trim()) || used.length === 0) {
      lane.cancel();
      clearMarks();
      clearOutput(t('fillLine'));
      busy('line', false);
      return Promise.resolve(null);
    }
    const files = names();
    const outputs = ['--write-flagged'];
    if (line.decimals && line.decimals !== '2') outputs.push('--decimals=' + line.decimals);
    if (line.crs) outputs.push('--crs=' + line.crs);
    outputs.push('-o', files.points, '-r', files.form, '--sketch', files.sketch, '--geojson', files.geojson);
    const built = ProstaLineTable.build(line, used.map((index) => state.rows[index]), { outputs });
    busy('line', true);
    $('l-progress').textContent = t('running');
    const language = state.language;
    return lane.run({
      args: built.args, files: { [built.name]: encoder.encode(built.text) }, language,
      read: { points: files.points },
    }).then((result) => (result.status === 2 ? placeUsage(result, line, language) : result))
      .then((result) => {
        if (token !== generation) return null;
        lastArgs = built.args;
        show(result, built, used, files);
        return result;
      }).catch((error) => {
        if (error.cancelled || token !== generation) return null;
        clearOutput(t('failed') + error.message);
        return null;
      }).finally(() => {
        if (token === generation) busy('line', false);
      });
  }

  // A refused tolerance names the whole a:b; which of the two is wrong, the
  // program says when asked of a alone.
  function placeUsage(result, line, language) {
    const usage = result.messages.find((message) => message.kind === 'usage');
    const a = String(line.a || '').trim();
    const b = String(line.b || '').trim();
    if (!usage || usage.option !== '--tolerance' || a === '' || b === '') {
      if (usage && usage.option === '--tolerance') usage.fields = ['a'];
      return Promise.resolve(result);
    }
    return lane.run({ args: ['--tolerance=' + a, '--version'], files: {}, language }).then((alone) => {
      usage.fields = [alone.status === 2 ? 'a' : 'b'];
      return result;
    });
  }

  function show(result, built, used, files) {
    clearMarks();
    releaseUrls('line');
    // b alone could be read as a tolerance of b·L or as a typo: the line is
    // not judged until a is there too, and the field says so.
    if (String(state.line.a || '').trim() === '' && String(state.line.b || '').trim() !== '') {
      markField('l-a', t('fieldNames').a + ': ' + t('toleranceNeedsA'));
    }
    const notes = [];
    for (const message of result.messages) {
      if (message.kind === 'usage') {
        if (message.option === '--tolerance') {
          for (const field of message.fields || ['a']) {
            markField('l-' + field, t('fieldNames')[field] + ': ' + t('toleranceTypo')(state.line[field]));
          }
        } else {
          notes.push(message.reason);
        }
        continue;
      }
      if (message.file === built.name && message.column && ProstaLineTable.HEADER.includes(message.column)) {
        const lineCell = ProstaLineTable.LINE_CELLS.includes(message.column);
        const row = lineCell ? null : built.rowOfLine(message.line);
        const id = lineCell ? 'l-' + message.column : 'l-' + message.column + '-' + used[row];
        markField(id, t('fieldNames')[message.column] + (lineCell ? '' : ' (' + t('line') + (used[row] + 1) + ')') + ': ' + message.reason);
        continue;
      }
      // The line beyond its limit is in the check; the closing count repeats it.
      if (message.kind === 'flagged' || message.kind === 'summary') continue;
      notes.push(message.text);
    }
    const points = result.points;
    const computed = points && points.rows > 1;
    const mark = (points && points.mark) || (/,/.test(state.line.L || '') ? ',' : '.');
    const check = $('l-check');
    check.textContent = '';
    const lineCheck = result.lines[0];
    if (lineCheck) {
      const a = String(state.line.a || '').trim();
      const rule = { judged: a !== '', a, b: String(state.line.b || '').trim() };
      ProstaChecks.showLine(check, lineCheck, rule, mark);
    } else {
      check.className = 'check';
      delete check.dataset.verdict;
    }
    if (notes.length) {
      const list = document.createElement('p');
      list.className = 'notes';
      list.textContent = notes.join('\n');
      check.appendChild(list);
      check.dataset.result = 'true';
    }
    if (computed) table.show(common.pointTable(points, t('lineResultsLabel')));
    else table.clear();
    const downloads = $('l-downloads');
    downloads.textContent = '';
    for (const name of [files.points, files.form, files.sketch]) {
      if (computed && result.files[name]) downloads.appendChild(downloadLink('line', name, result.files[name]));
    }
    const figure = $('l-sketch');
    const sheets = computed ? ProstaSheets.show(figure.querySelector('.sheets'), result.files[files.sketch]) : ProstaSheets.show(figure.querySelector('.sheets'), null);
    figure.hidden = sheets === 0;
    if (sheets) figure.querySelector('.open').href = blobUrl('line', result.files[files.sketch], 'text/html');
    $('l-actions').hidden = !computed;
    form = computed ? result.files[files.form] : null;
    $('l-progress').textContent = '';
    markFresh($('l-output'));
  }

  function fillLine() {
    for (const field of LINE_FIELDS) $('l-' + field).value = state.line[field] || '';
    $('l-decimals').value = state.line.decimals || '2';
    common.fillSystems($('l-crs'), state.line.crs);
    renderRows();
  }

  function wireLine() {
    lane = common.engine.lane();
    lane.warm();
    table = ProstaVirtualTable.create($('l-results'));
    for (const field of LINE_FIELDS) $('l-' + field).addEventListener('input', () => { readLineForm(); changed(); });
    for (const id of ['l-decimals', 'l-crs']) $(id).addEventListener('change', () => { readLineForm(); changed(); });
    const rows = $('l-rows');
    rows.addEventListener('input', (event) => {
      const input = event.target;
      if (!input.dataset.column) return;
      state.rows[Number(input.dataset.row)][input.dataset.column] = input.value;
      changed();
    });
    rows.addEventListener('click', (event) => {
      const index = event.target.dataset.remove;
      if (index === undefined) return;
      state.rows.splice(Number(index), 1);
      if (state.rows.length === 0) state.rows.push({ nr: '1', d: '', h: '' });
      renderRows();
      const focus = $('l-nr-' + Math.min(Number(index), state.rows.length - 1));
      if (focus) focus.focus();
      changed();
    });
    // Enter goes to the same field of the next point, a new one after the last.
    rows.addEventListener('keydown', (event) => {
      const input = event.target;
      if (event.key !== 'Enter' || !input.dataset.column) return;
      event.preventDefault();
      const next = Number(input.dataset.row) + 1;
      if (next === state.rows.length) {
        addRow();
        common.storage.save(state, false);
      }
      $('l-' + input.dataset.column + '-' + next).focus();
    });
    $('l-add').addEventListener('click', () => {
      addRow();
      $('l-d-' + (state.rows.length - 1)).focus();
      common.storage.save(state, false);
    });
    $('l-print').addEventListener('click', () => window.print());
    $('l-print-form').addEventListener('click', () => {
      if (!form) return;
      busy('print', true);
      ProstaSheets.printDocument(form).finally(() => busy('print', false));
    });
    ProstaSheets.wireZoom($('l-sketch'));
  }

  self.ProstaLineMode = {
    render: renderRows, read: readLineForm, compute, fill: fillLine, wire: wireLine, lastArgs: () => lastArgs,
    names,
  };
})();
