// The page's readers of what the program writes, under node: the point list
// through the page's CSV reader (against a table of cases and against
// Python's csv module on the native program's own output), the messages'
// places and kinds and each line's check from the program's JSON messages,
// and the number the one-line form gives a new row.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const common = require('./common.js');
const csv = require('../../web/csv.js');
const results = require('../../web/results.js');
const messages = require('../../web/messages.js');
const lineTable = require('../../web/line-table.js');

const text = (bytes) => Buffer.from(bytes).toString('utf8');
const allRows = (table) => Array.from({ length: table.rows }, (_, row) => csv.rowCells(table, row));

test('the CSV reader: quotes keep separators, quotes and line ends in a cell', () => {
  const cases = [
    { name: 'plain cells', text: 'nr;X;Y\n1;2,50;3\n', rows: [['nr', 'X', 'Y'], ['1', '2,50', '3']] },
    { name: 'a quoted separator', text: 'nr;opis\n1;"róg; narożnik"\n', rows: [['nr', 'opis'], ['1', 'róg; narożnik']] },
    { name: 'doubled quotes', text: '1;"say ""hi"""\n', rows: [['1', 'say "hi"']] },
    { name: 'a quoted line end', text: '1;"two\nlines";x\n2;y\n', rows: [['1', 'two\nlines', 'x'], ['2', 'y']] },
    { name: 'a quoted lone CR', text: '1;"a\rb"\r\n2;c\r\n', rows: [['1', 'a\rb'], ['2', 'c']] },
    { name: 'CR LF line ends', text: 'a,b\r\nc,d\r\n', separator: ',', rows: [['a', 'b'], ['c', 'd']] },
    { name: 'empty cells, at the end too', text: '1;;3;\n;;;\n', rows: [['1', '', '3', ''], ['', '', '', '']] },
    { name: 'no line end after the last row', text: '1;2', rows: [['1', '2']] },
    { name: 'a quoted number', text: '"4;a";5\n', rows: [['4;a', '5']] },
    { name: 'tabs', text: 'nr\tX\n"a\tb"\t1\n', separator: '\t', rows: [['nr', 'X'], ['a\tb', '1']] },
  ];
  for (const { name, text: input, separator, rows } of cases) {
    const table = csv.index(input, separator || ';');
    assert.deepEqual(allRows(table), rows, name);
    assert.equal(table.rows, rows.length, name);
  }
  // Widths count what a cell shows: its quotes and doubled quotes are not shown.
  assert.deepEqual(csv.index('ab;"c""d"\n', ';').widths, [2, 3]);
});

test('the point list read back as Python’s csv module reads the native program’s file', (t) => {
  const python = ['python3', '/usr/bin/python3'].find((name) => spawnSync(name, ['-c', 'import csv'], { stdio: 'ignore' }).status === 0);
  if (!python || !common.haveNative()) {
    t.skip('no python3 or no native prosta-batch');
    return;
  }
  const files = {
    'q.csv': 'nr;A;B;L;d;h;opis;kod\n1;12;13;100,02;10;;"róg; narożnik";A\n2;;;;20;;"say ""hi""";"#7"\n' +
      '3;;;;30;;" lead";x\n"4;a";;;;40;;plain;\n5;;;;50;;"a\rb";\n',
    'p.txt': '12 5000.00 6000.00\n13 5060.00 6080.00\n',
  };
  for (const extra of [[], ['--excel'], ['--separator=,']]) {
    const native = common.runNative(['-p', 'p.txt', '-o', 'out.csv'].concat(extra, ['q.csv']), files, 'en');
    const bytes = native.files['out.csv'];
    const table = results.readPointList(bytes);
    const separator = extra.includes('--separator=,') ? ',' : ';';
    const oracle = spawnSync(python, ['-c',
      'import csv, io, json, sys\n' +
      'source = io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8-sig", newline="")\n' +
      'print(json.dumps(list(csv.reader(source, delimiter=sys.argv[1]))))', separator], { input: bytes });
    assert.equal(oracle.status, 0, text(oracle.stderr));
    const expected = JSON.parse(text(oracle.stdout));
    assert.deepEqual(allRows(table), expected, extra.join(' ') || 'the default dialect');
    assert.equal(table.separator, separator);
    assert.deepEqual(table.header, ['nr', 'X', 'Y', 'opis', 'kod']);
    assert.equal(table.mark, extra.includes('--separator=,') ? '.' : ',');
    assert.ok(expected.some((row) => row.includes('róg; narożnik')), 'the quoted cell is one cell');
  }
});

