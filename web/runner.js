// prosta-batch in the page's worker and in node: puts the files into the
// module's memory, runs an argument list through the program's own command
// line and takes back the status, standard output and error and the files
// written.
/* exported ProstaRunner */
(function (root) {
  'use strict';

  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8', { fatal: false });

  function wrap(module) {
    function bytesOf(value) {
      return typeof value === 'string' ? encoder.encode(value) : new Uint8Array(value);
    }
    // A copy of bytes into the module's memory; the caller releases it.
    function place(bytes) {
      const address = module._ProstaAllocate(bytes.length);
      module.HEAPU8.set(bytes, address);
      return address;
    }
    function take(address, size) {
      return module.HEAPU8.slice(address, address + size);
    }

    // The options the program declares: [{ long, short, alias, argument }].
    let declared = null;
    function options() {
      if (!declared) declared = JSON.parse(module.UTF8ToString(module._ProstaOptions()));
      return declared;
    }
    // An argument list the page built names only declared options: a name
    // misspelt in the page's code fails here, in its tests, not as a usage
    // error shown to the surveyor.
    function checkArguments(args) {
      for (let index = 0; index < args.length; ++index) {
        const arg = args[index];
        if (arg === '--') return;
        if (!arg.startsWith('-') || arg.length < 2) continue;
        const long = arg.startsWith('--');
        const name = long ? arg.slice(2).split('=')[0] : arg[1];
        const option = options().find((o) => (long ? o.long === name || o.alias === name : o.short === name));
        if (!option) throw new Error('prosta-batch declares no option ' + arg);
        if (option.argument && (long ? !arg.includes('=') : arg.length === 2)) ++index;
      }
    }

    // files: { name: string or bytes }; args: the arguments after the
    // program's name; language: 'pl' or 'en'; onProgress(done, total), if
    // given, is told the inputs' bytes read as the run reads them. Returns
    // { status, stdout, stderr, files: { name: Uint8Array } }, standard
    // output under '-' too.
    function run(args, files, language, onProgress) {
      checkArguments(args);
      module.onReadProgress = onProgress || null;
      module._ProstaClear();
      for (const [name, content] of Object.entries(files || {})) {
        const nameBytes = encoder.encode(name);
        const bytes = bytesOf(content);
        const nameAddress = place(nameBytes);
        const address = place(bytes);
        module._ProstaAddInput(nameAddress, nameBytes.length, address, bytes.length);
        module._ProstaRelease(nameAddress);
        module._ProstaRelease(address);
      }
      const parts = [];
      for (const arg of args) {
        parts.push(encoder.encode(arg), new Uint8Array([0]));
      }
      const argBytes = new Uint8Array(parts.reduce((size, part) => size + part.length, 0));
      let offset = 0;
      for (const part of parts) {
        argBytes.set(part, offset);
        offset += part.length;
      }
      const argAddress = place(argBytes);
      const status = module._ProstaRun(argAddress, argBytes.length, language === 'pl' ? 1 : 0);
      module._ProstaRelease(argAddress);
      const written = {};
      const count = module._ProstaOutputCount();
      for (let index = 0; index < count; ++index) {
        const name = module.UTF8ToString(module._ProstaOutputName(index));
        written[name] = take(module._ProstaOutputBytes(index), module._ProstaOutputSize(index));
      }
      module.onReadProgress = null;
      const stderrBytes = take(module._ProstaErrors(), module._ProstaErrorsSize());
      const stdoutBytes = written['-'] || new Uint8Array(0);
      return {
        status,
        stdoutBytes,
        stderrBytes,
        stdout: decoder.decode(stdoutBytes),
        stderr: decoder.decode(stderrBytes),
        files: written,
      };
    }
    // The module's memory, which grows with the largest run and never shrinks.
    const memoryBytes = () => module.HEAPU8.length;
    return { run, memoryBytes, options };
  }

  // factory: the module's own (createProstaModule); compiled: its
  // WebAssembly, compiled once (WebAssembly.Module), so that a new worker
  // starts without compiling it again. Resolves to { run, memoryBytes, options }.
  function create(factory, compiled) {
    return factory({
      onStandardWrite() {},
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
        return {};
      },
    }).then(wrap);
  }

  const api = { create, wrap };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.ProstaRunner = api;
  }
})(typeof self !== 'undefined' ? self : this);
