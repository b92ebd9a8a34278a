// What the page keeps in the browser, so that a reload loses nothing: in
// IndexedDB, one job per tab. A tab holds a lock on its job while it is open
// (Web Locks), so two tabs never write one job: a second tab, or a copy of a
// tab, starts on a copy of its own. The one-line form and the options are
// kept always; the files and pasted tables only when the user asks, since
// every page opened from the disk shares this storage and can read it.
/* exported ProstaStorage */
(function () {
  'use strict';

  const DATABASE = 'prosta';
  const JOBS = 'jobs';
  const FILES = 'files';
  const TAB_KEY = 'prosta.job';
  const OLD_KEY = 'prosta.page.1'; // the whole state in localStorage, as the page kept it before
  const JOBS_KEPT = 8;
  const FILE_ROLES = ['survey', 'points', 'surveyText', 'pointsText', 'extra'];

  let db = null;
  let jobId = null;
  let releaseLock = null;
  let chain = Promise.resolve();
  let saving = 0;

  const request = (req) => new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  const finished = (tx) => new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error || new Error('aborted'));
  });

  function openDatabase() {
    const opening = indexedDB.open(DATABASE, 1);
    opening.onupgradeneeded = () => {
      opening.result.createObjectStore(JOBS, { keyPath: 'id' });
      opening.result.createObjectStore(FILES);
    };
    return request(opening);
  }

  // Holds the job's lock until the tab closes; false when another tab has it.
  function lock(id) {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('prosta-job-' + id, { ifAvailable: true }, (held) => {
        if (!held) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise((release) => { releaseLock = release; });
      });
    });
  }
  const newId = () => Date.now().toString(36) + '-' + Math.random().toString(36).slice(2, 10);

  // The small part of the state: everything but the files' bytes.
  function smallPart(state) {
    return {
      id: jobId, savedAt: Date.now(), language: state.language, mode: state.mode, line: state.line, rows: state.rows,
      options: state.options, keepFiles: state.keepFiles,
      names: {
        survey: state.survey && state.survey.name, points: state.points && state.points.name,
        extra: state.extra.map((file) => file.name), surveyText: state.surveyText !== '', pointsText: state.pointsText !== '',
      },
    };
  }

  async function readJob(id) {
    const tx = db.transaction([JOBS, FILES], 'readonly');
    const job = await request(tx.objectStore(JOBS).get(id));
    const files = {};
    for (const role of FILE_ROLES) files[role] = await request(tx.objectStore(FILES).get([id, role]));
    return job ? { job, files } : null;
  }

  function apply(state, kept) {
    const { job, files } = kept;
    for (const key of ['language', 'mode', 'line', 'rows', 'options', 'keepFiles']) {
      if (job[key] !== undefined && job[key] !== null) state[key] = job[key];
    }
    if (!Array.isArray(state.rows) || state.rows.length === 0) state.rows = [{ nr: '1', d: '', h: '' }];
    state.survey = files.survey || null;
    state.points = files.points || null;
    state.surveyText = files.surveyText || '';
    state.pointsText = files.pointsText || '';
    state.extra = files.extra || [];
    const names = job.names || {};
    state.notKept = [];
    if (names.survey && !state.survey) state.notKept.push(names.survey);
    if (names.points && !state.points) state.notKept.push(names.points);
    for (const name of names.extra || []) if (!state.extra.some((file) => file.name === name)) state.notKept.push(name);
  }

  // The state as the page kept it before it had IndexedDB, taken over once.
  function takeOldState(state) {
    let old = null;
    try { old = JSON.parse(localStorage.getItem(OLD_KEY) || 'null'); } catch (error) { old = null; }
    if (!old) return false;
    const unpack = (file) => (file && file.data !== undefined
      ? { name: file.name, bytes: Uint8Array.from(atob(file.data), (c) => c.charCodeAt(0)) } : null);
    for (const key of ['language', 'mode', 'rows', 'options']) if (old[key] !== undefined) state[key] = old[key];
    state.line = Object.assign({ decimals: '2', crs: '' }, old.line || {});
    state.survey = unpack(old.survey);
    state.points = unpack(old.points);
    state.extra = (old.extra || []).map(unpack).filter(Boolean);
    state.surveyText = old.surveyText || '';
    state.pointsText = old.pointsText || '';
    // It kept the files without asking; so it goes on until the user says otherwise.
    state.keepFiles = !!(state.survey || state.points || state.extra.length || state.surveyText || state.pointsText);
    return true;
  }

  // Loads this tab's job into state. Resolves to { available, copied }.
  async function open(state) {
    try {
      db = await openDatabase();
    } catch (error) {
      db = null;
      return { available: false, copied: false };
    }
    let id = sessionStorage.getItem(TAB_KEY);
    let copyOf = null;
    if (id && !(await lock(id))) {
      copyOf = id;
      id = null;
    }
    if (!id && !copyOf) {
      const jobs = await request(db.transaction(JOBS).objectStore(JOBS).getAll());
      jobs.sort((a, b) => b.savedAt - a.savedAt);
      if (jobs.length && (await lock(jobs[0].id))) id = jobs[0].id;
      else if (jobs.length) copyOf = jobs[0].id;
    }
    let copied = false;
    let kept = null;
    if (id) {
      kept = await readJob(id);
    } else {
      id = newId();
      await lock(id);
      if (copyOf) {
        kept = await readJob(copyOf);
        copied = kept !== null;
      }
    }
    jobId = id;
    sessionStorage.setItem(TAB_KEY, id);
    let fresh = false;
    if (kept) apply(state, kept);
    else fresh = takeOldState(state);
    if (copied || fresh) await save(state, true);
    if (fresh) localStorage.removeItem(OLD_KEY);
    prune().catch(() => { /* kept for the next start */ });
    return { available: true, copied };
  }

  // The oldest jobs of tabs long closed go, so that the storage does not grow.
  async function prune() {
    const jobs = await request(db.transaction(JOBS).objectStore(JOBS).getAll());
    if (jobs.length <= JOBS_KEPT) return;
    const held = navigator.locks ? (await navigator.locks.query()).held.map((entry) => entry.name) : [];
    jobs.sort((a, b) => b.savedAt - a.savedAt);
    const tx = db.transaction([JOBS, FILES], 'readwrite');
    for (const job of jobs.slice(JOBS_KEPT)) {
      if (held.includes('prosta-job-' + job.id)) continue;
      tx.objectStore(JOBS).delete(job.id);
      tx.objectStore(FILES).delete(IDBKeyRange.bound([job.id], [job.id, []]));
    }
    await finished(tx);
  }

  // Keeps the state; withFiles: the files changed too (or whether to keep
  // them). One save at a time, in order. Resolves to the names of the files
  // too large to keep.
  function save(state, withFiles) {
    if (!db) return Promise.resolve([]);
    const small = smallPart(state);
    const files = withFiles ? {
      survey: state.survey, points: state.points, surveyText: state.surveyText, pointsText: state.pointsText, extra: state.extra,
    } : null;
    const keep = state.keepFiles;
    const done = chain.then(async () => {
      const tooLarge = [];
      const tx = db.transaction(JOBS, 'readwrite');
      tx.objectStore(JOBS).put(small);
      await finished(tx);
      if (!files) return tooLarge;
      // Each file in a transaction of its own: one too large for the
      // storage is said, and the others are still kept.
      for (const role of FILE_ROLES) {
        const value = files[role];
        const empty = value === null || value === '' || (Array.isArray(value) && value.length === 0);
        const write = db.transaction(FILES, 'readwrite');
        if (keep && !empty) write.objectStore(FILES).put(value, [jobId, role]);
        else write.objectStore(FILES).delete([jobId, role]);
        try {
          await finished(write);
        } catch (error) {
          if (role === 'survey' || role === 'points') tooLarge.push(value.name);
          else if (role === 'extra') tooLarge.push(...value.map((file) => file.name));
          else tooLarge.push(role);
        }
      }
      return tooLarge;
    });
    chain = done.catch(() => []);
    // Marked while a save is in hand, for the tests of a reload.
    ++saving;
    document.documentElement.dataset.saving = 'true';
    chain.then(() => { if (--saving === 0) delete document.documentElement.dataset.saving; });
    return done;
  }

  // Everything this page kept, of every job, goes; this tab starts a new job.
  async function clearAll() {
    try { localStorage.removeItem(OLD_KEY); } catch (error) { /* storage off */ }
    if (!db) return;
    await chain;
    const tx = db.transaction([JOBS, FILES], 'readwrite');
    tx.objectStore(JOBS).clear();
    tx.objectStore(FILES).clear();
    await finished(tx);
    if (releaseLock) releaseLock();
    releaseLock = null;
    jobId = newId();
    await lock(jobId);
    sessionStorage.setItem(TAB_KEY, jobId);
  }

  self.ProstaStorage = { open, save, clearAll };
})();
