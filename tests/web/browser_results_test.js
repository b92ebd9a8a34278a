// The page in headless Chromium never shows a result that is no longer
// true, or one that looks like a pass when it is not: every change marks the
// results out of date at once and computes again; a line not judged or
// beyond the gross limit is never green; every field shows its whole
// number at a phone's and a desk's width and on paper; a quoted cell stays
// one cell; a table of ten thousand rows is painted only where it is seen.
'use strict';

const { test, assert, fs, path, common, text, scratch, open, settle, tableLines, offered, noRequestLeft } = require('./browser.js');
const { execFileSync } = require('child_process');

// The native program's files for the page's last run of the files mode.
async function nativeOfLastRun(page, files) {
  const args = await page.evaluate(() => window.prostaPage.lastArgs());
  return { args, native: common.runNative(args, files, 'pl') };
}
async function expectFilesAsNative(page, files, where) {
  const { args, native } = await nativeOfLastRun(page, files);
  assert.equal(await page.textContent('#f-status'), 'kod wyjścia ' + native.status, where);
  const list = native.files[args[args.indexOf('-o') + 1]];
  const written = list ? text(list).trimEnd().split('\n') : [];
  assert.deepEqual(await tableLines(page, '#f-results'), written, where + ': the results');
  const links = await offered(page, '#f-downloads');
  assert.deepEqual(links.map((link) => link.name).sort(), Object.keys(native.files).sort(), where + ': the downloads');
  for (const { name, bytes } of links) assert.ok(Buffer.from(bytes).equals(native.files[name]), where + ': ' + name);
  assert.equal(await page.getAttribute('#f-output', 'data-stale'), null, where + ': fresh');
  return { args, native };
}
// A change made and the page looked at in the same task, before any
// computation can answer it: what the user sees right after the change.
async function changeAndLook(page, change) {
  return page.evaluate((change) => {
    const field = document.querySelector(change.selector);
    if (change.click) {
      field.click();
    } else {
      field.value = change.value;
      field.dispatchEvent(new Event(field.tagName === 'SELECT' || field.type === 'checkbox' ? 'change' : 'input', { bubbles: true }));
    }
    const output = document.querySelector(change.output);
    return {
      stale: output.dataset.stale === 'true',
      links: [...output.querySelectorAll('.downloads a')].map((link) => link.hasAttribute('href')),
      progress: output.querySelector('.progress').textContent,
    };
  }, change);
}

test('files: every change of an input or option marks the results out of date, then computes them again', async () => {
  const { context, page, errors } = await open({ hash: '#example' });
  const files = Object.assign({}, common.README.files);
  await expectFilesAsNative(page, files, 'the example');

  const cases = [
    { name: 'an option', change: { selector: '#o-decimals', value: '3' } },
    { name: 'a check box', change: { selector: '#o-flagged', click: true } },
    { name: 'the tolerance', change: { selector: '#o-a', value: '0.2' } },
    { name: 'another option', change: { selector: '#o-more', value: '--gross-limit=0.05' } },
  ];
  for (const { name, change } of cases) {
    const seen = await changeAndLook(page, Object.assign({ output: '#f-output' }, change));
    assert.equal(seen.stale, true, name + ': out of date at once');
    assert.ok(seen.links.length > 0 && seen.links.every((href) => !href), name + ': no download of the old results');
    assert.match(seen.progress, /nieaktualne/, name + ': and said so');
    await settle(page);
    await expectFilesAsNative(page, files, name);
  }
  assert.equal((await tableLines(page, '#f-results'))[1], '101;5023,995;6031,994', 'three decimals');

  // The point list removed: the lines' ends are unknown, no table is
  // computed, and nothing of the last run stays on screen.
  const seen = await changeAndLook(page, { selector: '#f-points-chosen button', click: true, output: '#f-output' });
  assert.equal(seen.stale, true);
  await settle(page);
  delete files['points.txt'];
  const { native } = await expectFilesAsNative(page, files, 'without the point list');
  assert.match(text(native.stderr), /--points/);
  assert.deepEqual(await tableLines(page, '#f-results'), []);
  assert.match(await page.textContent('#f-messages'), /--points/);

  // A new table pasted takes the chosen file's place.
  const pasted = 'nr;XA;YA;XB;YB;L;d\n7;0;0;100;0;100;25\n';
  assert.equal((await changeAndLook(page, { selector: '#t-survey', value: pasted, output: '#f-output' })).stale, true);
  await settle(page);
  await expectFilesAsNative(page, { 'wklejone.csv': pasted }, 'a pasted table');
  assert.deepEqual(await tableLines(page, '#f-results'), ['nr;X;Y', '7;25.000;0.000']);

  // No table at all: nothing is shown that belonged to the last one.
  await page.fill('#t-survey', '');
  await settle(page);
  assert.equal(await page.textContent('#f-status'), 'Najpierw wybierz albo wklej tabelę pomiaru.');
  assert.deepEqual(await tableLines(page, '#f-results'), []);
  assert.equal(await page.$$eval('#f-downloads a', (links) => links.length), 0);
  assert.equal(await page.isVisible('#f-sketch'), false);
  assert.deepEqual(errors, []);
  await context.close();
});

