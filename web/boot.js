// The page's first script. build-page.py packs the page's scripts, the
// worker's and the module's WebAssembly gzip-compressed, in base64, into
// <script type="application/octet-stream"> blocks, which the browser keeps
// as text and never runs; this unpacks them with the browser's own
// DecompressionStream and starts the page's scripts. Nothing is fetched.
/* exported ProstaParts */
(function () {
  'use strict';

  const loading = document.getElementById('loading');
  const polish = !/^en\b/i.test((navigator.languages && navigator.languages[0]) || navigator.language || 'pl');
  loading.textContent = polish ? 'Ładowanie…' : 'Loading…';

  // The bytes of a packed part, unpacked: resolves to an ArrayBuffer.
  function unpack(id) {
    const text = atob(document.getElementById(id).textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer();
  }
  self.ProstaParts = { unpack };

  if (typeof DecompressionStream !== 'function') {
    loading.textContent = polish
      ? 'Ta przeglądarka nie umie rozpakować programu strony (brak DecompressionStream): otwórz stronę w aktualnej przeglądarce.'
      : 'This browser cannot unpack the page’s program (no DecompressionStream): open the page in a current browser.';
    return;
  }
  unpack('part-page').then((buffer) => {
    const script = document.createElement('script');
    script.textContent = new TextDecoder('utf-8').decode(buffer);
    document.body.appendChild(script);
  }).catch((error) => {
    loading.textContent = (polish ? 'Błąd strony: ' : 'Page error: ') + error;
  });
})();
