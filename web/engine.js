// The page's side of its workers. The page carries the module's WebAssembly
// and the worker's script compressed (build-page.py); start() unpacks them,
// compiles the WebAssembly once, and each lane (the one-line form, the files,
// the sketch, a print) then runs in a worker of its own. A lane runs one
// computation at a time: a new one stops the one before by ending its worker,
// since a run in the module cannot be interrupted, and a fresh worker from
// the compiled module is ready in a moment.
/* exported ProstaEngine */
(function () {
  'use strict';

  // A worker whose module grew beyond this is ended after its run, which
  // gives its memory back; the next run starts a fresh one.
  const KEPT_MEMORY = 64 * 1024 * 1024;

  let compiled = null;
  let workerUrl = null;

  function start() {
    return Promise.all([ProstaParts.unpack('part-module'), ProstaParts.unpack('part-worker')]).then(([wasm, script]) => {
      workerUrl = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
      return WebAssembly.compile(wasm);
    }).then((module) => {
      compiled = module;
    });
  }

  class Cancelled extends Error {
    constructor() {
      super('cancelled');
      this.cancelled = true;
    }
  }

  function lane() {
    let worker = null;
    let ready = null;
    let current = null; // { id, resolve, reject, onProgress }
    let counter = 0;

    function spawn() {
      worker = new Worker(workerUrl);
      ready = new Promise((resolve, reject) => {
        worker.onmessage = (event) => {
          const message = event.data;
          if (message.type === 'ready') {
            resolve();
          } else if (message.type === 'failed' && !message.id) {
            reject(new Error(message.error));
          } else if (current && message.id === current.id) {
            if (message.type === 'progress') {
              if (current.onProgress) current.onProgress(message.done, message.total);
            } else if (message.type === 'result') {
              const done = current;
              current = null;
              if (message.memoryBytes > KEPT_MEMORY) stop();
              done.resolve(message);
            } else if (message.type === 'failed') {
              const done = current;
              current = null;
              stop();
              done.reject(new Error(message.error));
            }
          }
        };
        worker.onerror = (event) => {
          event.preventDefault();
          const failed = current;
          current = null;
          stop();
          reject(new Error(event.message));
          if (failed) failed.reject(new Error(event.message));
        };
      });
      worker.postMessage({ type: 'start', compiled });
    }
    function stop() {
      if (worker) worker.terminate();
      worker = null;
      ready = null;
    }

    // request: { args, files: { name: Uint8Array }, language, read }. The
    // files are copied to the worker, never taken from the page.
    function run(request, onProgress) {
      if (current) {
        stop();
        current.reject(new Cancelled());
        current = null;
      }
      if (!worker) spawn();
      const id = ++counter;
      return new Promise((resolve, reject) => {
        current = { id, resolve, reject, onProgress };
        ready.then(() => {
          if (current && current.id === id) worker.postMessage(Object.assign({ type: 'run', id }, request));
        }, (error) => {
          if (current && current.id === id) {
            current = null;
            reject(error);
          }
        });
      });
    }
    function cancel() {
      if (!current) return;
      stop();
      current.reject(new Cancelled());
      current = null;
    }
    // A worker ready before the first run, so that the first answer is quick.
    function warm() {
      if (!worker) spawn();
      return ready;
    }
    return { run, cancel, warm, busy: () => current !== null };
  }

  self.ProstaEngine = { start, lane };
})();