test('one line: a change marks the results out of date until they are computed again', async () => {
  const { context, page, errors } = await open({ hash: '#example' });
  await page.click('#mode-line');
  assert.equal(await page.getAttribute('#l-check', 'data-verdict'), 'within');
  const seen = await changeAndLook(page, { selector: '#l-L', value: '100,10', output: '#l-output' });
  assert.equal(seen.stale, true);
  assert.ok(seen.links.length === 3 && seen.links.every((href) => !href));
  await settle(page);
  assert.equal(await page.getAttribute('#l-output', 'data-stale'), null);
  assert.equal(await page.getAttribute('#l-check', 'data-verdict'), 'beyond');
  assert.deepEqual((await offered(page, '#l-downloads')).map((link) => !!link.bytes), [true, true, true]);
  // The progress line is there from the moment a run starts.
  assert.equal(await page.evaluate(() => {
    window.prostaPage.computeLine();
    return document.getElementById('l-progress').textContent;
  }), 'Liczę…');
  await settle(page);
  assert.equal(await page.textContent('#l-progress'), '');
  assert.deepEqual(errors, []);
  await context.close();
});

// A line of 104.000 m: L as measured, the tolerance typed or not, and what
// the page must say of it.
test('a line not judged is never shown as a pass, and one beyond the gross limit is shown as such', async () => {
  const { context, page, errors } = await open();
  const line = { A: '1', XA: '0', YA: '0', B: '2', XB: '104', YB: '0' };
  for (const [field, value] of Object.entries(line)) await page.fill('#l-' + field, value);
  await page.fill('#l-d-0', '50');
  const cases = [
    { L: '105,196', a: '', verdict: 'notJudged', says: /f_d = 1,196 m[\s\S]*nie oceniono: nie podano odchyłki/ },
    { L: '105,196', a: '1,5', verdict: 'within', says: /w granicy odchyłki \(odchyłka dopuszczalna f_d max = 1,5 m\)/ },
    { L: '105,196', a: '0,5', verdict: 'beyond', says: /ponad odchyłką/ },
    // 0.1 m + 2 % of 110 m is 2.3 m: a misclosure of 6 m is no measuring error.
    { L: '110,0', a: '', verdict: 'gross', says: /f_d = 6,000 m[\s\S]*błąd gruby/ },
  ];
  const colours = {};
  for (const { L, a, verdict, says } of cases) {
    await page.fill('#l-L', L);
    await page.fill('#l-a', a);
    await settle(page);
    const where = 'L ' + L + ', a ' + (a || 'none');
    assert.equal(await page.getAttribute('#l-check', 'data-verdict'), verdict, where);
    assert.match(await page.textContent('#l-check'), says, where);
    colours[verdict] = await page.$eval('#l-check', (element) => getComputedStyle(element).backgroundColor);
  }
  assert.notEqual(colours.notJudged, colours.within, 'not judged looks unlike a pass');
  assert.notEqual(colours.notJudged, colours.beyond);
  assert.equal(colours.gross, colours.beyond);

  // The files mode's table of checks, without a tolerance: not judged, and gross.
  await page.click('#mode-files');
  await page.fill('#t-survey', 'nr;XA;YA;XB;YB;L;d\n1;0;0;104;0;105,196;50\n2;0;0;104;0;110;50\n');
  await settle(page);
  assert.deepEqual(await tableLines(page, '#f-checks'), ['wiersz;prosta;L;d_AB;f_d;ocena',
    '2;-;105,196;104,000;1,196;nie oceniono: nie podano odchyłki', '3;-;110,000;104,000;6,000;błąd gruby: ponad granicą błędu grubego']);
  assert.deepEqual(await page.$$eval('#f-checks tbody tr:not(.gap)', (rows) => rows.map((row) => row.className)), ['notJudged', 'gross']);
  assert.match(await page.textContent('#f-rule'), /granica błędu grubego/);
  const verdictColours = await page.$$eval('#f-checks .verdict', (cells) => cells.map((cell) => getComputedStyle(cell).color));
  assert.notEqual(verdictColours[0], verdictColours[1]);
  assert.deepEqual(errors, []);
  await context.close();
});

// The longest numbers a surveyor types: PL-2000 coordinates with four
// decimals, a point number with a prefix, a long L.
const LONG = { A: 'sł.1234', XA: '5792341,1234', YA: '7503217,7150', B: 'sł.1235', XB: '5792441,1234', YB: '7503317,7150',
  L: '141,4214', a: '0,0300', b: '0,00015' };

