// The page's module under node: the model's tables, the README's example and
// the one-line form give the bytes of the native program and of the model.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const common = require('./common.js');
const lineTable = require('../../web/line-table.js');
const messages = require('../../web/messages.js');

let runner;
test.before(async () => {
  runner = await common.loadRunner();
});

const text = (bytes) => Buffer.from(bytes).toString('utf8');
const FAILURE_CLASSES = new Set(['EZeroDivide', 'EOverflow', 'EInvalidOp']);
// The model's lines and points are drawn at random, not measured: no gross
// check, chainages and offsets of any length, and their axes as given.
const RANDOM_POINTS = ['--gross-limit=off', '--max-extension=off', '--max-offset=off', '--axes=ne'];
// A measured length below zero is refused before any arithmetic.
function negativeLength(field) {
  const digit = field.search(/[1-9]/);
  const exponent = field.search(/[eE]/);
  return field.startsWith('-') && digit >= 0 && (exponent < 0 || digit < exponent);
}

// Each row of a table a line of its own, named after its line in the table.
function tableAsCsv(rows, header, inputs, extra) {
  const lines = ['nr;A;B;' + header];
  for (const row of rows) {
    const name = String(row.line);
    lines.push([name, 'a' + name, 'b' + name].concat(row.fields.slice(0, inputs)).join(';') + extra);
  }
  return lines.join('\n') + '\n';
}
function resultsByNumber(output) {
  const results = new Map();
  for (const line of output.split('\n').slice(1)) {
    if (line === '') continue;
    const separator = line.indexOf(';');
    results.set(line.slice(0, separator), line.slice(separator + 1));
  }
  return results;
}

function checkPointTable(name, header, inputs, options) {
  const rows = common.loadVectors(name, inputs + 4);
  const hasLength = header.includes(';L;');
  const files = { 'table.csv': tableAsCsv(rows, header, inputs, '') };
  for (const decimals of [2, 3]) {
    const args = options.concat(['-n', String(decimals), 'table.csv']);
    const result = runner.run(args, files, 'en');
    const results = resultsByNumber(result.stdout);
    let failures = 0;
    rows.forEach((row, index) => {
      const where = name + ':' + row.line + ' with ' + decimals + ' decimals';
      const first = row.fields[inputs + (decimals === 2 ? 0 : 2)];
      const second = row.fields[inputs + (decimals === 2 ? 1 : 3)];
      const found = results.get(String(row.line));
      if ((hasLength && negativeLength(row.fields[4])) || FAILURE_CLASSES.has(first)) {
        ++failures;
        assert.equal(found, undefined, where);
        assert.ok(result.stderr.includes('table.csv:' + (index + 2) + ': '), where);
      } else {
        assert.equal(found, first + ';' + second, where);
      }
    });
    assert.equal(results.size, rows.length - failures);
    assert.equal(result.status, failures > 0 ? 1 : 0);
    if (common.haveNative()) {
      const native = common.runNative(args, files, 'en');
      assert.equal(result.stdout, text(native.stdout), name + ': standard output as the native program');
      assert.equal(result.stderr, text(native.stderr), name + ': messages as the native program');
      assert.equal(result.status, native.status);
    }
  }
}

test('points on lines: the model table, with 2 and 3 decimals', () => {
  checkPointTable('batch_forward.tsv', 'XA;YA;XB;YB;L;d;h', 7, RANDOM_POINTS);
});

test('the inverse: the model table, with 2 and 3 decimals', () => {
  checkPointTable('batch_inverse.tsv', 'XA;YA;XB;YB;X;Y', 6, [...RANDOM_POINTS, '--inverse']);
});

test('the length check: d_AB and f_d in the form as the model has them', () => {
  const rows = common.loadVectors('batch_length.tsv', 7);
  const files = { 'table.csv': tableAsCsv(rows, 'XA;YA;XB;YB;L;d', 5, ';0') };
  const args = ['-r', 'form.txt', '-o', 'points.csv', 'table.csv'];
  const result = runner.run(args, files, 'en');
  const checks = new Map();
  let place = null;
  for (const line of text(result.files['form.txt']).split('\n')) {
    const open = line.indexOf('(table.csv:');
    if (line.startsWith('Line ') && open >= 0) place = line.slice(open + 11, line.length - 1);
    else if (line.startsWith('d_AB = ')) checks.set(place, line);
  }
  rows.forEach((row, index) => {
    const where = 'batch_length.tsv:' + row.line;
    const found = checks.get(String(index + 2));
    if (FAILURE_CLASSES.has(row.fields[5]) || negativeLength(row.fields[4])) {
      assert.equal(found, undefined, where);
      return;
    }
    assert.ok(found, where);
    assert.equal(found.slice(0, found.indexOf(' m')), 'd_AB = ' + row.fields[5], where);
    const misclosure = found.indexOf('f_d = ');
    assert.equal(found.slice(misclosure, found.indexOf(' m', misclosure)), 'f_d = ' + row.fields[6], where);
  });
  if (common.haveNative()) {
    const native = common.runNative(args, files, 'en');
    assert.deepEqual(Object.keys(result.files).sort(), Object.keys(native.files).sort());
    for (const [name, bytes] of Object.entries(native.files)) {
      assert.ok(Buffer.from(result.files[name]).equals(bytes), name + ' as the native program writes it');
    }
  }
});

