// The page: its language, its two modes, the example, a new job and the
// start. The one-line form (line-mode.js) and the files (files-mode.js) are
// computed by prosta-batch's own run in the module, in workers (engine.js);
// the page only builds the argument lists and the files, and shows what
// comes back. Nothing here leaves the page: no request is ever made.
(function () {
  'use strict';

  const common = ProstaPageCommon;
  const { $, state, t, encoder } = common;
  const line = ProstaLineMode;
  const files = ProstaFilesMode;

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
    $('files').dataset.printNote = t('printNoteFiles');
    $('storage-note').textContent = common.storageAvailable === false ? t('storageOff') : t('storageNote');
    line.render();
    line.fill();
    files.fill();
  }

  function showMode(mode) {
    state.mode = mode;
    $('mode-line').setAttribute('aria-pressed', String(mode === 'line'));
    $('mode-files').setAttribute('aria-pressed', String(mode === 'files'));
    $('line').hidden = mode !== 'line';
    $('files').hidden = mode !== 'files';
  }

  function computeAll() {
    return Promise.all([line.compute(), files.run()]);
  }

  // A line across the top with the way back, for what replaced or cleared
  // what the user had: the example, a new job.
  let undo = null;
  function notice(text, restore) {
    $('notice').hidden = false;
    $('notice').querySelector('span').textContent = text;
    undo = restore;
    $('undo').hidden = !restore;
  }
  function closeNotice() {
    $('notice').hidden = true;
    undo = null;
  }

  // The state as it is, to be put back: the files' bytes are never changed
  // in place, so they are shared.
  function snapshot() {
    const copy = JSON.parse(JSON.stringify(Object.assign({}, state, { survey: null, points: null, extra: [] })));
    return Object.assign(copy, { survey: state.survey, points: state.points, extra: state.extra.slice() });
  }
  function restore(kept) {
    Object.assign(state, kept);
    applyLanguage();
    showMode(state.mode);
    common.storage.save(state, true);
    closeNotice();
    return computeAll();
  }
  const typed = () => Object.values(state.line).some((value) => value && value !== '2') ||
    state.rows.some((row) => row.d || row.h) || state.survey || state.points || state.surveyText || state.pointsText;

  function loadExample() {
    const before = typed() ? snapshot() : null;
    state.line = Object.assign({ decimals: '2', crs: '' }, ProstaExample.line);
    state.rows = ProstaExample.rows.map((row) => Object.assign({}, row));
    state.survey = { name: ProstaExample.survey.name, bytes: encoder.encode(ProstaExample.survey.text) };
    state.points = { name: ProstaExample.points.name, bytes: encoder.encode(ProstaExample.points.text) };
    state.surveyText = '';
    state.pointsText = '';
    state.extra = [];
    state.notKept = [];
    state.options = { a: ProstaExample.tolerance, decimals: '2' };
    line.fill();
    files.fill();
    common.storage.save(state, true);
    if (before) notice(t('exampleLoaded'), () => restore(before));
    return computeAll();
  }

  // Everything typed and kept goes; what was on screen can still be put back
  // until the line across the top is closed.
  function newJob() {
    const before = snapshot();
    const language = state.language;
    const mode = state.mode;
    Object.assign(state, common.emptyState(), { language, mode });
    // Busy from the click on: the storage is cleared before the form is.
    common.busy('job', true);
    return common.storage.clearAll().finally(() => common.busy('job', false)).then(() => {
      line.fill();
      files.fill();
      for (const id of ['f-survey', 'f-points', 'f-extra']) $(id).value = '';
      common.storage.save(state, false);
      notice(t('newJobDone'), () => restore(before));
      return computeAll();
    });
  }

  function wire() {
    $('mode-line').addEventListener('click', () => { showMode('line'); common.storage.save(state, false); });
    $('mode-files').addEventListener('click', () => { showMode('files'); common.storage.save(state, false); });
    $('language').addEventListener('click', () => {
      line.read();
      state.language = state.language === 'pl' ? 'en' : 'pl';
      applyLanguage();
      common.storage.save(state, false);
      computeAll();
    });
    $('example').addEventListener('click', () => { loadExample(); });
    $('new-job').addEventListener('click', () => { newJob(); });
    $('undo').addEventListener('click', () => { if (undo) undo(); });
    $('notice-close').addEventListener('click', closeNotice);
    window.addEventListener('hashchange', () => {
      if (location.hash === '#example') {
        showMode('files');
        loadExample();
      }
    });
    line.wire();
    files.wire();
  }

  function start() {
    common.storage = ProstaStorage;
    common.engine = ProstaEngine;
    Promise.all([ProstaStorage.open(state), ProstaEngine.start()]).then(([kept]) => {
      common.storageAvailable = kept.available;
      if (!state.language) state.language = browserLanguage();
      wire();
      applyLanguage();
      showMode(state.mode === 'files' ? 'files' : 'line');
      if (kept.copied) notice(t('tabCopy'), null);
      $('loading').textContent = '';
      // For the tests and tools/web-measure.
      window.prostaPage = {
        computeLine: line.compute, runFiles: files.run, loadExample, newJob, lastArgs: files.lastArgs,
        lastLineArgs: line.lastArgs, blobOf: common.blobOf, readyAt: performance.now(),
      };
      document.documentElement.dataset.ready = 'true';
      if (location.hash === '#example') {
        showMode('files');
        return loadExample();
      }
      return computeAll();
    }).catch((error) => {
      $('loading').textContent = ProstaTexts[state.language || browserLanguage()].failed + error;
    });
  }

  start();
})();
