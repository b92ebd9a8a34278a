// Paper and downloads from both modes, in headless Chromium: the one-line
// mode's point list, form and sketch as the native program writes them with
// the decimals chosen; the page printed with the program's sketch sheets at
// their paper's size and stated scale; the program's form and sketch printed
// from a frame; the sketch enlarged to its paper's size on a phone.
'use strict';

const { test, assert, fs, path, common, text, scratch, open, settle, offered, noRequestLeft } = require('./browser.js');
const { execFileSync } = require('child_process');
const lineTable = require('../../web/line-table.js');

const LINE = { A: '12', XA: '5000,00', YA: '6000,00', B: '13', XB: '5060,00', YB: '6080,00', L: '100,02', a: '0,03', b: '' };
const ROWS = [{ nr: '101', d: '40', h: '' }, { nr: '102', d: '80', h: '1,5' }];
const havePoppler = () => {
  try {
    execFileSync('pdftotext', ['-v'], { stdio: 'ignore' });
    return true;
  } catch (error) {
    return false;
  }
};

// Every print asked for is noted instead of a dialog, in the page and in its frames.
async function notePrints(context) {
  await context.addInitScript(() => {
    window.print = () => {
      const top = window.top;
      (top.prostaPrinted = top.prostaPrinted || []).push(window === top ? 'page' : document.documentElement.outerHTML);
    };
  });
}

async function typeLine(page, decimals) {
  for (const [field, value] of Object.entries(LINE)) await page.fill('#l-' + field, value);
  await page.fill('#l-nr-0', ROWS[0].nr);
  await page.fill('#l-d-0', ROWS[0].d);
  await page.click('#l-add');
  await page.fill('#l-nr-1', ROWS[1].nr);
  await page.fill('#l-d-1', ROWS[1].d);
  await page.fill('#l-h-1', ROWS[1].h);
  if (decimals) await page.selectOption('#l-decimals', decimals);
  await settle(page);
}
// The native program on the page's own last line, with the page's arguments.
async function nativeOfLine(page) {
  const args = await page.evaluate(() => window.prostaPage.lastLineArgs());
  const outputs = args.slice(1, args.length - 1).filter((arg) => !arg.startsWith('--tolerance'));
  const table = lineTable.build(LINE, ROWS, { outputs });
  assert.deepEqual(table.args, args, 'the page built this table');
  return { args, native: common.runNative(args, { [table.name]: table.text }, 'pl') };
}

test('one line: the point list, the form and the sketch downloaded as the program writes them, in the decimals chosen', async () => {
  const { context, page, errors } = await open();
  await typeLine(page, '3');
  const { args, native } = await nativeOfLine(page);
  assert.ok(args.includes('--decimals=3'));
  const links = await offered(page, '#l-downloads');
  assert.deepEqual(links.map((link) => link.name), ['prosta-punkty.csv', 'prosta-formularz.html', 'prosta-szkic.html']);
  for (const { name, bytes, label } of links) {
    assert.ok(Buffer.from(bytes).equals(native.files[name]), name + ' as the native program writes it');
    assert.ok(label.endsWith('(' + bytes.length + ' B)'));
  }
  assert.equal(text(native.files['prosta-punkty.csv']), 'nr;X;Y\n101;5023,995;6031,994\n102;5046,791;6064,887\n');
  const download = await Promise.all([page.waitForEvent('download'), page.click('#l-downloads a[download="prosta-punkty.csv"]')]);
  const saved = path.join(scratch, 'downloaded.csv');
  await download[0].saveAs(saved);
  assert.ok(fs.readFileSync(saved).equals(native.files['prosta-punkty.csv']));
  // The sketch opens alone, full size, in a tab of its own.
  const alone = await page.$eval('#l-sketch a.open', (link) => link.href);
  assert.match(alone, /^blob:/);
  const sketch = await page.evaluate(async (url) => [...new Uint8Array(await window.prostaPage.blobOf(url).arrayBuffer())], alone);
  assert.ok(Buffer.from(sketch).equals(native.files['prosta-szkic.html']));
  const [tab] = await Promise.all([context.waitForEvent('page'), page.click('#l-sketch a.open')]);
  await tab.waitForLoadState();
  assert.equal(await tab.evaluate(() => document.querySelectorAll('svg.page').length), 1, 'the sheet in a tab of its own');
  await tab.close();
  assert.deepEqual(errors, []);
  await context.close();
});

