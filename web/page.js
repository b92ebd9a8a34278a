// The page: its language, its two modes, the example and the start. The
// one-line form (line-mode.js) and the files (files-mode.js) are computed by
// prosta-batch's own run in the module (runner.js); the page only builds the
// argument lists and the files, and shows what comes back. Nothing here
// leaves the page: no request is ever made.
(function () {
  'use strict';

  const common = ProstaPageCommon;
  const { $, state, t, save, load, encoder } = common;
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
    line.render();
  }

  function showMode(mode) {
    state.mode = mode;
    $('mode-line').setAttribute('aria-pressed', String(mode === 'line'));
    $('mode-files').setAttribute('aria-pressed', String(mode === 'files'));
    $('line').hidden = mode !== 'line';
    $('files').hidden = mode !== 'files';
  }

  function loadExample() {
    state.line = Object.assign({}, ProstaExample.line);
    state.rows = ProstaExample.rows.map((row) => Object.assign({}, row));
    state.survey = { name: ProstaExample.survey.name, bytes: encoder.encode(ProstaExample.survey.text) };
    state.points = { name: ProstaExample.points.name, bytes: encoder.encode(ProstaExample.points.text) };
    state.surveyText = '';
    state.pointsText = '';
    state.extra = [];
    state.options = { a: ProstaExample.tolerance, decimals: '2' };
    line.fill();
    files.fill();
    line.compute();
    files.run();
    save();
  }

  function wire() {
    $('mode-line').addEventListener('click', () => { showMode('line'); save(); });
    $('mode-files').addEventListener('click', () => { showMode('files'); save(); });
    $('language').addEventListener('click', () => {
      line.read();
      state.language = state.language === 'pl' ? 'en' : 'pl';
      applyLanguage();
      line.compute();
      if (files.hasSurvey()) files.run();
      save();
    });
    $('example').addEventListener('click', () => { loadExample(); });
    window.addEventListener('hashchange', () => { if (location.hash === '#example') { loadExample(); showMode('files'); } });
    line.wire();
    files.wire();
  }

  function start() {
    load();
    if (!state.language) state.language = browserLanguage();
    applyLanguage();
    line.fill();
    files.fill();
    showMode(state.mode === 'files' ? 'files' : 'line');
    wire();
    ProstaRunner.create(createProstaModule).then((runner) => {
      common.runner = runner;
      // Said once: a switch of language must not bring it back.
      $('loading').removeAttribute('data-t');
      $('loading').textContent = '';
      if (location.hash === '#example') {
        loadExample();
        showMode('files');
      } else {
        line.compute();
        if (files.hasSurvey()) files.run();
      }
      // For the tests and tools/web-measure.
      window.prostaPage = {
        runner, computeLine: line.compute, runFiles: files.run, loadExample, lastArgs: files.lastArgs, blobOf: common.blobOf,
        readyAt: performance.now(),
      };
      document.documentElement.dataset.ready = 'true';
    }).catch((error) => {
      $('loading').textContent = t('failed') + error;
    });
  }

  start();
})();
