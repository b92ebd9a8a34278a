// The program's files read as data, in the page's worker: the point list as
// a table (csv.js), and an input as the lines the program numbers in its
// messages. No number is computed here: the figures are the program's own
// texts.
/* exported ProstaResults */
(function (root) {
  'use strict';

  const csv = typeof module === 'object' && module.exports ? require('./csv.js') : root.ProstaCsv;
  const utf8 = new TextDecoder('utf-8');

  // The point list: its header begins with nr and the separator the program
  // chose; the decimal mark is the one its first coordinate shows (',' or
  // '.'; null for whole numbers). Returns csv.index's table with header
  // (the first row's cells) and mark, its rows counted without the header.
  function readPointList(bytes) {
    // UTF-8, or Windows-1250 where the first table was read so.
    const text = decodeInput(bytes);
    const separator = text.startsWith('nr') && text.length > 2 ? text[2] : ';';
    const table = csv.index(text, separator);
    table.separator = separator;
    table.header = table.rows > 0 ? csv.rowCells(table, 0) : [];
    const first = table.rows > 1 ? csv.cell(table, 1, 1) : '';
    table.mark = first.includes(',') ? ',' : first.includes('.') ? '.' : null;
    return table;
  }

  // An input as the program decodes it: a byte-order mark decides, else
  // UTF-8 where the bytes are UTF-8; a file with a byte that is not, but a
  // letter or a typographic sign in UTF-8, is UTF-8 still (the byte shown as
  // U+FFFD); else Windows-1250.
  const SHOWS_UTF8 = /[\u0080-\u017F\u02C7-\u02DD\u0300-\u036F\u2000-\u2BFF]/;
  function decodeInput(bytes) {
    if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) return utf8.decode(bytes);
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder('utf-16le').decode(bytes);
    if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder('utf-16be').decode(bytes);
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (error) {
      const loose = utf8.decode(bytes);
      return SHOWS_UTF8.test(loose) ? loose : new TextDecoder('windows-1250').decode(bytes);
    }
  }

  // The input's lines as the messages number them (from 1): { text,
  // lineStart } with lineStart[n - 1] where line n begins; a CR LF, an LF or
  // a lone CR ends a line.
  function readSource(bytes) {
    const text = decodeInput(bytes);
    const starts = [0];
    for (let at = 0; at < text.length; ++at) {
      const code = text.charCodeAt(at);
      if (code === 10 || (code === 13 && text.charCodeAt(at + 1) !== 10)) starts.push(at + 1);
    }
    if (starts[starts.length - 1] === text.length) starts.pop();
    return { text, lineStart: Uint32Array.from(starts) };
  }

  // Line n (from 1) of readSource's result, without its line end.
  function sourceLine(source, n) {
    const start = source.lineStart[n - 1];
    const end = n < source.lineStart.length ? source.lineStart[n] : source.text.length;
    return source.text.slice(start, end).replace(/\r?\n$|\r$/, '');
  }

  const api = { readPointList, decodeInput, readSource, sourceLine };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.ProstaResults = api;
  }
})(typeof self !== 'undefined' ? self : this);