test("the README's example: points, messages, status and form", () => {
  const result = runner.run(common.README.args, common.README.files, 'en');
  assert.equal(result.stdout, common.README.stdout);
  assert.equal(result.stderr, common.README.stderr);
  assert.equal(result.status, common.README.status);
  assert.match(text(result.files['form.txt']), /f_d = 0\.100 m {3}f_d max = 0\.030 m {3}BEYOND THE LIMIT/);
  if (common.haveNative()) {
    for (const language of ['en', 'pl']) {
      const args = common.README.args.concat(['--sketch', 's.svg', '--geojson', 'p.geojson', '--dxf', 'p.dxf', '-o', 'p.csv']);
      const page = runner.run(args, common.README.files, language);
      const native = common.runNative(args, common.README.files, language);
      assert.equal(page.stderr, text(native.stderr), language);
      assert.equal(page.status, native.status);
      for (const [name, bytes] of Object.entries(native.files)) {
        assert.ok(Buffer.from(page.files[name]).equals(bytes), language + ': ' + name);
      }
    }
  }
});

test('the command line is the program’s: help, a usage error, a missing file', () => {
  const help = runner.run(['--help'], {}, 'en');
  assert.equal(help.status, 0);
  assert.match(help.stdout, /^Usage: prosta-batch \[OPTION\]\.\.\. \[FILE\]\.\.\.\n/);
  const usage = runner.run(['--decimals=9', 'x.csv'], {}, 'en');
  assert.equal(usage.status, 2);
  assert.match(usage.stderr, /^prosta-batch: .*"9"\n.*--help/);
  assert.equal(usage.stdout, '');
  // The page's argument lists hold to the program's declared options.
  assert.deepEqual(runner.options().find((option) => option.long === 'tolerance'),
    { long: 'tolerance', short: 't', alias: '', argument: true });
  assert.throws(() => runner.run(['--tolerence=0.1', 'x.csv'], {}, 'en'), /declares no option --tolerence/);
  assert.throws(() => runner.run(['-o', 'out.csv', '-T', 'x.csv'], {}, 'en'), /declares no option -T/);
  const missing = runner.run(['nothing.csv'], {}, 'pl');
  assert.equal(missing.status, 1);
  assert.match(missing.stderr, /^prosta-batch: nothing\.csv: /);
  if (common.haveNative()) {
    for (const args of [['--decimals=9', 'x.csv'], ['nothing.csv'], ['-o', 'survey.csv', 'survey.csv']]) {
      const page = runner.run(args, { 'survey.csv': common.README.files['survey.csv'] }, 'pl');
      const native = common.runNative(args, { 'survey.csv': common.README.files['survey.csv'] }, 'pl');
      assert.equal(page.stderr, text(native.stderr), args.join(' '));
      assert.equal(page.status, native.status, args.join(' '));
    }
  }
});

// The one-line form with offsets of zero: the model's digits of the dialogue
// (batch_forward.tsv's rows whose h is zero are the dialogue's own steps).
test('one line with no offsets gives prosta’s digits', () => {
  const rows = common.loadVectors('batch_forward.tsv', 11).filter((row) => Number(row.fields[6]) === 0);
  assert.ok(rows.length > 0);
  for (const row of rows) {
    const [XA, YA, XB, YB, L, d, h] = row.fields;
    const table = lineTable.build({ XA, YA, XB, YB, L }, [{ nr: '7', d, h }], { outputs: RANDOM_POINTS });
    const result = runner.run(table.args, { [table.name]: table.text }, 'en');
    const where = 'batch_forward.tsv:' + row.line;
    if (FAILURE_CLASSES.has(row.fields[7]) || negativeLength(L)) {
      assert.equal(result.stdout, 'nr;X;Y\n', where);
      assert.equal(result.status, 1, where);
    } else {
      assert.equal(result.stdout, 'nr;X;Y\n7;' + row.fields[7] + ';' + row.fields[8] + '\n', where);
    }
  }
});

