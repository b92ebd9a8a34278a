// The smaller things a user meets, in headless Chromium: a typo in the
// tolerance said at its field; the coordinate system as a control where the
// program's note asks for it; the check in the results' decimal mark; the
// keyboard alone (Enter numbers the next point, the tables and the messages'
// places reached); a spreadsheet's own file told to be saved as CSV; the
// page without scripts; the tables' accessible names.
'use strict';

const { test, assert, fs, path, scratch, open, settle, tableLines, noRequestLeft } = require('./browser.js');

async function typeLine(page, line, rows) {
  for (const [field, value] of Object.entries(line)) await page.fill('#l-' + field, value);
  for (const [index, row] of rows.entries()) {
    if (index > 0) await page.click('#l-add');
    for (const [column, value] of Object.entries(row)) await page.fill('#l-' + column + '-' + index, value);
  }
  await settle(page);
}
const LINE = { A: '12', XA: '5000,00', YA: '6000,00', B: '13', XB: '5060,00', YB: '6080,00', L: '100,02', a: '0,03', b: '' };

test('a typo in the tolerance is said at its field, in the page’s words, without a pointer to --help', async () => {
  const { context, page, errors } = await open();
  await typeLine(page, LINE, [{ nr: '1', d: '40' }]);
  const cases = [
    { a: '3cm', b: '', invalid: ['l-a'], says: /odchyłka a: „3cm” to nie liczba metrów: wpisz samą liczbę, np\. 0,03 dla 3 cm\./ },
    { a: '0,03', b: '1%', invalid: ['l-b'], says: /b: „1%” to nie liczba metrów/ },
    { a: '3 cm', b: '0,0001', invalid: ['l-a'], says: /„3 cm” to nie liczba metrów/ },
    // b alone is never taken for a tolerance without a word.
    { a: '', b: '0,0001', invalid: ['l-a'], says: /b bez a: wpisz też a/ },
  ];
  for (const { a, b, invalid, says } of cases) {
    await page.fill('#l-a', a);
    await page.fill('#l-b', b);
    await settle(page);
    const marked = await page.$$eval('#line [aria-invalid="true"]', (fields) => fields.map((field) => field.id));
    assert.deepEqual(marked, invalid, a + ' ' + b);
    const said = await page.textContent('#line-errors');
    assert.match(said, says);
    assert.doesNotMatch(said + (await page.textContent('#l-check')), /--help/);
  }
  await page.fill('#l-a', '0,03');
  await page.fill('#l-b', '');
  await settle(page);
  assert.deepEqual(await page.$$eval('#line [aria-invalid="true"]', (fields) => fields.length), 0);
  assert.equal(await page.getAttribute('#l-check', 'data-verdict'), 'within');

  // The files mode's fields likewise.
  await page.click('#mode-files');
  await page.fill('#t-survey', 'nr;XA;YA;XB;YB;L;d\n1;0;0;100;0;100;25\n');
  await page.fill('#o-a', '3cm');
  await settle(page);
  assert.equal(await page.getAttribute('#o-a', 'aria-invalid'), 'true');
  assert.match(await page.textContent('#o-error'), /„3cm” to nie liczba metrów/);
  await page.fill('#o-a', '');
  await page.fill('#o-b', '0,0001');
  await settle(page);
  assert.equal(await page.getAttribute('#o-a', 'aria-invalid'), 'true');
  assert.match(await page.textContent('#o-error'), /b bez a/);
  await page.fill('#o-b', '');
  await page.fill('#o-scale', 'abc');
  await settle(page);
  assert.equal(await page.getAttribute('#o-scale', 'aria-invalid'), 'true');
  assert.equal(await page.getAttribute('#o-a', 'aria-invalid'), null);
  assert.match(await page.textContent('#o-error'), /--scale .*"abc"/);
  assert.doesNotMatch(await page.textContent('#files'), /--help/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the one-line mode has the coordinate system its note speaks of, and the check takes the results’ mark', async () => {
  const { context, page, errors } = await open();
  // PL-2000 zone 7 coordinates, recognised by the program from the eastings.
  const line = { A: '501', XA: '5602117.31', YA: '7503217.71', B: '502', XB: '5602195.13', YB: '7503264.91', L: '91.04', a: '0.03', b: '' };
  await typeLine(page, line, [{ nr: '11', d: '20' }]);
  assert.match(await page.textContent('#l-check'), /PL-2000 nr 7 \(EPSG:2178\)[^\n]*--crs/);
  assert.match(await page.textContent('#l-check'), /d_AB = 91\.015 m/, 'decimal points typed, decimal points shown');
  assert.doesNotMatch(await page.textContent('#l-check'), /L·k/);
  await page.selectOption('#l-crs', '2000/7');
  await settle(page);
  assert.ok((await page.evaluate(() => window.prostaPage.lastLineArgs())).includes('--crs=2000/7'));
  assert.match(await page.textContent('#l-check'), /L·k = \d+\.\d{3} m/);
  assert.doesNotMatch(await page.textContent('#l-check'), /--crs/, 'no note of an option the mode has as a control');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the keyboard alone: Enter numbers the next point, and every table and place is reached', async () => {
  const { context, page, errors } = await open({ hash: '#example' });
  await page.click('#mode-line');
  await page.click('#new-job');
  await settle(page);
  const cases = [['sł.2', 'sł.3'], ['P009', 'P010'], ['12', '13']];
  for (const [index, [typed, next]] of cases.entries()) {
    await page.fill('#l-nr-' + index, typed);
    await page.press('#l-nr-' + index, 'Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'l-nr-' + (index + 1), typed);
    assert.equal(await page.inputValue('#l-nr-' + (index + 1)), next, 'after ' + typed);
  }
  // Enter in d goes down to the next point's d, a new point after the last.
  await page.press('#l-d-3', 'Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'l-d-4');
  assert.equal(await page.inputValue('#l-nr-4'), '14');

  // The files mode: Tab reaches the tables, Enter on a message's place
  // takes the focus to its row.
  await page.click('#undo');
  await settle(page);
  await page.click('#mode-files');
  await page.focus('#f-messages a');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'src-4');
  await page.locator('#f-checks a').last().focus();
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Wyniki: wykaz obliczonych punktów');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a spreadsheet’s own file is told to be saved as CSV, not read as text', async () => {
  const { context, page, errors } = await open();
  await page.click('#mode-files');
  const zip = Buffer.concat([Buffer.from('PK\x03\x04'), Buffer.alloc(60, 7)]);
  const ole = Buffer.concat([Buffer.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]), Buffer.alloc(60, 1)]);
  const cases = [
    { name: 'pomiar.ods', bytes: zip, kind: 'ODS' },
    { name: 'pomiar.xlsx', bytes: Buffer.from('nr;A;B\n'), kind: 'XLSX' },
    { name: 'pomiar.csv', bytes: zip, kind: 'zip' },
    { name: 'pomiar.txt', bytes: ole, kind: 'OLE' },
  ];
  for (const { name, bytes, kind } of cases) {
    fs.writeFileSync(path.join(scratch, name), bytes);
    await page.setInputFiles('#f-survey', path.join(scratch, name));
    await settle(page);
    const said = await page.textContent('#f-survey-error');
    assert.ok(said.includes('„' + name + '” to plik arkusza (' + kind + '), nie CSV: zapisz go w arkuszu jako CSV'), name + ': ' + said);
    assert.equal(await page.getAttribute('#f-survey', 'aria-invalid'), 'true');
    assert.equal(await page.isVisible('#f-survey-chosen'), false, name + ' is not taken');
    assert.deepEqual(await tableLines(page, '#f-source'), [], name + ' is not shown as text');
  }
  fs.writeFileSync(path.join(scratch, 'pomiar-ok.csv'), 'nr;XA;YA;XB;YB;L;d\n1;0;0;100;0;100;25\n');
  await page.setInputFiles('#f-survey', path.join(scratch, 'pomiar-ok.csv'));
  await settle(page);
  assert.equal(await page.textContent('#f-survey-error'), '');
  assert.deepEqual(await tableLines(page, '#f-results'), ['nr;X;Y', '1;25.00;0.00']);
  assert.deepEqual(errors, []);
  await context.close();
});

test('with scripts off the page says so instead of loading for ever', async () => {
  const { context, page } = await open({ javaScriptEnabled: false });
  assert.equal(await page.isVisible('.noscript'), true);
  assert.match(await page.textContent('.noscript'), /bez JavaScriptu nie działa: włącz skrypty/);
  assert.equal(await page.textContent('#loading'), '');
  await context.close();
});

test('the tables have accessible names', async () => {
  const { context, page, errors } = await open({ hash: '#example' });
  for (const name of ['Wyniki: wykaz obliczonych punktów', 'Kontrola długości prostych', 'Tabela pomiaru, wiersz po wierszu']) {
    assert.equal(await page.getByRole('table', { name }).count(), 1, name);
    assert.equal(await page.getByRole('region', { name }).count(), 1, name + ' scrolls as a region of that name');
  }
  await page.click('#mode-line');
  assert.equal(await page.getByRole('table', { name: 'Wyniki: obliczone punkty prostej' }).count(), 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('no request leaves the page', noRequestLeft);