test('messages: the place, the column and the kind of each, read as data', (t) => {
  if (!common.haveNative()) {
    t.skip('no native prosta-batch');
    return;
  }
  const files = {
    's.csv': 'nr;A;B;L;d;h\n101;12;13;100,02;40;\n102;;;;8O;\n103;;;;60;x\n201;13;14;50,10;25;-2\n',
    'p.txt': '12 5000.00 6000.00\n13 5060.00 6080.00\n14 5060.00 6130.00\n',
  };
  const args = ['-p', 'p.txt', '-t', '0.03', '-o', 'o.csv', 's.csv'];
  for (const language of ['en', 'pl']) {
    const native = common.runNative(['--messages=json'].concat(args), files, language);
    const read = messages.read(text(native.stderr));
    const summary = read.messages.map(({ kind, file, line, column }) => [kind, file, line, column].map(String).join(' '));
    assert.deepEqual(summary, ['rejected s.csv 3 d', 'rejected s.csv 4 h', 'flagged s.csv 5 null', 'summary null 0 null'], language);
    // The texts are the text form's lines, byte for byte.
    const human = text(common.runNative(args, files, language).stderr);
    assert.deepEqual(read.messages.map((message) => message.text), human.trimEnd().split('\n'), language);
    assert.equal(read.text, human, language);
    assert.match(read.messages[0].reason, /^"8O": /);
    assert.deepEqual(read.messages.map((message) => message.code), ['letter-o', 'not-a-number', 'beyond-limit', 'summary']);
  }
  // A refused command line names its option; the pointer to --help is dropped.
  const usage = common.runNative(['--messages=json', '--tolerance=3cm', 's.csv'], files, 'pl');
  const read = messages.read(text(usage.stderr));
  assert.equal(usage.status, 2);
  assert.deepEqual(read.messages.map(({ kind, option }) => kind + ' ' + option), ['usage --tolerance']);
  assert.doesNotMatch(read.messages[0].reason, /--help/);
  assert.equal(read.total, 1);
});

test('each line’s check from the program’s line checks: its figures as it writes them, its verdict', (t) => {
  if (!common.haveNative()) {
    t.skip('no native prosta-batch');
    return;
  }
  const files = {
    's.csv': 'nr;XA;YA;XB;YB;L;d\n1;0;0;100;0;100,020;10\n2;0;0;0;50;49,9;5\n3;;;;;;7\n4;0;0;0;50;55,2;5\n',
    'n.csv': 'nr;XA;YA;XB;YB;X;Y\n1;0;0;0;50;3;5\n',
  };
  const checked = (args) => messages.read(text(common.runNative(['--messages=json'].concat(args), files, 'en').stderr)).lines;
  // 55.2 against 50.000 is beyond the gross limit, 0.1 m + 2 % of L; within
  // it a line is not judged, there being no tolerance.
  const figures = ({ row, L, d_AB, f_d, f_d_max, verdict, gross, flagged }) => [row, L, d_AB, f_d, f_d_max, verdict, gross, flagged];
  assert.deepEqual(checked(['s.csv']).map(figures), [
    [2, '100.020', '100.000', '0.020', null, 'not-judged', false, false],
    [3, '49.900', '50.000', '-0.100', null, 'not-judged', false, false],
    [5, '55.200', '50.000', '5.200', '1.204', 'beyond', true, true]]);
  assert.deepEqual(checked(['-t', '0.05', 's.csv']).map(figures).map((line) => line.slice(4)), [
    ['0.050', 'within', false, false], ['0.050', 'beyond', false, true], ['0.050', 'beyond', false, true]]);
  // The inverse of a table without L: no L and no f_d to show.
  assert.deepEqual(checked(['--inverse', 'n.csv']).map(({ L, d_AB, f_d }) => [L, d_AB, f_d]), [[null, '50.000', null]]);
  assert.deepEqual(messages.read('').lines, []);
});

test('Enter after a point number gives the next row its number', () => {
  const cases = [['1', '2'], ['sł.2', 'sł.3'], ['P009', 'P010'], ['99', '100'], ['101a', ''], ['', ''],
    ['12-7', '12-8'], ['123456789012345678901', '123456789012345678902']];
  for (const [previous, next] of cases) assert.equal(lineTable.nextNumber(previous), next, previous);
});
