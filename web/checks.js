// Each line's length check as the page shows it, in both modes: the
// program's figures and verdict (its line checks, messages.js) in the
// decimal mark of the results, a verdict that never shows "not judged" as a
// pass: within (green), not judged (neutral), beyond the tolerance or
// beyond the gross limit (red).
/* exported ProstaChecks */
(function () {
  'use strict';

  const common = ProstaPageCommon;
  const { t, escapeHtml, withMark } = common;

  // The program's verdict; beyond the gross limit, there being no tolerance,
  // is a verdict of its own.
  function verdictOf(line) {
    if (line.verdict === 'beyond') return line.gross ? 'gross' : 'beyond';
    return line.verdict === 'within' ? 'within' : 'notJudged';
  }

  // The figures of one line: d_AB, L (and L·k on the grid), f_d.
  function figures(line, mark) {
    const parts = ['d_AB = ' + withMark(line.d_AB, mark) + ' m'];
    if (line.L !== null) parts.push('L = ' + withMark(line.L, mark) + ' m');
    if (line.L_grid !== null) parts.push('L·k = ' + withMark(line.L_grid, mark) + ' m');
    if (line.f_d !== null) parts.push('f_d = ' + withMark(line.f_d, mark) + ' m');
    return parts.join('   ');
  }

  // What the verdict was judged against: the tolerance as typed, or the
  // program's gross limit, or the user's own options.
  function ruleText(rule) {
    if (rule.own) return t('ruleOwn');
    if (rule.a) return t('ruleTolerance')(rule.a, rule.b);
    return t('ruleGross');
  }

  // The one-line mode's check, into element.
  function showLine(element, line, rule, mark) {
    const verdict = verdictOf(line);
    element.dataset.verdict = verdict;
    element.dataset.result = 'true';
    element.className = 'check ' + verdict;
    element.innerHTML = '<p class="figures">' + escapeHtml(figures(line, mark)) + '</p>' +
      '<p class="verdict"><strong>' + escapeHtml(t(verdict)) + '</strong> <span class="rule">(' + escapeHtml(ruleText(rule)) + ')</span></p>';
  }

  // The files mode's table of every line's check, for ProstaVirtualTable.
  function tableOf(lines, rule, mark, survey) {
    const heads = t('heads');
    const grid = lines.some((line) => line.L_grid !== null);
    const columns = ['row', 'line', 'L'].concat(grid ? ['L_grid'] : [], ['d_AB', 'f_d', 'verdict']);
    const verdicts = lines.map((line) => verdictOf(line));
    const text = (row, key) => {
      const line = lines[row];
      if (key === 'row') return String(line.row);
      if (key === 'line') return (line.A || '') + '-' + (line.B || '');
      if (key === 'verdict') return t(verdicts[row]);
      return withMark(line[key], mark);
    };
    const widths = columns.map((key) => lines.reduce((most, line, row) => Math.max(most, text(row, key).length), 0));
    return {
      label: t('checksLabel'),
      head: columns.map((key) => heads[key]),
      rows: lines.length,
      columns: columns.length,
      widths,
      numeric: columns.map((key) => !['line', 'verdict'].includes(key)),
      cellHtml: (row, column) => {
        const key = columns[column];
        const value = escapeHtml(text(row, key));
        if (key === 'row' && lines[row].file === survey) return '<a href="#src-' + lines[row].row + '" data-line="' + lines[row].row + '">' + value + '</a>';
        if (key === 'verdict') return '<span class="verdict ' + verdicts[row] + '">' + value + '</span>';
        return value;
      },
      rowClass: (row) => verdicts[row],
      verdicts,
    };
  }

  self.ProstaChecks = { verdictOf, figures, ruleText, showLine, tableOf };
})();