test('printing the one-line mode gives the program’s sketch sheets at their paper’s size and stated scale', async (t) => {
  if (!havePoppler()) {
    t.skip('no pdftotext (apt-get install poppler-utils)');
    return;
  }
  const { context, page, errors } = await open({ viewport: { width: 1366, height: 900 } });
  await typeLine(page);
  const { native } = await nativeOfLine(page);
  const sheetSvg = text(native.files['prosta-szkic.html']);
  const sheets = sheetSvg.match(/<svg class='page[^>]*>/g);
  assert.equal(sheets.length, 1);
  assert.match(sheets[0], /width='297mm' height='210mm'.*data-scale='500'/);
  const pdf = path.join(scratch, 'line.pdf');
  await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', '99', pdf], { encoding: 'utf8' });
  const sizes = [...info.matchAll(/Page +\d+ size: +([\d.]+) x ([\d.]+) pts/g)].map((found) => [Number(found[1]), Number(found[2])]);
  const points = (mm) => (mm * 72) / 25.4;
  assert.equal(sizes.length, 2, 'the page, then one sheet: ' + JSON.stringify(sizes));
  assert.ok(Math.abs(sizes[0][0] - points(210)) < 1 && Math.abs(sizes[0][1] - points(297)) < 1, 'A4 for the page');
  assert.ok(Math.abs(sizes[1][0] - points(297)) < 1 && Math.abs(sizes[1][1] - points(210)) < 1, 'A4 landscape for the sheet');
  // The labels of A and B stand as far apart on paper as in the sheet's own
  // millimetres: the printed sketch has the scale its title block states.
  const words = execFileSync('pdftotext', ['-bbox', '-f', '2', '-l', '2', pdf, '-'], { encoding: 'utf8' });
  const boxes = [...words.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)<\/word>/g)]
    .map((found) => ({ x: Number(found[1]), y: Number(found[2]), word: found[3] }));
  const printedAt = (first, second) => {
    const index = boxes.findIndex((box, i) => box.word === first && boxes[i + 1] && boxes[i + 1].word === second);
    assert.ok(index >= 0, first + ' ' + second + ' printed');
    return boxes[index];
  };
  const drawnAt = (label) => Number(new RegExp("<text x='([\\d.]+)' y='[\\d.]+'>" + label + '</text>').exec(sheetSvg)[1]);
  const a = printedAt('A', '12');
  const b = printedAt('B', '13');
  const printedMm = ((b.x - a.x) * 25.4) / 72;
  const drawnMm = drawnAt('B 13') - drawnAt('A 12');
  const measured = 'A to B: ' + printedMm.toFixed(2) + ' mm printed, ' + drawnMm.toFixed(2) + ' mm drawn';
  assert.ok(Math.abs(printedMm - drawnMm) < 0.3, measured);
  t.diagnostic(measured);
  assert.ok(words.includes('>1:500<'), 'the scale stated on the sheet');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the program’s form and sketch are printed from a frame as it writes them, from both modes', async () => {
  const { context, page, errors } = await open({ hash: '#example' });
  await notePrints(context);
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await settle(page);
  // The files mode: each sheet written by a run of its own, then printed.
  const args = await page.evaluate(() => window.prostaPage.lastArgs());
  const options = args.slice(0, args.indexOf('-o'));
  for (const [button, option, name] of [['#f-print-form', '-r', 'survey-formularz.html'], ['#f-print-sketch', '--sketch', 'survey-szkic.html']]) {
    const before = await page.evaluate(() => (window.prostaPrinted || []).length);
    await page.click(button);
    await settle(page);
    assert.equal(await page.evaluate(() => window.prostaPrinted.length), before + 1, name + ' printed');
    const native = common.runNative(options.concat([option, name, 'survey.csv']), common.README.files, 'pl');
    assert.equal(await page.$eval('#print-frame', (frame) => frame.srcdoc), text(native.files[name]), name + ' in the frame');
    const link = (await offered(page, '#f-downloads')).find((found) => found.name === name);
    assert.ok(link && Buffer.from(link.bytes).equals(native.files[name]), name + ' offered too');
  }
  // The one-line mode: the form of the line.
  await page.click('#mode-line');
  const before = await page.evaluate(() => window.prostaPrinted.length);
  await page.click('#l-print-form');
  await settle(page);
  assert.equal(await page.evaluate(() => window.prostaPrinted.length), before + 1);
  const form = (await offered(page, '#l-downloads')).find((found) => found.name === 'prosta-formularz.html');
  assert.equal(await page.$eval('#print-frame', (frame) => frame.srcdoc), text(Buffer.from(form.bytes)));
  await page.click('#l-print');
  assert.equal(await page.evaluate(() => window.prostaPrinted[window.prostaPrinted.length - 1]), 'page');
  assert.deepEqual(errors, []);
  await context.close();
});

test('on a phone the sketch is enlarged to its paper’s size, its labels legible', async () => {
  const { context, page, errors } = await open();
  await typeLine(page);
  const measure = () => page.$eval('#l-sketch .sheets', (host) => {
    const sheet = host.shadowRoot.querySelector('svg.page');
    const label = sheet.querySelector('text');
    return { sheet: sheet.getBoundingClientRect().width, label: label.getBoundingClientRect().height, scrolls: host.scrollWidth > host.clientWidth };
  });
  const fitted = await measure();
  assert.ok(fitted.sheet <= 360 && fitted.label < 5, 'fitted to the phone: ' + JSON.stringify(fitted));
  await page.click('#l-sketch .zoom');
  assert.equal(await page.getAttribute('#l-sketch .zoom', 'aria-pressed'), 'true');
  const zoomed = await measure();
  assert.ok(Math.abs(zoomed.sheet - (297 * 96) / 25.4) < 2, 'the paper’s width: ' + zoomed.sheet);
  assert.ok(zoomed.label >= 8, 'labels legible: ' + zoomed.label + ' px');
  assert.equal(zoomed.scrolls, true, 'scrolled within its frame');
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360, 'the page no wider than the phone');
  const viewport = await page.$eval('meta[name="viewport"]', (meta) => meta.content);
  assert.doesNotMatch(viewport, /user-scalable=no|maximum-scale=1\b/, 'pinch zoom is allowed');
  assert.deepEqual(errors, []);
  await context.close();
});

test('no request leaves the page', noRequestLeft);
