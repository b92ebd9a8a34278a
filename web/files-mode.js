// The files, for the office: the survey table and the point list chosen,
// dropped or pasted, the options as controls. Every change computes again a
// moment later, in a worker, and until then the results on screen are
// marked out of date; the sketch is drawn by a second run after the rest,
// since a large job's sketch takes longer than all the other files.
/* exported ProstaFilesMode */
(function () {
  'use strict';

  const common = ProstaPageCommon;
  const { $, state, t, busy, later, encoder, markStale } = common;
  const view = ProstaFilesView;
  let main = null;
  let sketch = null;
  let print = null;
  let generation = 0;
  let lastArgs = null; // of the last run, as one command line would have them, for the tests
  let lastJob = null;

  function readOptions() {
    const o = state.options;
    o.a = $('o-a').value; o.b = $('o-b').value; o.decimals = $('o-decimals').value; o.crs = $('o-crs').value;
    o.scale = $('o-scale').value; o.inverse = $('o-inverse').checked; o.comma = $('o-comma').checked;
    o.flagged = $('o-flagged').checked; o.pointsEn = $('o-points-en').checked; o.more = $('o-more').value;
  }
  function writeOptions() {
    const o = state.options;
    $('o-a').value = o.a || ''; $('o-b').value = o.b || ''; $('o-decimals').value = o.decimals || '2';
    common.fillSystems($('o-crs'), o.crs);
    $('o-scale').value = o.scale || ''; $('o-inverse').checked = !!o.inverse;
    $('o-comma').checked = !!o.comma; $('o-flagged').checked = !!o.flagged; $('o-points-en').checked = !!o.pointsEn;
    $('o-more').value = o.more || '';
    $('keep-files').checked = !!state.keepFiles;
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
    const a = (o.a || '').trim();
    const b = (o.b || '').trim();
    if (a !== '') args.push('--tolerance=' + a + (b !== '' ? ':' + b : ''));
    if (o.decimals && o.decimals !== '2') args.push('--decimals=' + o.decimals);
    if (o.inverse) args.push('--inverse');
    if (o.comma) args.push('--decimal-comma');
    if (o.flagged) args.push('--write-flagged');
    if (o.pointsEn) args.push('--points-en');
    if (o.crs) args.push('--crs=' + o.crs);
    if ((o.scale || '').trim() !== '') args.push('--scale=' + o.scale.trim());
    const more = splitWords(o.more || '');
    args.push(...more);
    const stem = survey.name.replace(/\.[^.]*$/, '') || 'prosta';
    const outputs = {
      '-o': stem + t('outPoints'), '-r': stem + t('outForm'), '--sketch': stem + t('outSketch'),
      '--geojson': stem + '.geojson', '--dxf': stem + '.dxf', '--csvt': stem + t('outCsvt'), '--prj': stem + t('outPrj'),
    };
    const all = args.slice();
    const first = args.slice();
    for (const [option, name] of Object.entries(outputs)) {
      all.push(option, name);
      if (option !== '--sketch') first.push(option, name);
    }
    all.push(survey.name);
    first.push(survey.name);
    const own = more.some((word) => /^(-t|--tolerance|--gross-limit)(=|$)/.test(word));
    const rule = { judged: a !== '' || more.some((word) => /^(-t|--tolerance)(=|$)/.test(word)), a, b, own };
    return { args: all, first, options: args, files, survey, outputs, stem, rule };
  }

  function progress(done, total) {
    $('f-progress').textContent = done < total ? t('reading')(Math.floor((100 * done) / Math.max(total, 1))) : t('finishing');
  }

  function clearFieldErrors() {
    for (const element of document.querySelectorAll('#files .options [aria-invalid]')) element.removeAttribute('aria-invalid');
    $('o-error').textContent = '';
  }
  // A refused option is said at its field, in the page's words where the
  // page has the field, and never as a pointer to --help.
  function placeUsage(result) {
    const usage = result.messages.find((message) => message.kind === 'usage');
    const o = state.options;
    if (!usage && (o.a || '').trim() === '' && (o.b || '').trim() !== '') {
      $('o-a').setAttribute('aria-invalid', 'true');
      $('o-error').textContent = t('toleranceNeedsA');
    }
    if (!usage) return;
    let fields = ['o-more'];
    let text = usage.reason;
    if (usage.option === '--tolerance' && (o.a || '').trim() !== '') {
      fields = (o.b || '').trim() !== '' ? ['o-a', 'o-b'] : ['o-a'];
      text = t('toleranceTypo')(((o.a || '').trim() + ((o.b || '').trim() ? ':' + o.b.trim() : '')));
    } else if (usage.option === '--scale' && (o.scale || '').trim() !== '') {
      fields = ['o-scale'];
    }
    for (const id of fields) $(id).setAttribute('aria-invalid', 'true');
    $('o-error').textContent = text;
  }

  // Runs the files; resolves once everything is shown, the sketch included.
  function runFiles() {
    if (!main) return Promise.resolve(null);
    const token = ++generation;
    const job = filesRun();
    sketch.cancel();
    clearFieldErrors();
    if (!job) {
      main.cancel();
      view.clear(t('noSurvey'));
      busy('files', false);
      return Promise.resolve(null);
    }
    busy('files', true);
    $('f-progress').textContent = t('running');
    const language = state.language;
    const read = { points: job.outputs['-o'], survey: job.survey.name };
    return main.run({ args: job.first, files: job.files, language, read }, progress).then((result) => {
      if (token !== generation) return null;
      lastArgs = job.args;
      lastJob = job;
      view.show(result, job);
      placeUsage(result);
      if (result.status === 2) {
        $('f-progress').textContent = '';
        return result;
      }
      $('f-progress').textContent = t('sketchRunning');
      const name = job.outputs['--sketch'];
      return sketch.run({ args: job.options.concat(['--sketch', name, job.survey.name]), files: job.files, language }).then((drawn) => {
        if (token !== generation) return null;
        view.showSketch(name, drawn.files[name]);
        $('f-progress').textContent = '';
        return result;
      });
    }).catch((error) => {
      if (error.cancelled || token !== generation) return null;
      view.clear(t('failed') + error.message);
      return null;
    }).finally(() => {
      if (token === generation) busy('files', false);
    });
  }

  // The program's printed sheets of the job on screen: the HTML form or
  // sketch, written by a run of its own, and offered for download too.
  function printSheets(option, suffix) {
    if (!lastJob) return Promise.resolve();
    const job = lastJob;
    const name = job.stem + t(suffix);
    busy('print', true);
    $('f-progress').textContent = t('printRunning');
    return print.run({ args: job.options.concat([option, name, job.survey.name]), files: job.files, language: state.language })
      .then((result) => {
        $('f-progress').textContent = '';
        const bytes = result.files[name];
        if (!bytes) return null;
        if (!$('f-downloads').querySelector('a[download="' + name + '"]')) $('f-downloads').appendChild(common.downloadLink('files', name, bytes));
        return ProstaSheets.printDocument(bytes);
      }).catch(() => null).finally(() => busy('print', false));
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
    showKeepNote([]);
  }
  function showKeepNote(tooLarge) {
    const parts = [t(state.keepFiles ? 'keepOn' : 'keepOff')];
    for (const name of state.notKept) parts.push('„' + name + '”' + t('notKept'));
    for (const name of tooLarge) parts.push('„' + name + '”' + t('tooLarge'));
    $('keep-note').textContent = parts.join(' ');
  }

  // A change of the inputs or options: the results are out of date now, and
  // computed again a moment later.
  function changed(withFiles) {
    markStale($('f-output'));
    $('f-progress').textContent = t('stale');
    common.storage.save(state, withFiles).then(showKeepNote);
    later('files', runFiles, 300);
  }

  // The file's bytes come a moment later; the page is marked busy from the
  // choice on, so that no one takes the results before it for its own.
  function choose(key, file) {
    if (!file) return;
    busy('read', true);
    file.arrayBuffer().finally(() => busy('read', false)).then((buffer) => {
      const bytes = new Uint8Array(buffer);
      const error = $('f-' + key + '-error');
      const kind = common.spreadsheetKind(file.name, bytes);
      error.textContent = '';
      $('f-' + key).removeAttribute('aria-invalid');
      if (kind) {
        // A spreadsheet's own file would be read as Windows-1250 garbage.
        error.textContent = t('spreadsheet')(file.name, kind);
        $('f-' + key).setAttribute('aria-invalid', 'true');
        $('f-' + key).value = '';
        return;
      }
      state[key] = { name: file.name, bytes };
      state[key + 'Text'] = '';
      state.notKept = state.notKept.filter((name) => name !== file.name);
      showChosen();
      changed(true);
    });
  }

  function fillFiles() {
    writeOptions();
    showChosen();
  }

  function wireFiles() {
    main = common.engine.lane();
    sketch = common.engine.lane();
    print = common.engine.lane();
    view.create();
    for (const key of ['survey', 'points']) {
      $('f-' + key).addEventListener('change', (event) => choose(key, event.target.files[0]));
      // A table pasted takes the chosen file's place (which is said, as the
      // file's name goes); a field emptied leaves the file be.
      $('t-' + key).addEventListener('input', (event) => {
        state[key + 'Text'] = event.target.value;
        if (event.target.value !== '') state[key] = null;
        showChosen();
        changed(true);
      });
      $('f-' + key + '-chosen').querySelector('button').addEventListener('click', () => {
        state[key] = null;
        $('f-' + key).value = '';
        showChosen();
        changed(true);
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
    for (const element of document.querySelectorAll('#files .options input:not([type="file"]), #files .options select')) {
      element.addEventListener(element.type === 'checkbox' || element.tagName === 'SELECT' ? 'change' : 'input', () => {
        readOptions();
        changed(false);
      });
    }
    $('keep-files').addEventListener('change', (event) => {
      state.keepFiles = event.target.checked;
      common.storage.save(state, true).then(showKeepNote);
      showKeepNote([]);
    });
    $('f-extra').addEventListener('change', (event) => {
      busy('read', true);
      Promise.all([...event.target.files].map((file) => file.arrayBuffer().then((buffer) => ({ name: file.name, bytes: new Uint8Array(buffer) }))))
        .finally(() => busy('read', false)).then((chosen) => {
          state.extra = chosen;
          showChosen();
          changed(true);
        });
    });
    $('f-extra-chosen').querySelector('button').addEventListener('click', () => {
      state.extra = [];
      $('f-extra').value = '';
      showChosen();
      changed(true);
      $('f-extra').focus();
    });
    $('f-run').addEventListener('click', () => { runFiles(); });
    $('f-print-form').addEventListener('click', () => printSheets('-r', 'outFormHtml'));
    $('f-print-sketch').addEventListener('click', () => printSheets('--sketch', 'outSketchHtml'));
    ProstaSheets.wireZoom($('f-sketch'));
  }

  self.ProstaFilesMode = {
    run: runFiles, fill: fillFiles, wire: wireFiles, hasSurvey: () => surveyInput() !== null, lastArgs: () => lastArgs,
    printSheets,
  };
})();
