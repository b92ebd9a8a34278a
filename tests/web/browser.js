// What the browser tests share: the system's Chromium driven by
// playwright-core, the page opened from the disk in a fresh profile, every
// request noted (and any that would leave the machine stopped), and waits
// for the page's own marks, never for a time.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const common = require('./common.js');

const CHROMIUM = process.env.PROSTA_CHROMIUM || '/usr/bin/chromium';
const PAGE = path.join(common.BUILD, 'prosta.html');
const URL_OF_PAGE = pathToFileURL(PAGE).href;
// Every wait is for an event or a state of the page, never for a time; this
// only stops a hang, and is far beyond what a busy two-core machine needs.
const HANG_GUARD_MS = 120000;

let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch (error) {
  common.skip('playwright-core is missing (npm ci installs it from package-lock.json)');
}
if (!fs.existsSync(CHROMIUM)) common.skip('no Chromium at ' + CHROMIUM + ' (apt-get install chromium)');
if (!fs.existsSync(PAGE)) common.skip('no ' + PAGE + ' (make web builds it; it needs emscripten)');
if (!common.haveNative()) common.skip('no native prosta-batch at ' + common.NATIVE + ' to compare with (make build)');

const text = (bytes) => Buffer.from(bytes).toString('utf8');
const requests = [];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'prosta-browser-'));
let browser = null;

test.before(async () => {
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    timeout: HANG_GUARD_MS,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
});
test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// A fresh profile (a phone's width unless told), its pages opened by page().
async function profile(options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 360, height: 780 }, locale: options.locale || 'pl-PL', acceptDownloads: true,
    javaScriptEnabled: options.javaScriptEnabled !== false,
  });
  context.setDefaultTimeout(HANG_GUARD_MS);
  await context.route(/^(https?|wss?|ftp):/, (route) => route.abort());
  const errors = [];
  async function page(hash) {
    const opened = await context.newPage();
    opened.on('request', (request) => requests.push(request.url()));
    opened.on('pageerror', (error) => errors.push(error.message));
    opened.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    await opened.goto(URL_OF_PAGE + (hash || ''));
    if (options.javaScriptEnabled !== false) await ready(opened);
    return opened;
  }
  return { context, page, errors };
}

// One page in a profile of its own.
async function open(options = {}) {
  const { context, page, errors } = await profile(options);
  return { context, page: await page(options.hash), errors };
}

// Ready, and every computation it started done.
async function ready(page) {
  await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
  await settle(page);
}
// The page computes a moment after the last change, in a worker; it is
// marked data-pending until everything it started is shown.
async function settle(page) {
  await page.waitForSelector('html:not([data-pending])', { state: 'attached' });
}
// Everything it keeps, written.
async function saved(page) {
  await page.waitForSelector('html:not([data-saving])', { state: 'attached' });
}

// A table's rows as lines of cells joined by ';', the header first; the
// spacers of a table painted in part are no rows.
async function tableLines(page, selector) {
  return page.$$eval(selector + ' tr:not(.gap)', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent).join(';')));
}

// The files behind a group of the page's download links, read from the page.
async function offered(page, selector) {
  return page.$$eval(selector + ' a[download]', (links) => Promise.all(links.map(async (link) => {
    const blob = window.prostaPage.blobOf(link.href);
    return { name: link.download, label: link.textContent, bytes: blob && [...new Uint8Array(await blob.arrayBuffer())] };
  })));
}

// What a test leaves behind: no error on the page, no request that is not
// the page's own file, data or blob.
function noRequestLeft() {
  const outside = requests.filter((url) => !/^(file|data|blob):/.test(url));
  assert.deepEqual(outside, []);
  assert.ok(requests.length > 0);
}

module.exports = {
  test, assert, fs, path, common, text, scratch, PAGE, URL_OF_PAGE, profile, open, ready, settle, saved, tableLines, offered,
  noRequestLeft, requests,
};
