#!/usr/bin/env node
// The page's scripts as the page carries them: without their comments and
// indentation, every token as written. web/build-page.py runs it on each
// packed script; the sources in web/ keep their comments.
//
//   compact-script.js < SCRIPT > COMPACT
//
// acorn (Debian's node-acorn, which emscripten's own link needs too) reads
// the script, so that a "//" in a string, a template or a regular expression
// is never taken for a comment. Between two tokens a line break stays a line
// break, since one may end a statement, and any other space stays one space;
// what is dropped is only the comments and the layout. The result is read
// again and must give the same tokens, or nothing is written.
'use strict';

const acorn = require('acorn');

const OPTIONS = { ecmaVersion: 'latest', sourceType: 'script', allowHashBang: false };

function tokens(source) {
  const found = [];
  acorn.parse(source, Object.assign({ onToken: found }, OPTIONS));
  return found;
}

function compact(source) {
  const parts = [];
  let end = 0;
  for (const token of tokens(source)) {
    const gap = source.slice(end, token.start);
    // A comment over several lines ends a line as a line break does.
    if (/[\n\r\u2028\u2029]/.test(gap)) parts.push('\n');
    else if (gap !== '') parts.push(' ');
    parts.push(source.slice(token.start, token.end));
    end = token.end;
  }
  return parts.join('').trimStart() + '\n';
}

function same(before, after) {
  const a = tokens(before);
  const b = tokens(after);
  if (a.length !== b.length) return false;
  return a.every((token, i) => token.type === b[i].type && before.slice(token.start, token.end) === after.slice(b[i].start, b[i].end));
}

const chunks = [];
process.stdin.on('data', (chunk) => chunks.push(chunk));
process.stdin.on('end', () => {
  const source = Buffer.concat(chunks).toString('utf8');
  try {
    const result = compact(source);
    if (!same(source, result)) throw new Error('the compacted script reads differently');
    process.stdout.write(result);
  } catch (error) {
    process.stderr.write(`compact-script: ${error.message}\n`);
    process.exit(1);
  }
});
