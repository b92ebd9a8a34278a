// The page's worker: the module runs here, off the page's thread, and the
// files it writes are read here as data (results.js, messages.js), so that
// the page only shows them. Asked { type: 'start', compiled } once, then
// { type: 'run', id, args, files, language, read } for each run; answers
// 'ready', then 'progress' while a run reads its inputs and 'result' at its
// end. Every buffer goes to the page transferred, not copied.
/* global ProstaRunner, ProstaResults, ProstaMessages, createProstaModule */
(function () {
  'use strict';

  // The progress line is told at most this often.
  const PROGRESS_MS = 100;
  // Messages beyond these are counted, not sent: the download holds them all.
  const MESSAGES_SENT = 1000;
  const decoder = new TextDecoder('utf-8');
  const encoder = new TextEncoder();
  let runner = null;

  function run(request) {
    let told = 0;
    const onProgress = (done, total) => {
      const now = performance.now();
      if (now - told < PROGRESS_MS && done < total) return;
      told = now;
      self.postMessage({ type: 'progress', id: request.id, done, total });
    };
    // The messages as data; the page never reads the program's sentences.
    const result = runner.run(['--messages=json'].concat(request.args), request.files, request.language, onProgress);
    const read = request.read || {};
    const said = ProstaMessages.read(decoder.decode(result.stderrBytes));
    // The messages as the program's text form says them, for the download.
    const stderr = encoder.encode(said.text);
    const answer = {
      type: 'result', id: request.id, status: result.status, stderr, files: result.files,
      memoryBytes: runner.memoryBytes(), lines: said.lines,
    };
    const transfer = [stderr.buffer];
    for (const bytes of Object.values(result.files)) transfer.push(bytes.buffer);
    const points = read.points && result.files[read.points];
    if (points) {
      const table = ProstaResults.readPointList(points);
      answer.points = table;
      transfer.push(table.rowStart.buffer, table.cellStart.buffer, table.cellEnd.buffer, table.quoted.buffer);
    }
    answer.messages = said.messages.slice(0, MESSAGES_SENT);
    answer.messageTotal = said.messages.length;
    if (read.survey && request.files[read.survey]) {
      const source = ProstaResults.readSource(request.files[read.survey]);
      // The survey's lines that a message rejects or flags, all of them.
      const marks = { rejected: [], flagged: [] };
      for (const message of said.messages) {
        if (message.file === read.survey && message.line > 0 && marks[message.kind]) marks[message.kind].push(message.line);
      }
      answer.source = {
        text: source.text, lineStart: source.lineStart,
        rejected: Uint32Array.from(marks.rejected), flagged: Uint32Array.from(marks.flagged),
      };
      transfer.push(source.lineStart.buffer, answer.source.rejected.buffer, answer.source.flagged.buffer);
    }
    self.postMessage(answer, transfer);
  }

  self.onmessage = (event) => {
    const request = event.data;
    if (request.type === 'start') {
      ProstaRunner.create(createProstaModule, request.compiled).then((created) => {
        runner = created;
        self.postMessage({ type: 'ready' });
      }, (error) => self.postMessage({ type: 'failed', error: String(error) }));
    } else if (request.type === 'run') {
      try {
        run(request);
      } catch (error) {
        self.postMessage({ type: 'failed', id: request.id, error: String(error && error.stack || error) });
      }
    }
  };
})();
