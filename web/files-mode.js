// The files, for the office: the survey table and the point list chosen,
// dropped or pasted, the options as controls, and the program's results,
// messages (each leading to its row), drawing and files.
/* exported ProstaFilesMode */
(function () {
  'use strict';

  const common = ProstaPageCommon;
  const { $, state, t, save, later, encoder, blobUrl, releaseUrls, textOf, sourceText, escapeHtml, showResults, showSketch } = common;
  const SOURCE_LINES_SHOWN = 2000;
  let lastArgs = null; // of the last run, for the tests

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
    const files = {};
    for (const extra of state.extra) files[extra.name] = extra.bytes;
    files[survey.name] = survey.bytes;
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
    const runner = common.runner;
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
    const extra = $('f-extra-chosen');
    extra.hidden = state.extra.length === 0;
    extra.querySelector('span').textContent = state.extra.map((file) => file.name + ' (' + file.bytes.length + t('fileBytes') + ')').join(', ');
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


  function fillFiles() {
    writeOptions();
    showChosen();
  }

  function wireFiles() {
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
    $('f-extra').addEventListener('change', (event) => {
      Promise.all([...event.target.files].map((file) => file.arrayBuffer().then((buffer) => ({ name: file.name, bytes: new Uint8Array(buffer) }))))
        .then((chosen) => {
          state.extra = chosen;
          showChosen();
          save();
        });
    });
    $('f-extra-chosen').querySelector('button').addEventListener('click', () => {
      state.extra = [];
      $('f-extra').value = '';
      showChosen();
      save();
      $('f-extra').focus();
    });
    $('f-run').addEventListener('click', () => { runFiles(); save(); });
  }

  self.ProstaFilesMode = {
    run: runFiles, fill: fillFiles, wire: wireFiles, hasSurvey: () => surveyInput() !== null, lastArgs: () => lastArgs,
  };
})();