// And the console program's own sessions, where each answer is a number on a
// line of its own, which the one-line form takes as it is. The console reads
// a number text of at most 64 bytes; the form has no such limit, so longer
// answers are no common ground.
test('one line gives the digits of prosta’s sessions', (t) => {
  const pattern = /^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/;
  const number = { test: (answer) => answer.length <= 64 && pattern.test(answer) };
  let compared = 0;
  for (const { fields } of common.loadVectors('sessions.tsv', 4)) {
    if (fields[2] !== '-') continue;
    const answers = Buffer.from(fields[0], 'hex').toString('latin1').split('\n').map((line) => line.replace(/^[ \t\r]+|[ \t\r]+$/g, ''));
    const output = Buffer.from(fields[1], 'hex').toString('latin1');
    if (answers.length < 6 || !answers.slice(0, 5).every((answer) => number.test(answer)) || !/^\d+$/.test(answers[5])) continue;
    const count = Number(answers[5]);
    const xs = [...output.matchAll(/X= *(\S+)m/g)].map((found) => found[1]);
    const ys = [...output.matchAll(/Y= *(\S+)m/g)].map((found) => found[1]);
    const distances = answers.slice(6, 6 + count);
    if (count === 0 || xs.length !== count || distances.length !== count || !distances.every((d) => number.test(d))) continue;
    const [XA, YA, XB, YB, L] = answers;
    const rows = distances.map((d, index) => ({ nr: String(index + 1), d, h: '' }));
    const table = lineTable.build({ XA, YA, XB, YB, L }, rows, { outputs: RANDOM_POINTS });
    const result = runner.run(table.args, { [table.name]: table.text }, 'en');
    // prosta-batch refuses what a surveyor cannot mean (A and B that
    // coincide, say) where the dialogue goes on: such a point is missing and
    // its row named; every point computed has the dialogue's digits.
    const written = resultsByNumber(result.stdout);
    xs.forEach((x, index) => {
      const found = written.get(String(index + 1));
      if (found === undefined) {
        assert.match(result.stderr, new RegExp('^prosta\\.tsv:' + (index + 2) + ': ', 'm'), fields[0]);
        return;
      }
      assert.equal(found, x + ';' + ys[index], fields[0]);
      ++compared;
    });
  }
  assert.ok(compared > 0);
  t.diagnostic(compared + ' points of the sessions compared');
});

test('one line: a wrong cell is placed in its field with the program’s reason', () => {
  const place = (result, built) => messages.read(result.stderr).messages.filter((message) => message.column !== null)
    .map((message) => ({ line: message.line, row: built.rowOfLine(message.line), column: message.column, reason: message.reason }));
  const table = lineTable.build({ XA: '100', YA: '2x00', XB: '300', YB: '200', L: '200' },
    [{ nr: '1', d: '50', h: '' }, { nr: '2', d: '7O', h: '1,5' }], {});
  const result = runner.run(['--messages=json'].concat(table.args), { [table.name]: table.text }, 'pl');
  assert.deepEqual(place(result, table)[0], { line: 2, row: 0, column: 'YA', reason: '"2x00": to nie jest liczba' });
  assert.equal(result.status, 1);
  const fixed = lineTable.build({ XA: '100', YA: '200,0', XB: '300', YB: '200', L: '200' },
    [{ nr: '1', d: '50', h: '' }, { nr: '2', d: '7O', h: '1,5' }], {});
  const second = runner.run(['--messages=json'].concat(fixed.args), { [fixed.name]: fixed.text }, 'en');
  const placed = place(second, fixed)[0];
  assert.equal(placed.row, 1);
  assert.equal(placed.column, 'd');
  assert.match(placed.reason, /letter O/);
  // YA was typed with a decimal comma: the points come back with one.
  assert.equal(second.stdout, 'nr;X;Y\n1;150,00;200,00\n');
});

// The page's progress line: the run tells how many of its inputs' bytes it
// has read, in order, up to all of them, and nothing after the run.
test('a run tells its progress through the inputs it reads', () => {
  const rows = ['nr;A;B;L;d;h'];
  for (let i = 0; i < 20000; ++i) rows.push([i + 1, i === 0 ? 12 : '', i === 0 ? 13 : '', i === 0 ? '100,02' : '', (i % 100) + ',5', ''].join(';'));
  const files = { 'survey.csv': rows.join('\n') + '\n', 'points.txt': common.README.files['points.txt'] };
  const total = Buffer.byteLength(files['survey.csv']) + Buffer.byteLength(files['points.txt']);
  const told = [];
  const result = runner.run(['-p', 'points.txt', '-o', 'out.csv', 'survey.csv'], files, 'en', (done, all) => told.push([done, all]));
  assert.equal(result.status, 0);
  assert.ok(told.length > 2, told.length + ' reports');
  assert.ok(told.every(([, all]) => all === total), 'of all the inputs’ bytes');
  assert.ok(told.every(([done], index) => index === 0 || done > told[index - 1][0]), 'always further');
  assert.equal(told[told.length - 1][0], total, 'to the end');
  const after = told.length;
  runner.run(['-p', 'points.txt', '-o', 'out.csv', 'survey.csv'], files, 'en');
  assert.equal(told.length, after, 'a run without a listener tells no one');
});
