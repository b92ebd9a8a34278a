// The program's own printed sheets in the page. The sketch's HTML (a page
// of paper per <svg class="page">, in millimetres) is shown in a shadow
// root, so that its style sheet touches nothing else: fitted to the window
// on screen, at its paper size when enlarged, and printed at its paper size
// on pages of its own (a named @page without margins), so the printed
// sketch has the scale its title block states. The form's HTML is printed
// as the program wrote it, from a frame.
/* exported ProstaSheets */
(function () {
  'use strict';

  const common = ProstaPageCommon;
  const { $ } = common;

  // On screen each sheet fits the width; enlarged or printed, it takes the
  // paper's size from its own width and height.
  const OWN_STYLE = 'svg.page{display:block;width:100%;height:auto;margin:0 0 0.5rem;border:1px solid #c9d1d9;box-sizing:border-box}' +
    ':host(.zoomed) svg.page{width:var(--width);height:var(--height);max-width:none}' +
    '@media print{svg.page{width:var(--width);height:var(--height);margin:0;border:0;break-before:page}' +
    'svg.page:first-of-type{break-before:auto}}';

  function pageRule(width, height) {
    let rule = $('sheet-page');
    if (!rule) {
      rule = document.createElement('style');
      rule.id = 'sheet-page';
      document.head.appendChild(rule);
    }
    rule.textContent = '@page sheet{size:' + width + ' ' + height + ';margin:0}';
  }

  // host: the element of the sheets; bytes: the sketch's HTML, or null to
  // show none. Returns the number of sheets.
  function show(host, bytes) {
    const root = host.shadowRoot || host.attachShadow({ mode: 'open' });
    root.textContent = '';
    if (!bytes) return 0;
    const sketch = new DOMParser().parseFromString(new TextDecoder('utf-8').decode(bytes), 'text/html');
    const style = document.createElement('style');
    const own = sketch.querySelector('style');
    style.textContent = (own ? own.textContent : '') + OWN_STYLE;
    root.appendChild(style);
    let count = 0;
    for (const page of sketch.querySelectorAll('svg.page')) {
      const sheet = document.importNode(page, true);
      sheet.style.setProperty('--width', page.getAttribute('width'));
      sheet.style.setProperty('--height', page.getAttribute('height'));
      if (count === 0) pageRule(page.getAttribute('width'), page.getAttribute('height'));
      root.appendChild(sheet);
      ++count;
    }
    return count;
  }

  // The zoom button of a figure: the sheets (or the picture) at their
  // paper's size, to be scrolled and pinched on a phone.
  function wireZoom(figure) {
    const button = figure.querySelector('.zoom');
    button.addEventListener('click', () => {
      const zoomed = !figure.classList.contains('zoomed');
      figure.classList.toggle('zoomed', zoomed);
      figure.querySelector('.sheets').classList.toggle('zoomed', zoomed);
      button.setAttribute('aria-pressed', String(zoomed));
    });
  }

  // Prints an HTML document of the program's (the form) from a frame, with
  // its own @page and page numbers. Resolves once the print was asked for.
  function printDocument(bytes) {
    const frame = $('print-frame');
    return new Promise((resolve) => {
      frame.onload = () => {
        frame.onload = null;
        frame.contentWindow.focus();
        frame.contentWindow.print();
        resolve();
      };
      frame.srcdoc = new TextDecoder('utf-8').decode(bytes);
    });
  }

  self.ProstaSheets = { show, wireZoom, printDocument };
})();
