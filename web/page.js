// The page: the one-line form for the field and the files for the office,
// both computed by prosta-batch's own run in the module (runner.js); this
// script only builds the argument list and the files, and shows what comes
// back. Nothing here leaves the page: no request is ever made.
(function () {
  'use strict';

  const TEXTS = {
    pl: {
      modes: 'Tryb', modeLine: 'Jedna prosta', modeFiles: 'Pliki', example: 'Przykład', loading: 'Ładowanie…',
      lineTitle: 'Punkty na jednej prostej',
      lineHint: 'X na północ, Y na wschód, w metrach; przecinek albo kropka dziesiętna. h dodatnie na prawo od A→B.',
      pointA: 'Punkt A', pointB: 'Punkt B', measured: 'Pomiar', lengthL: 'L, długość AB',
      toleranceA: 'odchyłka a [m]', toleranceB: '+ b·L', rowsCaption: 'Punkty posiłkowe: d od A, h w bok',
      remove: 'Usuń', removeRow: 'Usuń punkt w wierszu ', addRow: 'Dodaj punkt', sketchCaption: 'Szkic (prosta-batch --sketch)',
      filesTitle: 'Pliki pomiaru', surveyTitle: 'Tabela pomiaru (CSV)', chooseSurvey: 'Wybierz plik albo upuść go tutaj',
      forget: 'Usuń plik', pasteSurvey: 'albo wklej z arkusza', pointsTitle: 'Wykaz współrzędnych (nr X Y)',
      choosePoints: 'Wybierz plik albo upuść go tutaj', pastePoints: 'albo wklej', options: 'Opcje',
      decimals: 'miejsca po przecinku', crs: 'układ współrzędnych', crsNone: 'bez układu', scale: 'skala k',
      inverse: 'odwrotnie: d i h z X, Y', comma: 'przecinek dziesiętny w wynikach',
      writeFlagged: 'zapisz też punkty prostych ponad odchyłką', pointsEn: 'wykaz w kolejności GIS (najpierw Y)',
      moreOptions: 'inne opcje prosta-batch', compute: 'Oblicz', messages: 'Komunikaty', results: 'Wyniki',
      inputTable: 'Tabela pomiaru', footer: 'Działa bez sieci: wszystko liczy się w tej stronie, tą samą arytmetyką co prosta-batch.',
      noSurvey: 'Najpierw wybierz albo wklej tabelę pomiaru.', status: 'kod wyjścia ', noMessages: 'brak',
      pasted: 'wklejone.csv', pastedPoints: 'wykaz.txt', fileBytes: ' B', line: 'wiersz ',
      outPoints: '-punkty.csv', outForm: '-formularz.txt', outSketch: '-szkic.svg', outCsvt: '-punkty.csvt',
      outPrj: '-punkty.prj', download: 'Pobierz ', moreLines: 'pokazano pierwsze wiersze: ', failed: 'Błąd strony: ',
      fieldNames: { A: 'nr A', B: 'nr B', XA: 'X A', YA: 'Y A', XB: 'X B', YB: 'Y B', L: 'L', nr: 'nr', d: 'd', h: 'h' },
      fillLine: 'Wpisz X i Y punktów A i B, L i d pierwszego punktu.',
    },
    en: {
      modes: 'Mode', modeLine: 'One line', modeFiles: 'Files', example: 'Example', loading: 'Loading…',
      lineTitle: 'Points on one line',
      lineHint: 'X north, Y east, in metres; a decimal comma or point. h is positive to the right of A→B.',
      pointA: 'Point A', pointB: 'Point B', measured: 'Measured', lengthL: 'L, length of AB',
      toleranceA: 'tolerance a [m]', toleranceB: '+ b·L', rowsCaption: 'Auxiliary points: d from A, h aside',
      remove: 'Remove', removeRow: 'Remove the point in row ', addRow: 'Add a point', sketchCaption: 'Sketch (prosta-batch --sketch)',
      filesTitle: 'Survey files', surveyTitle: 'Survey table (CSV)', chooseSurvey: 'Choose a file or drop it here',
      forget: 'Forget the file', pasteSurvey: 'or paste from a spreadsheet', pointsTitle: 'Coordinate list (nr X Y)',
      choosePoints: 'Choose a file or drop it here', pastePoints: 'or paste', options: 'Options',
      decimals: 'decimals', crs: 'coordinate system', crsNone: 'none', scale: 'scale factor k',
      inverse: 'inverse: d and h from X, Y', comma: 'decimal comma in the results',
      writeFlagged: 'write the points of flagged lines too', pointsEn: 'list in GIS order (easting first)',
      moreOptions: 'other prosta-batch options', compute: 'Compute', messages: 'Messages', results: 'Results',
      inputTable: 'Survey table', footer: 'Works offline: everything is computed in this page, by the same arithmetic as prosta-batch.',
      noSurvey: 'Choose or paste a survey table first.', status: 'exit status ', noMessages: 'none',
      pasted: 'pasted.csv', pastedPoints: 'points.txt', fileBytes: ' B', line: 'line ',
      outPoints: '-points.csv', outForm: '-form.txt', outSketch: '-sketch.svg', outCsvt: '-points.csvt',
      outPrj: '-points.prj', download: 'Download ', moreLines: 'first lines shown: ', failed: 'Page error: ',
      fieldNames: { A: 'nr A', B: 'nr B', XA: 'X of A', YA: 'Y of A', XB: 'X of B', YB: 'Y of B', L: 'L', nr: 'nr', d: 'd', h: 'h' },
      fillLine: 'Enter X and Y of A and B, L and the first point’s d.',
    },
  };
  const STORE = 'prosta.page.1';
  const SOURCE_LINES_SHOWN = 2000;
  const LINE_FIELDS = ['A', 'XA', 'YA', 'B', 'XB', 'YB', 'L', 'a', 'b'];
  const $ = (id) => document.getElementById(id);

  const state = {
    language: null,
    mode: 'line',
    line: {},
    rows: [{ nr: '1', d: '', h: '' }],
    survey: null, // { name, bytes } of a chosen file
    points: null,
    surveyText: '',
    pointsText: '',
    options: {},
  };
  let runner = null;
  let lastArgs = null; // of the last run of the files, for the tests
  // The addresses of each mode's files, let go when the mode computes again.
  const urls = { line: [], files: [] };

  // --- storage ----------------------------------------------------------------

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  }
  function save() {
    const kept = Object.assign({}, state, {
      survey: state.survey && { name: state.survey.name, data: toBase64(state.survey.bytes) },
      points: state.points && { name: state.points.name, data: toBase64(state.points.bytes) },
    });
    try {
      localStorage.setItem(STORE, JSON.stringify(kept));
    } catch (error) {
      // A file too large for the storage: keep the rest without it.
      kept.survey = null;
      kept.points = null;
      try { localStorage.setItem(STORE, JSON.stringify(kept)); } catch (ignored) { /* storage off */ }
    }
  }
  function load() {
    let kept = null;
    try { kept = JSON.parse(localStorage.getItem(STORE) || 'null'); } catch (error) { kept = null; }
    if (!kept) return;
    Object.assign(state, kept);
    for (const key of ['survey', 'points']) {
      state[key] = kept[key] && kept[key].data !== undefined ? { name: kept[key].name, bytes: fromBase64(kept[key].data) } : null;
    }
    if (!Array.isArray(state.rows) || state.rows.length === 0) state.rows = [{ nr: '1', d: '', h: '' }];
  }

  // --- language ---------------------------------------------------------------

  function t(key) { return TEXTS[state.language][key]; }
  function browserLanguage() {
    const first = (navigator.languages && navigator.languages[0]) || navigator.language || 'pl';
    return /^en\b/i.test(first) ? 'en' : 'pl';
  }
  function applyLanguage() {
    document.documentElement.lang = state.language;
    for (const element of document.querySelectorAll('[data-t]')) element.textContent = t(element.dataset.t);
    for (const element of document.querySelectorAll('[data-t-aria]')) element.setAttribute('aria-label', t(element.dataset.tAria));
    const other = state.language === 'pl' ? 'en' : 'pl';
    $('language').textContent = other === 'en' ? 'English' : 'Polski';
    $('language').lang = other;
    renderRows();
  }

  // --- modes ------------------------------------------------------------------

  function showMode(mode) {
    state.mode = mode;
    $('mode-line').setAttribute('aria-pressed', String(mode === 'line'));
    $('mode-files').setAttribute('aria-pressed', String(mode === 'files'));
    $('line').hidden = mode !== 'line';
    $('files').hidden = mode !== 'files';
  }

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

  // --- one line ---------------------------------------------------------------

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
    if (!runner) return;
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

  // --- files ------------------------------------------------------------------

  function readOptions() {
    const o = state.options;
    o.a = $('o-a').value; o.b = $('o-b').value; o.decimals = $('o-decimals').value; o.crs = $('o-crs').value;
    o.scale = $('o-scale').value; o.inverse = $('o-inverse').checked; o.comma = $('o-comma').checked;
    o.flagged = $('o-flagged').checked; o.pointsEn = $('o-points-en').checked; o.more = $('o-more').value;
  }
  function writeOptions() {
    const o = state.options;
    $('o-a').value = o.a || ''; $('o-b').value = o.b || ''; $('o-decimals').value = o.decimals || '2';
    $('o-crs').value = o.crs || ''; $('o-scale').value = o.scale || ''; $('o-inverse').checked = !!o.inverse;
    $('o-comma').checked = !!o.comma; $('o-flagged').checked = !!o.flagged; $('o-points-en').checked = !!o.pointsEn;
    $('o-more').value = o.more || '';
  }
  // Words of the extra options, with "..." or '...' keeping blanks.
  function splitWords(text) {
    const words = [];
    const pattern = /"([^"]*)"|'([^']*)'|(\S+)/g;
    let found;
    while ((found = pattern.exec(text))) words.push(found[1] !== undefined ? found[1] : found[2] !== undefined ? found[2] : found[3]);
    return words;
  }
  const encoder = new TextEncoder();
  function surveyInput() {
    if (state.survey) return state.survey;
    if (state.surveyText.trim() === '') return null;
    return { name: t('pasted'), bytes: encoder.encode(state.surveyText) };
  }
  function pointsInput() {
    if (state.points) return state.points;
    if (state.pointsText.trim() === '') return null;
    return { name: t('pastedPoints'), bytes: encoder.encode(state.pointsText) };
  }
  // The argument list and the files of a run, as the command line would have them.
  function filesRun() {
    readOptions();
    const survey = surveyInput();
    if (!survey) return null;
    const points = pointsInput();
    const o = state.options;
    const args = [];
    const files = { [survey.name]: survey.bytes };
    if (points) {
      args.push('-p', points.name);
      files[points.name] = points.bytes;
    }
    if (o.a.trim() !== '') args.push('--tolerance=' + o.a.trim() + (o.b.trim() !== '' ? ':' + o.b.trim() : ''));
    if (o.decimals !== '2') args.push('--decimals=' + o.decimals);
    if (o.inverse) args.push('--inverse');
    if (o.comma) args.push('--decimal-comma');
    if (o.flagged) args.push('--write-flagged');
    if (o.pointsEn) args.push('--points-en');
    if (o.crs) args.push('--crs=' + o.crs);
    if (o.scale.trim() !== '') args.push('--scale=' + o.scale.trim());
    args.push(...splitWords(o.more));
    const stem = survey.name.replace(/\.[^.]*$/, '') || 'prosta';
    const outputs = {
      '-o': stem + t('outPoints'), '-r': stem + t('outForm'), '--sketch': stem + t('outSketch'),
      '--geojson': stem + '.geojson', '--dxf': stem + '.dxf', '--csvt': stem + t('outCsvt'), '--prj': stem + t('outPrj'),
    };
    for (const [option, name] of Object.entries(outputs)) args.push(option, name);
    args.push(survey.name);
    return { args, files, survey, outputs };
  }

  function showSource(survey) {
    const table = $('f-source');
    table.textContent = '';
    const lines = sourceText(survey.bytes).split(/\r\n|\n|\r/);
    if (lines.length && lines[lines.length - 1] === '') lines.pop();
    table.innerHTML = lines.slice(0, SOURCE_LINES_SHOWN).map((text, index) =>
      '<tr id="src-' + (index + 1) + '" tabindex="-1"><th scope="row">' + (index + 1) + '</th><td>' + escapeHtml(text) + '</td></tr>').join('');
    if (lines.length > SOURCE_LINES_SHOWN) table.createCaption().textContent = t('moreLines') + SOURCE_LINES_SHOWN;
  }

  function runFiles() {
    if (!runner) return null;
    const job = filesRun();
    const status = $('f-status');
    const list = $('f-messages');
    list.textContent = '';
    $('f-downloads').textContent = '';
    releaseUrls('files');
    if (!job) {
      status.textContent = t('noSurvey');
      $('f-results').textContent = '';
      $('f-source').textContent = '';
      showSketch('files', $('f-sketch'), null);
      return null;
    }
    showSource(job.survey);
    const result = runner.run(job.args, job.files, state.language);
    lastArgs = job.args;
    status.textContent = t('status') + result.status;
    const escaped = job.survey.name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    const place = new RegExp('^' + escaped + ':(\\d+): (.*)$');
    const messages = result.stderr.split('\n').filter((text) => text !== '');
    for (const message of messages) {
      const item = document.createElement('li');
      const found = place.exec(message);
      if (found) {
        const row = $('src-' + found[1]);
        // A column named is a rejected row; a line named, one beyond the limit.
        const kind = /^(column|kolumna) /.test(found[2]) ? 'rejected' : /^(line|prosta) /.test(found[2]) ? 'flagged' : '';
        if (kind) item.classList.add(kind);
        if (row && kind) row.classList.add(kind);
        const link = document.createElement('a');
        link.href = '#src-' + found[1];
        link.textContent = job.survey.name + ':' + found[1] + ':';
        link.addEventListener('click', (event) => {
          event.preventDefault();
          if (!row) return;
          for (const marked of document.querySelectorAll('#f-source tr.target')) marked.classList.remove('target');
          row.classList.add('target');
          row.scrollIntoView({ block: 'center' });
          row.focus();
        });
        item.appendChild(link);
        item.appendChild(document.createTextNode(' ' + found[2]));
      } else {
        item.textContent = message;
      }
      list.appendChild(item);
    }
    if (!messages.length) {
      const item = document.createElement('li');
      item.textContent = t('noMessages');
      list.appendChild(item);
    }
    const downloads = $('f-downloads');
    for (const [name, bytes] of Object.entries(result.files)) {
      if (name === '-') continue;
      const link = document.createElement('a');
      link.href = blobUrl('files', bytes, 'application/octet-stream');
      link.download = name;
      link.textContent = t('download') + name + ' (' + bytes.length + t('fileBytes') + ')';
      downloads.appendChild(link);
    }
    showResults($('f-results'), result.files[job.outputs['-o']] || result.stdoutBytes);
    showSketch('files', $('f-sketch'), result.files[job.outputs['--sketch']]);
    return result;
  }

  function showChosen() {
    for (const key of ['survey', 'points']) {
      const chosen = $('f-' + key + '-chosen');
      chosen.hidden = !state[key];
      chosen.querySelector('span').textContent = state[key] ? state[key].name + ' (' + state[key].bytes.length + t('fileBytes') + ')' : '';
      $('t-' + key).value = state[key + 'Text'] || '';
    }
  }
  function choose(key, file) {
    if (!file) return;
    file.arrayBuffer().then((buffer) => {
      state[key] = { name: file.name, bytes: new Uint8Array(buffer) };
      state[key + 'Text'] = '';
      showChosen();
      save();
      runFiles();
    });
  }

  // --- the example and the start ----------------------------------------------

  function loadExample() {
    state.line = Object.assign({}, ProstaExample.line);
    state.rows = ProstaExample.rows.map((row) => Object.assign({}, row));
    state.survey = { name: ProstaExample.survey.name, bytes: encoder.encode(ProstaExample.survey.text) };
    state.points = { name: ProstaExample.points.name, bytes: encoder.encode(ProstaExample.points.text) };
    state.surveyText = '';
    state.pointsText = '';
    state.options = { a: ProstaExample.tolerance, decimals: '2' };
    fillForms();
    computeLine();
    runFiles();
    save();
  }
  function fillForms() {
    for (const field of LINE_FIELDS) $('l-' + field).value = state.line[field] || '';
    renderRows();
    writeOptions();
    showChosen();
  }

  let pending = 0;
  function later(action) {
    clearTimeout(pending);
    pending = setTimeout(() => { action(); save(); }, 120);
  }

  function wire() {
    $('mode-line').addEventListener('click', () => { showMode('line'); save(); });
    $('mode-files').addEventListener('click', () => { showMode('files'); save(); });
    $('language').addEventListener('click', () => {
      readLineForm();
      state.language = state.language === 'pl' ? 'en' : 'pl';
      applyLanguage();
      computeLine();
      if (surveyInput()) runFiles();
      save();
    });
    $('example').addEventListener('click', () => { loadExample(); });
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

    for (const key of ['survey', 'points']) {
      $('f-' + key).addEventListener('change', (event) => choose(key, event.target.files[0]));
      $('t-' + key).addEventListener('input', (event) => {
        state[key + 'Text'] = event.target.value;
        state[key] = null;
        showChosen();
        later(() => {});
      });
      $('f-' + key + '-chosen').querySelector('button').addEventListener('click', () => {
        state[key] = null;
        $('f-' + key).value = '';
        showChosen();
        save();
        $('f-' + key).focus();
      });
      const drop = $('f-' + key).closest('.drop');
      drop.addEventListener('dragover', (event) => { event.preventDefault(); drop.classList.add('over'); });
      drop.addEventListener('dragleave', () => drop.classList.remove('over'));
      drop.addEventListener('drop', (event) => {
        event.preventDefault();
        drop.classList.remove('over');
        choose(key, event.dataTransfer.files[0]);
      });
    }
    for (const element of document.querySelectorAll('#files .options input, #files .options select')) {
      element.addEventListener('change', () => { readOptions(); save(); });
    }
    $('f-run').addEventListener('click', () => { runFiles(); save(); });
    window.addEventListener('hashchange', () => { if (location.hash === '#example') { loadExample(); showMode('files'); } });
  }

  function start() {
    load();
    if (!state.language) state.language = browserLanguage();
    applyLanguage();
    fillForms();
    showMode(state.mode === 'files' ? 'files' : 'line');
    wire();
    ProstaRunner.create(createProstaModule).then((ready) => {
      runner = ready;
      $('loading').textContent = '';
      if (location.hash === '#example') {
        loadExample();
        showMode('files');
      } else {
        computeLine();
        if (surveyInput()) runFiles();
      }
      window.prostaPage = { runner, computeLine, runFiles, loadExample, lastArgs: () => lastArgs, readyAt: performance.now() };
      document.documentElement.dataset.ready = 'true';
    }).catch((error) => {
      $('loading').textContent = t('failed') + error;
    });
  }

  start();
})();
