// The README's example: two lines, the second beyond a tolerance of 3 cm, in
// a Polish spreadsheet's dialect, and the coordinate list it looks A and B up in.
/* exported ProstaExample */
(function (root) {
  'use strict';
  const api = {
    survey: { name: 'survey.csv', text: 'nr;A;B;L;d;h\n101;12;13;100,02;40;\n102;;;;80;1,5\n201;13;14;50,10;25;-2\n' },
    points: { name: 'points.txt', text: '12 5000.00 6000.00\n13 5060.00 6080.00\n14 5060.00 6130.00\n' },
    tolerance: '0.03',
    // The first line of the example in the one-line form.
    line: { A: '12', XA: '5000,00', YA: '6000,00', B: '13', XB: '5060,00', YB: '6080,00', L: '100,02', a: '0,03', b: '' },
    rows: [
      { nr: '101', d: '40', h: '' },
      { nr: '102', d: '80', h: '1,5' },
    ],
  };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.ProstaExample = api;
  }
})(typeof self !== 'undefined' ? self : this);