async function cutFields(page, selector) {
  return page.$$eval(selector, (fields) => fields.filter((field) => field.offsetParent !== null && field.scrollWidth > field.clientWidth)
    .map((field) => field.id + ': ' + field.value + ' (' + field.clientWidth + ' px for ' + field.scrollWidth + ')'));
}

test('every field shows its whole number at a phone’s and a desk’s width, and on paper', async () => {
  for (const width of [360, 1366]) {
    const { context, page, errors } = await open({ viewport: { width, height: 900 } });
    for (const [field, value] of Object.entries(LONG)) await page.fill('#l-' + field, value);
    await page.fill('#l-nr-0', 'sł.1236');
    await page.fill('#l-d-0', '141,4214');
    await page.fill('#l-h-0', '-12,3456');
    await settle(page);
    assert.deepEqual(await cutFields(page, '#line input'), [], width + ' px, one line');
    await page.click('#mode-files');
    for (const [id, value] of [['#o-a', '0,0300'], ['#o-b', '0,00015'], ['#o-scale', '0,999923']]) await page.fill(id, value);
    assert.deepEqual(await cutFields(page, '#files .options input'), [], width + ' px, files');
    await settle(page);
    if (width === 1366) {
      await page.click('#mode-line');
      await settle(page);
      const pdf = path.join(scratch, 'fields.pdf');
      await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
      const printed = execFileSync('pdftotext', ['-layout', '-f', '1', '-l', '1', pdf, '-'], { encoding: 'utf8' });
      for (const value of Object.values(LONG).concat(['sł.1236', '141,4214', '-12,3456'])) {
        if (value) assert.ok(printed.includes(value), 'printed whole: ' + value);
      }
    }
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('a quoted cell with the separator in it is one cell of the results, as the file has it', async () => {
  const { context, page, errors } = await open({ viewport: { width: 1366, height: 900 } });
  await page.click('#mode-files');
  await page.fill('#t-points', common.README.files['points.txt']);
  await page.fill('#t-survey', 'nr;A;B;L;d;h;opis\n101;12;13;100,02;40;;"róg; narożnik"\n102;;;;80;1,5;"płot ""nowy"""\n');
  await settle(page);
  assert.deepEqual(await tableLines(page, '#f-results'),
    ['nr;X;Y;opis', '101;5024,00;6031,99;róg; narożnik', '102;5046,79;6064,89;płot "nowy"']);
  assert.deepEqual(await page.$$eval('#f-results tr:not(.gap)', (rows) => rows.map((row) => row.cells.length)), [4, 4, 4]);
  assert.deepEqual(errors, []);
  await context.close();
});

// Ten thousand points on 100 lines, the results table painted only where
// it is seen, and a message's place far down still leading to its row.
test('a table of ten thousand rows is painted where it is seen, every row still reached', async () => {
  const rows = ['nr;XA;YA;XB;YB;L;d;h'];
  for (let i = 0; i < 10000; ++i) rows.push([i + 1, 0, i, 100, i, i === 9000 ? '10O' : '100,00', (i % 100) + ',5', (i % 7) - 3].join(';'));
  const survey = rows.join('\n') + '\n';
  fs.writeFileSync(path.join(scratch, 'big.csv'), survey);
  const { context, page, errors } = await open({ viewport: { width: 1366, height: 900 } });
  await page.click('#mode-files');
  await page.setInputFiles('#f-survey', path.join(scratch, 'big.csv'));
  await settle(page);
  const { args, native } = await nativeOfLastRun(page, { 'big.csv': survey });
  const written = text(native.files[args[args.indexOf('-o') + 1]]).trimEnd().split('\n');
  assert.equal(await page.getAttribute('#f-results table', 'aria-rowcount'), String(written.length));
  const painted = await page.$$eval('#f-results tbody tr:not(.gap)', (found) => found.length);
  assert.ok(painted > 0 && painted < 200, painted + ' rows painted of ' + written.length);
  // Scrolled to the end, the last rows are the file's.
  // The table paints at the next frame after a scroll: two frames later it has.
  await page.$eval('#f-results .vt', (scroller) => new Promise((resolve) => {
    scroller.scrollTop = scroller.scrollHeight;
    requestAnimationFrame(() => requestAnimationFrame(resolve));
  }));
  const lines = await tableLines(page, '#f-results');
  assert.deepEqual(lines.slice(-3), written.slice(-3));
  // The rejected row 9002 of the survey, by its message's link.
  await page.click('#f-messages a[href="#src-9002"]');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'src-9002');
  assert.match(await page.getAttribute('#src-9002', 'class'), /rejected/);
  assert.equal(await page.textContent('#src-9002 td'), rows[9001]);
  assert.deepEqual(errors, []);
  await context.close();
});

test('no request leaves the page', noRequestLeft);
