// A CSV reader for the page: cells split at the separator only outside
// quotes, a quoted cell's "" one quote, a line end inside quotes part of the
// cell, as the program writes a cell that holds the separator, a quote or a
// line end. A table of a hundred thousand rows is read into an index of
// where each cell lies in the text, not into strings, so that the page takes
// out only the cells it shows.
/* exported ProstaCsv */
(function (root) {
  'use strict';

  const QUOTE = 34;
  const LF = 10;
  const CR = 13;

  // Grows as a list of numbers does, in a typed array.
  function numbers() {
    let array = new Uint32Array(1024);
    let length = 0;
    return {
      push(value) {
        if (length === array.length) {
          const larger = new Uint32Array(array.length * 2);
          larger.set(array);
          array = larger;
        }
        array[length++] = value;
      },
      done: () => array.slice(0, length),
      get length() { return length; },
    };
  }

  // text: the file, decoded; separator: one character. Returns
  // { text, rows, columns, rowStart, cellStart, cellEnd, quoted, widths }:
  // row r's cells are rowStart[r] .. rowStart[r + 1] - 1, each the text from
  // cellStart to cellEnd with its quotes, quoted[c] 1 for a quoted cell;
  // widths[k] the most characters a cell of column k has, for the view.
  function index(text, separator) {
    const sep = separator.charCodeAt(0);
    const rowStart = numbers();
    const cellStart = numbers();
    const cellEnd = numbers();
    const quoted = numbers();
    const widths = [];
    let columns = 0;
    let at = 0;
    const end = text.length;
    while (at < end) {
      rowStart.push(cellStart.length);
      let column = 0;
      for (;;) {
        const start = at;
        let isQuoted = 0;
        let width;
        if (text.charCodeAt(at) === QUOTE) {
          isQuoted = 1;
          ++at;
          let quotes = 0;
          for (;;) {
            if (at >= end) break;
            if (text.charCodeAt(at) === QUOTE) {
              if (text.charCodeAt(at + 1) === QUOTE) {
                ++quotes;
                at += 2;
                continue;
              }
              ++at;
              break;
            }
            ++at;
          }
          // Anything after the closing quote stays with the cell, as it is.
          while (at < end) {
            const code = text.charCodeAt(at);
            if (code === sep || code === LF || (code === CR && text.charCodeAt(at + 1) === LF)) break;
            ++at;
          }
          width = at - start - 2 - quotes;
        } else {
          while (at < end) {
            const code = text.charCodeAt(at);
            if (code === sep || code === LF || (code === CR && text.charCodeAt(at + 1) === LF)) break;
            ++at;
          }
          width = at - start;
        }
        cellStart.push(start);
        cellEnd.push(at);
        quoted.push(isQuoted);
        if (widths.length <= column) widths.push(0);
        if (width > widths[column]) widths[column] = width;
        ++column;
        if (at < end && text.charCodeAt(at) === sep) {
          ++at;
          continue;
        }
        break;
      }
      if (column > columns) columns = column;
      if (text.charCodeAt(at) === CR) ++at;
      if (text.charCodeAt(at) === LF) ++at;
    }
    const rows = rowStart.length;
    rowStart.push(cellStart.length);
    const quotedCells = new Uint8Array(quoted.length);
    quotedCells.set(quoted.done());
    return {
      text, rows, columns, widths,
      rowStart: rowStart.done(), cellStart: cellStart.done(), cellEnd: cellEnd.done(), quoted: quotedCells,
    };
  }

  // The text of a cell as a spreadsheet shows it: without its quotes, ""
  // as one quote; '' for a cell the row does not have.
  function cell(table, row, column) {
    const first = table.rowStart[row];
    if (first + column >= table.rowStart[row + 1]) return '';
    const start = table.cellStart[first + column];
    const end = table.cellEnd[first + column];
    if (!table.quoted[first + column]) return table.text.slice(start, end);
    const closing = table.text.lastIndexOf('"', end - 1);
    const inner = table.text.slice(start + 1, closing > start ? closing : end);
    return inner.replace(/""/g, '"') + (closing > start ? table.text.slice(closing + 1, end) : '');
  }

  // The cells of a row, for the tests and for short tables.
  function rowCells(table, row) {
    const cells = [];
    for (let column = 0; column < table.rowStart[row + 1] - table.rowStart[row]; ++column) cells.push(cell(table, row, column));
    return cells;
  }

  const api = { index, cell, rowCells };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.ProstaCsv = api;
  }
})(typeof self !== 'undefined' ? self : this);
