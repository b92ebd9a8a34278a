// The page in real headless Chromium, opened from the disk as a user opens
// it: the one-line form with decimal commas and a typo put right, the files
// chosen and pasted, the downloads, and not one request to the network.
'use strict';

const { test, assert, fs, path, common, text, scratch, open, ready, settle, saved, tableLines, offered, noRequestLeft } = require('./browser.js');
const lineTable = require('../../web/line-table.js');

const SCREENSHOT = process.env.PROSTA_WEB_SCREENSHOT || path.join(common.BUILD, 'prosta-phone.png');

test('one line: decimal commas, a typo marked with the reason and put right, the digits of prosta-batch', async () => {
  const { context, page, errors } = await open();
  assert.equal(await page.textContent('#line-title'), 'Punkty na jednej prostej');
  const line = { A: '12', XA: '5000,00', YA: '6000,00', B: '13', XB: '5060,00', YB: '6080,00', L: '100,02', a: '0,03' };
  for (const [field, value] of Object.entries(line)) await page.fill('#l-' + field, value);
  await page.fill('#l-nr-0', '101');
  await page.fill('#l-d-0', '40');
  // Enter in the last row opens the next one, for a keyboard alone.
  await page.press('#l-d-0', 'Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'l-d-1');
  await page.fill('#l-nr-1', '102');
  await page.fill('#l-d-1', '8O');
  await page.fill('#l-h-1', '1,5');
  await settle(page);
  assert.equal(await page.getAttribute('#l-d-1', 'aria-invalid'), 'true');
  assert.match(await page.textContent('#line-errors'), /"8O": .*cyfr/);
  assert.equal(await page.inputValue('#l-d-1'), '8O', 'what was typed stays');
  assert.equal(await page.getAttribute('#l-d-0', 'aria-invalid'), null);
  await page.fill('#l-d-1', '80');
  await settle(page);
  assert.equal(await page.getAttribute('#l-d-1', 'aria-invalid'), null);
  assert.equal(await page.textContent('#line-errors'), '');

  const rows = [{ nr: '101', d: '40', h: '' }, { nr: '102', d: '80', h: '1,5' }];
  const table = lineTable.build({ ...line, b: '' }, rows, { outputs: ['--write-flagged'] });
  const native = common.runNative(table.args, { [table.name]: table.text }, 'pl');
  assert.deepEqual(await tableLines(page, '#l-results'), text(native.stdout).trimEnd().split('\n'));
  assert.deepEqual(await tableLines(page, '#l-results'), ['nr;X;Y', '101;5024,00;6031,99', '102;5046,79;6064,89']);
  // The check in the results' decimal mark.
  assert.match(await page.textContent('#l-check'), /d_AB = 100,000 m {3}L = 100,020 m {3}f_d = 0,020 m/);
  assert.match(await page.textContent('#l-check'), /w granicy odchyłki \(odchyłka dopuszczalna f_d max = 0,03 m\)/);
  assert.equal(await page.getAttribute('#l-check', 'class'), 'check within');
  assert.equal(await page.isVisible('#l-sketch .sheets'), true);

  // L 8 cm longer: the line is beyond the limit, and says so.
  await page.fill('#l-L', '100,10');
  await settle(page);
  assert.equal(await page.getAttribute('#l-check', 'class'), 'check beyond');
  assert.match(await page.textContent('#l-check'), /f_d = 0,100 m\n?.*ponad odchyłką/s);

  // A reload loses nothing.
  await saved(page);
  await page.reload();
  await ready(page);
  assert.equal(await page.inputValue('#l-L'), '100,10');
  assert.equal(await page.inputValue('#l-d-1'), '80');
  assert.deepEqual(errors, []);
  await context.close();
});

// The files mode over the README's survey and list: the results, the
// messages, and every file offered for download equal to what the native
// program writes. Chromium drops a page's downloads beyond ten a second, which
// a fast machine reaches, so only the links named in `downloaded` are really
// downloaded (the browser's file, under the name it gives it); the files
// behind the others are read from the page.
async function checkFilesRun(page, files, downloaded) {
  const args = await page.evaluate(() => window.prostaPage.lastArgs());
  const native = common.runNative(args, files, 'en');
  assert.equal(await page.textContent('#f-status'), 'exit status ' + native.status);
  const written = text(native.files[args[args.indexOf('-o') + 1]]);
  // The list follows the survey's separator; the page shows its cells.
  const cells = (line) => line.split(line.includes('\t') ? '\t' : ';').join(';');
  assert.deepEqual(await tableLines(page, '#f-results'), written.trimEnd().split('\n').map(cells));
  // Every line's check on screen, the line beyond the tolerance marked.
  assert.deepEqual(await tableLines(page, '#f-checks'), ['line;A-B;L;d_AB;f_d;verdict',
    '2;12-13;100,020;100,000;0,020;within the tolerance', '4;13-14;50,100;50,000;0,100;beyond the tolerance']);
  const messages = await page.$$eval('#f-messages li', (items) => items.map((item) => ({ text: item.textContent, flagged: item.classList.contains('flagged') })));
  assert.deepEqual(messages.map((item) => item.text), text(native.stderr).trimEnd().split('\n'));
  assert.deepEqual(messages.map((item) => item.flagged), [true, false]);
  assert.equal(await page.getAttribute('#src-4', 'class'), 'flagged');
  // The message's place leads to its row.
  await page.click('#f-messages li a');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'src-4');

  const links = await offered(page, '#f-downloads');
  for (const { name, label, bytes } of links) {
    assert.ok(native.files[name], name + ' is one of the native outputs');
    assert.ok(bytes, name + ': the link gives a file of the page');
    assert.ok(Buffer.from(bytes).equals(native.files[name]), name + ' as the native program writes it');
    assert.ok(label.endsWith(' (' + bytes.length + ' B)'), name + ': its size on the link: ' + label);
  }
  const names = links.map((link) => link.name);
  assert.deepEqual([...names].sort(), Object.keys(native.files).sort());
  for (const name of downloaded) {
    assert.ok(names.includes(name), name + ' is offered');
    const link = page.locator('#f-downloads a[download="' + name + '"]');
    const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
    assert.equal(download.suggestedFilename(), name);
    const saved = path.join(scratch, name);
    await download.saveAs(saved);
    assert.ok(fs.readFileSync(saved).equals(native.files[name]), name + ' downloaded as the native program writes it');
  }
  return names;
}

