// What the page keeps, in headless Chromium: nothing typed is lost by a
// reload, a large file survives reloads when kept and is said not to be
// when not, two tabs never overwrite each other, "new job" clears every
// thing kept, and the example can be undone.
'use strict';

const { test, assert, fs, path, common, scratch, profile, open, ready, settle, saved, tableLines, noRequestLeft } = require('./browser.js');
const { pathToFileURL } = require('url');

// A survey of 100,000 rows on 1,000 lines (about 1.7 MB), the size that
// overflowed the storage before.
function largeSurvey() {
  const rows = ['nr;XA;YA;XB;YB;L;d'];
  for (let i = 0; i < 100000; ++i) {
    const first = i % 100 === 0;
    rows.push([i + 1, first ? 0 : '', first ? i : '', first ? 100 : '', first ? i : '', first ? '100,00' : '', (i % 100) + ',5'].join(';'));
  }
  return rows.join('\n') + '\n';
}

async function reload(page) {
  await page.reload();
  await ready(page);
}

test('the one-line form and the options come back after a reload, in the language chosen', async () => {
  const { context, page, errors } = await open();
  await page.fill('#l-L', '100,10');
  await page.fill('#l-d-0', '8O');
  await page.selectOption('#l-decimals', '3');
  await page.click('#mode-files');
  await page.fill('#o-a', '0,05');
  await page.click('#language');
  await settle(page);
  await saved(page);
  await reload(page);
  assert.equal(await page.isVisible('#files'), true, 'in the mode it was in');
  assert.equal(await page.textContent('#files-title'), 'Survey files');
  assert.equal(await page.inputValue('#o-a'), '0,05');
  await page.click('#mode-line');
  assert.equal(await page.inputValue('#l-L'), '100,10');
  assert.equal(await page.inputValue('#l-d-0'), '8O', 'what was typed, as it was typed');
  assert.equal(await page.inputValue('#l-decimals'), '3');
  assert.match(await page.textContent('#storage-note'), /kept only in this browser[\s\S]*Any other HTML page opened from the disk/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('files are kept only on request: a large one survives every reload, and one not kept is said to be gone', async () => {
  const survey = largeSurvey();
  fs.writeFileSync(path.join(scratch, 'large.csv'), survey);
  fs.writeFileSync(path.join(scratch, 'points.txt'), common.README.files['points.txt']);
  const { context, page, errors } = await open({ viewport: { width: 1366, height: 900 } });
  await page.click('#mode-files');
  assert.equal(await page.isChecked('#keep-files'), false, 'not kept unless asked');
  await page.setInputFiles('#f-points', path.join(scratch, 'points.txt'));
  await settle(page);
  await saved(page);
  await reload(page);
  assert.equal(await page.isVisible('#f-points-chosen'), false);
  assert.match(await page.textContent('#keep-note'), /nie są zachowywane[\s\S]*„points\.txt” nie był zachowany: wybierz go ponownie/);

  await page.check('#keep-files');
  await page.setInputFiles('#f-survey', path.join(scratch, 'large.csv'));
  await settle(page);
  await saved(page);
  const chosen = 'large.csv (' + Buffer.byteLength(survey) + ' B)';
  const results = (await tableLines(page, '#f-results')).slice(0, 3);
  for (let i = 0; i < 3; ++i) {
    await reload(page);
    assert.equal(await page.textContent('#f-survey-chosen span'), chosen, 'reload ' + (i + 1));
    assert.equal(await page.isChecked('#keep-files'), true);
    assert.deepEqual((await tableLines(page, '#f-results')).slice(0, 3), results, 'reload ' + (i + 1) + ': computed again');
  }
  // A reload in the middle of keeping a change loses at most the change.
  await page.fill('#o-a', '0,07');
  await reload(page);
  assert.equal(await page.textContent('#f-survey-chosen span'), chosen);
  assert.ok(['', '0,07'].includes(await page.inputValue('#o-a')));
  // Not kept any more: gone from the storage at once.
  await page.uncheck('#keep-files');
  await saved(page);
  await reload(page);
  assert.equal(await page.isVisible('#f-survey-chosen'), false);
  assert.match(await page.textContent('#keep-note'), /„large\.csv” nie był zachowany/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('two tabs of the page never overwrite each other', async () => {
  const { context, page, errors } = await profile();
  const first = await page();
  await first.fill('#l-L', '111');
  await saved(first);
  const second = await page();
  assert.match(await second.textContent('#notice'), /otwarte także w innej karcie/);
  assert.equal(await second.inputValue('#l-L'), '111', 'the second starts from a copy');
  await second.fill('#l-L', '222');
  await saved(second);
  await first.fill('#l-L', '333');
  await saved(first);
  await reload(first);
  await reload(second);
  assert.equal(await first.inputValue('#l-L'), '333');
  assert.equal(await second.inputValue('#l-L'), '222');
  // A tab opened after both closed goes on with one of them (its own
  // job, or a copy while the closed tabs' locks are still let go).
  await first.close();
  await second.close();
  const third = await page();
  assert.ok(['222', '333'].includes(await third.inputValue('#l-L')));
  assert.deepEqual(errors, []);
  await context.close();
});

test('“new job” clears the form and everything kept, and can be undone', async () => {
  const { context, page, errors } = await open({ hash: '#example' });
  await page.check('#keep-files');
  await saved(page);
  await page.click('#new-job');
  await settle(page);
  await saved(page);
  assert.match(await page.textContent('#notice'), /Wyczyszczono formularz i wszystko/);
  assert.equal(await page.isVisible('#f-survey-chosen'), false);
  assert.deepEqual(await tableLines(page, '#f-results'), []);
  const kept = await page.evaluate(() => new Promise((resolve) => {
    const opening = indexedDB.open('prosta');
    opening.onsuccess = () => {
      const tx = opening.result.transaction(['jobs', 'files']);
      const jobs = tx.objectStore('jobs').getAll();
      const files = tx.objectStore('files').count();
      tx.oncomplete = () => resolve({ jobs: jobs.result, files: files.result });
    };
  }));
  assert.equal(kept.files, 0, 'no file kept');
  assert.equal(kept.jobs.length, 1, 'only this tab’s empty job');
  assert.equal(kept.jobs[0].line.L || '', '');
  await page.click('#mode-line');
  assert.equal(await page.inputValue('#l-L'), '');
  // Undone: everything back, and computed.
  await page.click('#undo');
  await settle(page);
  assert.equal(await page.inputValue('#l-L'), '100,02');
  await page.click('#mode-files');
  assert.deepEqual(await tableLines(page, '#f-results'), common.README.stdout.trimEnd().split('\n'));
  assert.deepEqual(errors, []);
  await context.close();
});

test('the example replaces what was typed only with a way back', async () => {
  const { context, page, errors } = await open();
  await page.fill('#l-XA', '1234,56');
  await page.fill('#l-d-0', '7');
  await page.click('#mode-files');
  await page.fill('#t-survey', 'nr;XA;YA;XB;YB;L;d\n1;0;0;0;9;9;3\n');
  await settle(page);
  await page.click('#example');
  await settle(page);
  assert.match(await page.textContent('#notice'), /Wczytano przykład/);
  assert.deepEqual(await tableLines(page, '#f-results'), common.README.stdout.trimEnd().split('\n'));
  await page.click('#undo');
  await settle(page);
  assert.equal(await page.isVisible('#notice'), false);
  assert.equal(await page.inputValue('#t-survey'), 'nr;XA;YA;XB;YB;L;d\n1;0;0;0;9;9;3\n');
  assert.deepEqual(await tableLines(page, '#f-results'), ['nr;X;Y', '1;0.00;3.00']);
  await page.click('#mode-line');
  assert.equal(await page.inputValue('#l-XA'), '1234,56');
  assert.equal(await page.inputValue('#l-d-0'), '7');
  // With nothing typed there is nothing to take back, and no question.
  const fresh = await open();
  await fresh.page.click('#example');
  await settle(fresh.page);
  assert.equal(await fresh.page.isVisible('#notice'), false);
  await fresh.context.close();
  assert.deepEqual(errors, []);
  await context.close();
});

test('what the page kept before in localStorage is taken over once, and removed from there', async () => {
  const { context, page, errors } = await profile();
  // Any page opened from the disk shares the storage: one of them writes
  // the state as the page kept it before.
  fs.writeFileSync(path.join(scratch, 'other.html'), '<!doctype html><title>other</title>');
  const other = await context.newPage();
  await other.goto(pathToFileURL(path.join(scratch, 'other.html')).href);
  const survey = 'nr;XA;YA;XB;YB;L;d\n1;0;0;0;9;9;3\n';
  await other.evaluate((survey) => localStorage.setItem('prosta.page.1', JSON.stringify({
    language: 'pl', mode: 'line', line: { L: '77,7' }, rows: [{ nr: '5', d: '3', h: '' }], options: { a: '0,02' },
    survey: { name: 's.csv', data: btoa(survey) }, points: null, surveyText: '', pointsText: '', extra: [],
  })), survey);
  const taken = await page();
  assert.equal(await taken.inputValue('#l-L'), '77,7');
  assert.equal(await taken.inputValue('#l-nr-0'), '5');
  await taken.click('#mode-files');
  assert.equal(await taken.inputValue('#o-a'), '0,02');
  assert.equal(await taken.textContent('#f-survey-chosen span'), 's.csv (' + survey.length + ' B)');
  assert.equal(await taken.isChecked('#keep-files'), true, 'kept as it was kept');
  assert.equal(await other.evaluate(() => localStorage.getItem('prosta.page.1')), null);
  await saved(taken);
  await reload(taken);
  assert.equal(await taken.textContent('#f-survey-chosen span'), 's.csv (' + survey.length + ' B)');
  assert.deepEqual(errors, []);
  await context.close();
});

test('no request leaves the page', noRequestLeft);
