// The one place that reads what the program says on standard error. The
// page asks read() for the run's messages, each as
//   { kind, file, line, column, option, reason, text }
// kind: 'rejected' (a row not computed), 'flagged' (a line beyond its limit),
// 'note' (about a row or file that was computed, or about the run), 'usage'
// (the command line refused: option names it), 'summary' (the closing count);
// file and line: where, as the program numbers the lines (0: none); column:
// the table's column it names, if any; reason: what follows the column (or
// the place); text: the whole message, to show as it is.
//
// Today the program writes text: the place is its `FILE:LINE: ` head, the
// kind comes from data (the rows of flagged lines and the rows that gave a
// point, both read from the GeoJSON), and only the column, the refused
// option and the summary are taken from the words. When the program writes
// its messages as JSON lines, read() is the function to change.
/* exported ProstaMessages */
(function (root) {
  'use strict';

  // The head `FILE:LINE: ` or `FILE: ` of a message about one of the inputs.
  function placeOf(message, inputs) {
    for (const file of inputs) {
      if (!message.startsWith(file + ':')) continue;
      const rest = message.slice(file.length + 1);
      const numbered = /^(\d+): /.exec(rest);
      if (numbered) return { file, line: Number(numbered[1]), rest: rest.slice(numbered[0].length) };
      if (rest.startsWith(' ')) return { file, line: 0, rest: rest.slice(1) };
    }
    return null;
  }

  // stderr: the text; context: { status, inputs: the names given to the run,
  // columns: the table's column names, flaggedRows and pointRows: Sets of
  // 'file:line', limit: how many to return (the rest only counted) }.
  // Returns { messages, total }.
  function read(stderr, context) {
    const inputs = [...(context.inputs || [])].sort((a, b) => b.length - a.length);
    const columns = context.columns || [];
    const flaggedRows = context.flaggedRows || new Set();
    const pointRows = context.pointRows || new Set();
    const limit = context.limit === undefined ? Infinity : context.limit;
    const texts = stderr.split('\n').filter((text) => text !== '');
    const messages = [];
    texts.forEach((text, index) => {
      if (messages.length >= limit) return;
      const message = { kind: 'note', file: null, line: 0, column: null, option: null, reason: text, text };
      if (context.status === 2) {
        // A refused command line: its first line says which option, the
        // second where to read more, which the page's fields make needless.
        if (index > 0) return;
        message.kind = 'usage';
        const option = /^prosta-batch: (-[-\w]+)/.exec(text);
        message.option = option ? option[1] : null;
        message.reason = text.replace(/^prosta-batch: /, '');
        messages.push(message);
        return;
      }
      const place = placeOf(text, inputs);
      if (place) {
        message.file = place.file;
        message.line = place.line;
        message.reason = place.rest;
        const named = /^\S+ ([^ :]+): (.*)$/.exec(place.rest);
        if (named && columns.includes(named[1])) {
          message.column = named[1];
          message.reason = named[2];
        }
        const key = place.file + ':' + place.line;
        if (place.line === 0) message.kind = 'note';
        else if (flaggedRows.has(key)) message.kind = 'flagged';
        else message.kind = pointRows.has(key) ? 'note' : 'rejected';
      } else if (index === texts.length - 1 && context.status === 1 && text.startsWith('prosta-batch: ')) {
        message.kind = 'summary';
      }
      messages.push(message);
    });
    return { messages, total: context.status === 2 ? Math.min(texts.length, 1) : texts.length };
  }

  const api = { read };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.ProstaMessages = api;
  }
})(typeof self !== 'undefined' ? self : this);