test('files: the survey and the list chosen as files, then pasted from a spreadsheet', async () => {
  const { context, page, errors } = await open({ locale: 'en-GB' });
  assert.equal(await page.textContent('#line-title'), 'Points on one line');
  await page.click('#mode-files');
  await page.fill('#o-a', '0.03');
  await page.dispatchEvent('#o-a', 'change');
  for (const [name, content] of Object.entries(common.README.files)) fs.writeFileSync(path.join(scratch, name), content);
  await page.setInputFiles('#f-points', path.join(scratch, 'points.txt'));
  await page.waitForSelector('#f-points-chosen:not([hidden])');
  await page.setInputFiles('#f-survey', path.join(scratch, 'survey.csv'));
  await settle(page);
  const names = await checkFilesRun(page, common.README.files, ['survey-points.csv', 'survey.dxf']);
  assert.deepEqual(names.sort(), ['survey-form.txt', 'survey-points.csv', 'survey-points.csvt', 'survey-points.prj',
    'survey-sketch.svg', 'survey.dxf', 'survey.geojson']);

  // Pasted cells: tab-separated, decimal commas, as a spreadsheet copies them.
  const survey = 'nr\tA\tB\tL\td\th\n101\t12\t13\t100,02\t40\t\n102\t\t\t\t80\t1,5\n201\t13\t14\t50,10\t25\t-2\n';
  await page.click('#f-survey-chosen button');
  await page.click('#f-points-chosen button');
  await page.fill('#t-survey', survey);
  await page.fill('#t-points', common.README.files['points.txt']);
  await settle(page);
  await checkFilesRun(page, { 'pasted.csv': survey, 'points.txt': common.README.files['points.txt'] }, ['pasted-form.txt']);

  // Any other option, with a file it names: here the point list through -p.
  await page.fill('#t-points', '');
  await page.setInputFiles('#f-extra', path.join(scratch, 'points.txt'));
  await page.waitForSelector('#f-extra-chosen:not([hidden])');
  await page.fill('#o-more', '-p points.txt');
  await settle(page);
  assert.deepEqual(await tableLines(page, '#f-results'), common.README.stdout.trimEnd().split('\n'));
  assert.ok((await page.evaluate(() => window.prostaPage.lastArgs())).includes('-p'));
  assert.deepEqual(errors, []);
  await context.close();
});

test('the built-in example opens by its address, and the page fits a phone', async () => {
  const { context, page, errors } = await open({ hash: '#example' });
  assert.equal(await page.isVisible('#files'), true);
  assert.deepEqual(await tableLines(page, '#f-results'), common.README.stdout.trimEnd().split('\n'));
  assert.match(await page.textContent('#f-messages'), /survey\.csv:4: prosta 13-14: f_d = 0\.100 m przekracza/);
  // The other language, the program's messages with it, and back.
  await page.click('#language');
  await settle(page);
  assert.equal(await page.textContent('#files-title'), 'Survey files');
  assert.match(await page.textContent('#f-messages'), /survey\.csv:4: line 13-14: f_d = 0\.100 m beyond/);
  await page.click('#language');
  await settle(page);
  assert.equal(await page.textContent('#files-title'), 'Pliki pomiaru');
  assert.equal(await page.textContent('#loading'), '', 'the page is no longer loading');
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360, 'nothing wider than the phone');
  await page.click('#mode-line');
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
  // Each control is reached by Tab and shows where the focus is.
  await page.focus('#l-A');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'l-XA');
  assert.notEqual(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle), 'none');
  await page.evaluate(() => document.activeElement.blur());
  fs.mkdirSync(path.dirname(SCREENSHOT), { recursive: true });
  await page.screenshot({ path: SCREENSHOT, fullPage: true });
  assert.deepEqual(errors, []);
  await context.close();
});

test('no request leaves the page', noRequestLeft);
