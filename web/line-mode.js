// The one-line form, for the field: A and B, L, the tolerance and the points'
// d and h, computed as a survey table of one line (line-table.js) by the
// program; a cell it refuses is marked in its field with its reason.
/* exported ProstaLineMode */
(function () {
  'use strict';

  const common = ProstaPageCommon;
  const { $, state, t, save, later, releaseUrls, textOf, showResults, showSketch } = common;
  const LINE_FIELDS = ['A', 'XA', 'YA', 'B', 'XB', 'YB', 'L', 'a', 'b'];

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
  }
  function nextNumber() {
    const last = state.rows.length ? state.rows[state.rows.length - 1].nr : '0';
    return /^\d+$/.test(last) ? String(Number(last) + 1) : '';
  }

  function computeLine() {
    const runner = common.runner;
    if (!runner) return null;
    readLineForm();
    for (const element of document.querySelectorAll('#line [aria-invalid]')) element.removeAttribute('aria-invalid');
    const errors = $('line-errors');
    errors.textContent = '';
    const check = $('l-check');
    check.textContent = '';
    check.classList.remove('flagged');
    releaseUrls('line');
    // Rows left wholly empty are no points yet; the others keep their places.
    const used = [];
    state.rows.forEach((row, index) => { if ((row.nr || '') + (row.d || '') + (row.h || '') !== '') used.push(index); });
    const line = state.line;
    if (['XA', 'YA', 'XB', 'YB', 'L'].some((field) => !String(line[field] || '').trim()) || used.length === 0) {
      $('l-results').textContent = '';
      showSketch('line', $('l-sketch'), null);
      check.textContent = t('fillLine');
      return null;
    }
    const stem = state.language === 'pl' ? 'prosta' : 'line';
    const names = { points: stem + t('outPoints'), form: stem + t('outForm'), sketch: stem + t('outSketch') };
    const table = ProstaLineTable.build(line, used.map((index) => state.rows[index]), {
      outputs: ['--write-flagged', '-o', names.points, '-r', names.form, '--sketch', names.sketch],
    });
    const result = runner.run(table.args, { [table.name]: table.text }, state.language);
    const unplaced = [];
    for (const message of result.stderr.split('\n').filter((text) => text !== '')) {
      const place = ProstaLineTable.placeMessage(message);
      if (!place) {
        unplaced.push(message);
        continue;
      }
      const id = place.row === null ? 'l-' + place.column : 'l-' + place.column + '-' + used[place.row];
      const field = $(id);
      if (!field || field.getAttribute('aria-invalid') === 'true') continue;
      field.setAttribute('aria-invalid', 'true');
      field.setAttribute('aria-describedby', 'line-errors');
      const item = document.createElement('a');
      item.href = '#' + id;
      item.textContent = t('fieldNames')[place.column] + (place.row === null ? '' : ' (' + t('line') + (used[place.row] + 1) + ')') + ': ' + place.reason;
      item.addEventListener('click', (event) => { event.preventDefault(); field.focus(); });
      errors.appendChild(item);
      errors.appendChild(document.createElement('br'));
    }
    const form = textOf(result.files[names.form]);
    const lengthLines = form.split('\n').filter((text) => /^d_AB = /.test(text));
    // The summary line repeats what the field marks and the check say.
    const shown = unplaced.filter((text) => !/^prosta-batch: [^:]*: \d/.test(text));
    check.textContent = lengthLines.concat(shown).join('\n');
    check.classList.toggle('flagged', shown.some((text) => text.startsWith(table.name + ':')));
    // No point computed: no table and no drawing, only the marks and the reasons.
    const computed = textOf(result.files[names.points]).split('\n').filter((text) => text !== '').length > 1;
    showResults($('l-results'), computed ? result.files[names.points] : null);
    showSketch('line', $('l-sketch'), computed ? result.files[names.sketch] : null);
    return result;
  }


  function fillLine() {
    for (const field of LINE_FIELDS) $('l-' + field).value = state.line[field] || '';
    renderRows();
  }

  function wireLine() {
    for (const field of LINE_FIELDS) $('l-' + field).addEventListener('input', () => later(computeLine));
    const rows = $('l-rows');
    rows.addEventListener('input', (event) => {
      const input = event.target;
      if (!input.dataset.column) return;
      state.rows[Number(input.dataset.row)][input.dataset.column] = input.value;
      later(computeLine);
    });
    rows.addEventListener('click', (event) => {
      const index = event.target.dataset.remove;
      if (index === undefined) return;
      state.rows.splice(Number(index), 1);
      if (state.rows.length === 0) state.rows.push({ nr: '1', d: '', h: '' });
      renderRows();
      const focus = $('l-nr-' + Math.min(Number(index), state.rows.length - 1));
      if (focus) focus.focus();
      later(computeLine);
    });
    // Enter goes to the same field of the next point, a new one after the last.
    rows.addEventListener('keydown', (event) => {
      const input = event.target;
      if (event.key !== 'Enter' || !input.dataset.column) return;
      event.preventDefault();
      const next = Number(input.dataset.row) + 1;
      if (next === state.rows.length) {
        state.rows.push({ nr: nextNumber(), d: '', h: '' });
        renderRows();
      }
      $('l-' + input.dataset.column + '-' + next).focus();
    });
    $('l-add').addEventListener('click', () => {
      state.rows.push({ nr: nextNumber(), d: '', h: '' });
      renderRows();
      $('l-d-' + (state.rows.length - 1)).focus();
      save();
    });
  }

  self.ProstaLineMode = { render: renderRows, read: readLineForm, compute: computeLine, fill: fillLine, wire: wireLine };
})();
