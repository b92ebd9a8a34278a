// The one place that reads what the program says on standard error, run
// with --messages=json: one JSON object a line. The page asks read() for
//   messages: { kind, file, line, column, point, option, code, reason, text }
// kind: 'rejected' (a row not computed), 'flagged' (a line or point beyond
// its limit), 'note' (changes nothing), 'failure' (a file that cannot be
// used), 'usage' (the command line refused: option names it), 'summary'
// (the closing count); file and line: where, as the program numbers the
// lines (0: none); column: the table's column it names, if any; code: the
// program's stable reason code; reason: what it says after the place and
// the column; text: the whole message, to show as it is;
//   lines: each line's check { ordinal, A, B, file, row, L, L_grid, d_AB,
// f_d, f_d_max, verdict, gross, flagged }, the lengths as the program writes
// them ("0.020", not 0.02), null where it gives none;
//   text: the messages as the program's text form writes them, for the
// download.
/* exported ProstaMessages */
(function (root) {
  'use strict';

  const LENGTHS = ['d_AB', 'L', 'L_k', 'f_d', 'f_d_max'];
  // A length's own text where the engine gives it; the program writes
  // three decimals, so toFixed gives the same text elsewhere.
  function reviver(key, value, context) {
    if (typeof value !== 'number' || !LENGTHS.includes(key)) return value;
    return context && context.source !== undefined ? context.source : value.toFixed(3);
  }

  // stderr: the text; context: { limit: how many messages to return (the
  // rest only counted) }. Returns { messages, total, lines, text }.
  function read(stderr, context) {
    const limit = context && context.limit !== undefined ? context.limit : Infinity;
    const messages = [];
    const lines = [];
    const texts = [];
    let total = 0;
    for (const json of stderr.split('\n')) {
      if (json === '') continue;
      const said = JSON.parse(json, reviver);
      if (said.kind === 'line') {
        lines.push({
          ordinal: said.ordinal, A: said.A, B: said.B, file: said.file, row: said.line,
          L: said.L, L_grid: said.L_k, d_AB: said.d_AB, f_d: said.f_d, f_d_max: said.f_d_max,
          verdict: said.verdict, gross: said.gross, flagged: said.flagged,
        });
        continue;
      }
      texts.push(said.text);
      // The pointer to --help, which the page's fields make needless.
      if (said.kind === 'usage' && said.reason === 'try-help') continue;
      ++total;
      if (messages.length >= limit) continue;
      messages.push({
        kind: said.kind, file: said.file, line: said.line || 0, column: said.column, point: said.point,
        option: said.option || null, code: said.reason, reason: said.detail, text: said.text,
      });
    }
    return { messages, total, lines, text: texts.map((line) => line + '\n').join('') };
  }

  const api = { read };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.ProstaMessages = api;
  }
})(typeof self !== 'undefined' ? self : this);
