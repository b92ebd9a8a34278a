// One line as a survey table for prosta-batch: the page's one-line form and
// the tests build it here, so the digits are the program's own. The texts go
// in as typed; tab-separated cells take a decimal comma or a point, and the
// program reads and judges every one of them.
/* exported ProstaLineTable */
(function (root) {
  'use strict';

  const NAME = 'prosta.tsv';
  const HEADER = ['nr', 'A', 'B', 'XA', 'YA', 'XB', 'YB', 'L', 'd', 'h'];
  // The cells of the line itself, written on the first row and repeated by
  // the program on the rows below (an empty cell repeats the one above).
  const LINE_CELLS = ['A', 'B', 'XA', 'YA', 'XB', 'YB', 'L'];

  // A tab or a line end inside a field would cut the table elsewhere than
  // the user sees; a blank keeps the text wrong where it is wrong.
  function cell(text) {
    return String(text == null ? '' : text).replace(/[\t\r\n]/g, ' ');
  }

  // line: { A, B, XA, YA, XB, YB, L, a, b }, rows: [{ nr, d, h }].
  // Returns { name, text, args, rowOfLine } where rowOfLine(n) is the index
  // of the point row on the table's line n (null for the header); a message
  // about a cell of LINE_CELLS on any line is about the line's own field.
  function build(line, rows, options) {
    const lines = [HEADER.join('\t')];
    rows.forEach((row, index) => {
      const cells = [cell(row.nr)];
      for (const column of LINE_CELLS) cells.push(index === 0 ? cell(line[column]) : '');
      cells.push(cell(row.d), cell(row.h));
      lines.push(cells.join('\t'));
    });
    // The table is tab-separated for the typed cells' sake; the points come
    // back with ';', as a spreadsheet in Polish takes them, in the decimal
    // mark the user typed.
    const args = ['--separator=;'];
    const a = String(line.a == null ? '' : line.a).trim();
    const b = String(line.b == null ? '' : line.b).trim();
    if (a !== '') args.push('--tolerance=' + (b !== '' ? a + ':' + b : a));
    for (const extra of (options && options.outputs) || []) args.push(extra);
    args.push(NAME);
    return {
      name: NAME,
      text: lines.join('\n') + '\n',
      args,
      rowOfLine: (number) => (number >= 2 && number - 2 < rows.length ? number - 2 : null),
    };
  }

  // The number after a point's, for the row Enter opens: its last digits
  // counted on, the rest kept (sł.2 then sł.3, P009 then P010); none where
  // it ends in no digit.
  function nextNumber(previous) {
    const found = /^(.*?)(\d+)$/.exec(previous || '');
    if (!found) return '';
    const next = (BigInt(found[2]) + 1n).toString();
    return found[1] + next.padStart(found[2].length, '0');
  }

  const api = { NAME, HEADER, LINE_CELLS, build, nextNumber };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.ProstaLineTable = api;
  }
})(typeof self !== 'undefined' ? self : this);
