// What the web tests share: where the built page and module are, the
// expected-result tables, the README's example and the native program.
'use strict';

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const ROOT = path.resolve(__dirname, '..', '..');
const BUILD = process.env.PROSTA_WEB_BUILD || path.join(ROOT, 'build', 'web');
const NATIVE = process.env.PROSTA_NATIVE_BATCH || path.join(ROOT, 'build', 'release', 'prosta-batch');
// The status CTest reads as "skipped".
const SKIP = 77;

function skip(why) {
  console.log('SKIPPED: ' + why);
  process.exit(SKIP);
}

// A table of tests/data: its rows as { line, fields }, comments left out.
function loadVectors(name, columns) {
  const text = fs.readFileSync(path.join(ROOT, 'tests', 'data', name), 'utf8');
  const rows = [];
  text.split('\n').forEach((line, index) => {
    if (line === '' || line.startsWith('#')) return;
    const fields = line.split('\t');
    if (fields.length !== columns) throw new Error(name + ':' + (index + 1) + ': ' + fields.length + ' fields');
    rows.push({ line: index + 1, fields });
  });
  return rows;
}

// The README's example, its command line and what prosta-batch answers.
const README = {
  files: {
    'survey.csv': 'nr;A;B;L;d;h\n101;12;13;100,02;40;\n102;;;;80;1,5\n201;13;14;50,10;25;-2\n',
    'points.txt': '12 5000.00 6000.00\n13 5060.00 6080.00\n14 5060.00 6130.00\n',
  },
  args: ['-p', 'points.txt', '-t', '0.03', '-r', 'form.txt', 'survey.csv'],
  stdout: 'nr;X;Y\n101;5024,00;6031,99\n102;5046,79;6064,89\n',
  stderr:
    'survey.csv:4: line 13-14: f_d = 0.100 m beyond f_d max = 0.030 m\n' +
    'prosta-batch: rows rejected: 0, lines beyond the limit: 1, points withheld: 1 (--write-flagged writes them)\n',
  status: 1,
};

function haveNative() {
  return fs.existsSync(NATIVE);
}

// The native program in a scratch folder holding the files, in English.
// Returns { status, stdout, stderr, files: { name: Buffer } } with the files
// it wrote (those not among the inputs).
function runNative(args, files, language) {
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'prosta-web-'));
  try {
    for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), content);
    const result = spawnSync(NATIVE, args, {
      cwd: folder,
      env: { PATH: process.env.PATH, LANG: language === 'pl' ? 'pl_PL.UTF-8' : 'C' },
      maxBuffer: 1 << 30,
    });
    const written = {};
    for (const name of fs.readdirSync(folder)) {
      if (!(name in files)) written[name] = fs.readFileSync(path.join(folder, name));
    }
    return { status: result.status, stdout: result.stdout, stderr: result.stderr, files: written };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The page's module in node: resolves to the runner of web/runner.js.
function loadRunner() {
  const modulePath = path.join(BUILD, 'prosta-module.js');
  if (!fs.existsSync(modulePath)) skip('no ' + modulePath + ' (make web builds it; it needs emscripten)');
  const factory = require(modulePath);
  const compiled = new WebAssembly.Module(fs.readFileSync(path.join(BUILD, 'prosta-module.wasm')));
  return require(path.join(ROOT, 'web', 'runner.js')).create(factory, compiled);
}

module.exports = { ROOT, BUILD, NATIVE, SKIP, skip, loadVectors, README, haveNative, runNative, loadRunner };
