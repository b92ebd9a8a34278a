// The page in real headless Chromium, opened from the disk as a user opens
// it: the one-line form with decimal commas and a typo put right, the files
// chosen and pasted, the downloads, and not one request to the network.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const common = require('./common.js');
const lineTable = require('../../web/line-table.js');

const CHROMIUM = process.env.PROSTA_CHROMIUM || '/usr/bin/chromium';
const PAGE = path.join(common.BUILD, 'prosta.html');
const SCREENSHOT = process.env.PROSTA_WEB_SCREENSHOT || path.join(common.BUILD, 'prosta-phone.png');
// Every wait below is for an event or a state of the page, never for a time;
// this only stops a hang, and is far beyond what a busy two-core machine needs.
const HANG_GUARD_MS = 120000;

let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch (error) {
  common.skip('playwright-core is missing (npm ci installs it from package-lock.json)');
}
if (!fs.existsSync(CHROMIUM)) common.skip('no Chromium at ' + CHROMIUM + ' (apt-get install chromium)');
if (!fs.existsSync(PAGE)) common.skip('no ' + PAGE + ' (make web builds it; it needs emscripten)');
if (!common.haveNative()) common.skip('no native prosta-batch at ' + common.NATIVE + ' to compare with (make build)');

const text = (bytes) => Buffer.from(bytes).toString('utf8');
let browser;
const requests = [];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'prosta-browser-'));

test.before(async () => {
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    timeout: HANG_GUARD_MS,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
});
test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// A fresh profile at phone width; every request is noted, and one that would
// leave the machine is stopped.
async function open(options = {}) {
  const context = await browser.newContext({ viewport: { width: 360, height: 780 }, locale: options.locale || 'pl-PL', acceptDownloads: true });
  context.setDefaultTimeout(HANG_GUARD_MS);
  await context.route(/^(https?|wss?|ftp):/, (route) => route.abort());
  const page = await context.newPage();
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(pathToFileURL(PAGE).href + (options.hash || ''));
  await page.waitForSelector('html[data-ready="true"]');
  return { context, page, errors };
}

// The results table as lines of cells joined by ';', the header first.
async function tableLines(page, selector) {
  return page.$$eval(selector + ' tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent).join(';')));
}

// The form computes a moment after the last key; the page says when it has.
async function settle(page) {
  await page.waitForSelector('html:not([data-pending])', { state: 'attached' });
}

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
  assert.match(await page.textContent('#l-check'), /f_d = 0\.020 m {3}f_d max = 0\.030 m {3}w granicy odchyłki/);
  assert.equal(await page.getAttribute('#l-check', 'class'), 'check');
  assert.equal(await page.isVisible('#l-sketch img'), true);

  // L 8 cm longer: the line is beyond the limit, and says so.
  await page.fill('#l-L', '100,10');
  await settle(page);
  assert.equal(await page.getAttribute('#l-check', 'class'), 'check flagged');
  assert.match(await page.textContent('#l-check'), /prosta\.tsv:2: prosta 12-13: f_d = 0\.100 m przekracza f_d max = 0\.030 m/);

  // A reload loses nothing.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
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
  const messages = await page.$$eval('#f-messages li', (items) => items.map((item) => ({ text: item.textContent, flagged: item.classList.contains('flagged') })));
  assert.deepEqual(messages.map((item) => item.text), text(native.stderr).trimEnd().split('\n'));
  assert.deepEqual(messages.map((item) => item.flagged), [true, false]);
  assert.equal(await page.getAttribute('#src-4', 'class'), 'flagged');
  // The message's place leads to its row.
  await page.click('#f-messages li a');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'src-4');

  const offered = await page.$$eval('#f-downloads a', (links) => Promise.all(links.map(async (link) => {
    const blob = window.prostaPage.blobOf(link.href);
    return { name: link.download, label: link.textContent, bytes: blob && [...new Uint8Array(await blob.arrayBuffer())] };
  })));
  for (const { name, label, bytes } of offered) {
    assert.ok(native.files[name], name + ' is one of the native outputs');
    assert.ok(bytes, name + ': the link gives a file of the page');
    assert.ok(Buffer.from(bytes).equals(native.files[name]), name + ' as the native program writes it');
    assert.ok(label.endsWith(' (' + bytes.length + ' B)'), name + ': its size on the link: ' + label);
  }
  const names = offered.map((link) => link.name);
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
  await page.waitForSelector('#f-downloads a');
  const names = await checkFilesRun(page, common.README.files, ['survey-points.csv', 'survey.dxf']);
  assert.deepEqual(names.sort(), ['survey-form.txt', 'survey-points.csv', 'survey-points.csvt', 'survey-points.prj',
    'survey-sketch.svg', 'survey.dxf', 'survey.geojson']);

  // Pasted cells: tab-separated, decimal commas, as a spreadsheet copies them.
  const survey = 'nr\tA\tB\tL\td\th\n101\t12\t13\t100,02\t40\t\n102\t\t\t\t80\t1,5\n201\t13\t14\t50,10\t25\t-2\n';
  await page.click('#f-survey-chosen button');
  await page.click('#f-points-chosen button');
  await page.fill('#t-survey', survey);
  await page.fill('#t-points', common.README.files['points.txt']);
  await page.click('#f-run');
  await checkFilesRun(page, { 'pasted.csv': survey, 'points.txt': common.README.files['points.txt'] }, ['pasted-form.txt']);

  // Any other option, with a file it names: here the point list through -p.
  await page.fill('#t-points', '');
  await page.setInputFiles('#f-extra', path.join(scratch, 'points.txt'));
  await page.waitForSelector('#f-extra-chosen:not([hidden])');
  await page.fill('#o-more', '-p points.txt');
  await page.dispatchEvent('#o-more', 'change');
  await page.click('#f-run');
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
  assert.equal(await page.textContent('#files-title'), 'Survey files');
  assert.match(await page.textContent('#f-messages'), /survey\.csv:4: line 13-14: f_d = 0\.100 m beyond/);
  await page.click('#language');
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

test('no request leaves the page', () => {
  const outside = requests.filter((url) => !/^(file|data|blob):/.test(url));
  assert.deepEqual(outside, []);
  assert.ok(requests.length > 0);
});
