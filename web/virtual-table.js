// A table that paints only the rows in sight: a list of a hundred thousand
// points is laid out as the few dozen rows the window shows, between two
// spacers of the height of the rest. Every row has the same height, and each
// column the width of its longest cell (in the monospaced font's ch), so no
// number is ever cut and nothing has to be measured. A short table is
// painted whole, so that it prints.
/* exported ProstaVirtualTable */
(function () {
  'use strict';

  const PAINTED_WHOLE = 300;
  const SPARE_ROWS = 30;

  // host: the element that holds the table; label: its accessible name.
  function create(host) {
    const scroller = document.createElement('div');
    scroller.className = 'vt';
    scroller.tabIndex = 0;
    scroller.setAttribute('role', 'region');
    const table = document.createElement('table');
    const colgroup = document.createElement('colgroup');
    const head = document.createElement('thead');
    const body = document.createElement('tbody');
    table.append(colgroup, head, body);
    scroller.appendChild(table);
    host.textContent = '';
    host.appendChild(scroller);

    let data = null;
    let rowHeight = 0;
    let painted = { first: -1, last: -1 };
    let frame = 0;

    function measureRow() {
      if (rowHeight) return rowHeight;
      const probe = body.insertRow();
      probe.insertCell().textContent = '0';
      rowHeight = probe.getBoundingClientRect().height || 24;
      probe.remove();
      return rowHeight;
    }

    function rowHtml(row) {
      const cells = [];
      for (let column = 0; column < data.columns; ++column) {
        const html = data.cellHtml ? data.cellHtml(row, column) : escape(data.cell(row, column));
        cells.push(column === 0 && data.rowHeader ? '<th scope="row">' + html + '</th>' : '<td>' + html + '</td>');
      }
      const id = data.rowId ? ' id="' + data.rowId(row) + '" tabindex="-1"' : '';
      const kind = data.rowClass ? data.rowClass(row) : '';
      return '<tr aria-rowindex="' + (row + 2) + '"' + id + (kind ? ' class="' + kind + '"' : '') + '>' + cells.join('') + '</tr>';
    }
    function gap(height) {
      return height > 0 ? '<tr class="gap" aria-hidden="true" style="height:' + height + 'px"></tr>' : '';
    }

    function paint(force) {
      frame = 0;
      if (!data) return;
      let first = 0;
      let last = data.rows - 1;
      if (data.rows > PAINTED_WHOLE) {
        const height = measureRow();
        const top = Math.max(0, scroller.scrollTop - head.getBoundingClientRect().height);
        first = Math.max(0, Math.floor(top / height) - SPARE_ROWS);
        last = Math.min(data.rows - 1, Math.ceil((top + scroller.clientHeight) / height) + SPARE_ROWS);
        if (data.keep !== undefined) {
          first = Math.min(first, data.keep);
          last = Math.max(last, data.keep);
        }
      }
      if (!force && first === painted.first && last === painted.last) return;
      painted = { first, last };
      const html = [gap(first * rowHeight)];
      for (let row = first; row <= last; ++row) html.push(rowHtml(row));
      html.push(gap((data.rows - 1 - last) * rowHeight));
      body.innerHTML = html.join('');
    }
    function schedule() {
      if (!frame) frame = requestAnimationFrame(() => paint(false));
    }
    scroller.addEventListener('scroll', schedule, { passive: true });
    window.addEventListener('resize', schedule);

    // content: { label, head: [names], rows, columns, cell(row, column) or
    // cellHtml, widths: [characters], numeric: [bool], rowClass, rowId,
    // rowHeader }.
    function show(content) {
      data = content;
      table.setAttribute('aria-label', content.label);
      scroller.setAttribute('aria-label', content.label);
      table.setAttribute('aria-rowcount', String(content.rows + 1));
      colgroup.innerHTML = content.head.map((name, column) => {
        const width = Math.max(String(name).length, (content.widths && content.widths[column]) || 1) + 2;
        return '<col style="width:' + width + 'ch">';
      }).join('');
      const widthCh = content.head.reduce((sum, name, column) =>
        sum + Math.max(String(name).length, (content.widths && content.widths[column]) || 1) + 2, 0);
      table.style.width = widthCh + 'ch';
      head.innerHTML = '<tr aria-rowindex="1">' + content.head.map((name, column) =>
        '<th scope="col"' + (content.numeric && content.numeric[column] ? ' class="n"' : '') + '>' + escape(name) + '</th>').join('') + '</tr>';
      table.classList.toggle('long', content.rows > PAINTED_WHOLE);
      for (let column = 0; column < content.head.length; ++column) {
        table.classList.toggle('n' + column, !!(content.numeric && content.numeric[column]));
      }
      scroller.scrollTop = 0;
      painted = { first: -1, last: -1 };
      host.dataset.result = 'true';
      paint(true);
    }
    function clear() {
      data = null;
      body.textContent = '';
      head.textContent = '';
      colgroup.textContent = '';
      table.removeAttribute('aria-rowcount');
      delete host.dataset.result;
    }
    // Scrolls row into sight, paints it and returns its element.
    function reveal(row) {
      if (!data || row < 0 || row >= data.rows) return null;
      if (data.rows > PAINTED_WHOLE) {
        const height = measureRow();
        scroller.scrollTop = Math.max(0, row * height - scroller.clientHeight / 2);
        data.keep = row;
        paint(true);
        delete data.keep;
      }
      const element = body.querySelector('tr[aria-rowindex="' + (row + 2) + '"]');
      if (element) {
        element.scrollIntoView({ block: 'nearest' });
      }
      return element;
    }
    return { show, clear, reveal, element: scroller, rows: () => (data ? data.rows : 0) };
  }

  const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
  function escape(text) {
    return String(text).replace(/[&<>"]/g, (c) => ESCAPES[c]);
  }

  self.ProstaVirtualTable = { create, PAINTED_WHOLE };
})();
