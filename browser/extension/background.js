// Carries Tressaline's questions from the native host to the page in front and its answers
// back. It keeps one port to the host open, so that the browser keeps the host running.
'use strict';

const api = globalThis.browser ?? globalThis.chrome;
const browserName = api.runtime.getURL('').startsWith('moz-extension:') ? 'firefox' : 'chromium';
const HOST = 'org.tressaline.page_bridge';
const MAX_MESSAGE_BYTES = 1024 * 1024;
const MAX_STRING = 4096;

let port = null;
let retryDelayMs = 1000;

function connect() {
  port = api.runtime.connectNative(HOST);
  port.onMessage.addListener(onQuestion);
  port.onDisconnect.addListener(() => {
    port = null;
    // A missing or crashed host is tried again, less often each time.
    setTimeout(connect, retryDelayMs);
    retryDelayMs = Math.min(retryDelayMs * 2, 60000);
  });
  port.postMessage({ hello: 1, browser: browserName });
}

function cleanText(value) {
  const text = String(value ?? '').replace(/[\u0000-\u001f\u007f-\u009f]+/g, ' ').trim();
  if (text.length <= MAX_STRING) return text;
  // Never half a surrogate pair.
  const cut = /[\ud800-\udbff]/.test(text[MAX_STRING - 1]) ? MAX_STRING - 1 : MAX_STRING;
  return text.slice(0, cut);
}

function utf8Length(text) {
  return new TextEncoder().encode(text).length;
}

// The whole answer within the message bound: entities dropped from the end until it fits.
function bounded(answer) {
  while (utf8Length(JSON.stringify(answer)) > MAX_MESSAGE_BYTES) {
    if (answer.entities && answer.entities.length > 0) answer.entities.pop();
    else if (answer.selection) answer.selection = answer.selection.slice(0, answer.selection.length / 2);
    else return { id: answer.id, error: 'the answer does not fit a message' };
  }
  return answer;
}

async function frontTab() {
  const window = await api.windows.getLastFocused({ populate: true, windowTypes: ['normal'] });
  const tab = window?.tabs?.find((t) => t.active);
  return tab ? { tab, windowFocused: Boolean(window.focused) } : null;
}

// The reader's result from each frame, the top frame first.
async function readFrames(tabId, ask) {
  const target = { tabId, allFrames: ask === 'selection' };
  await api.scripting.executeScript({ target, files: ['page_reader.js'] });
  const results = await api.scripting.executeScript({
    target,
    func: (question) => globalThis.tressalinePageReader.read(question),
    args: [ask],
  });
  const answered = results.filter((r) => r && r.result);
  // Firefox tells a page it may not read by a result without an answer, not by an error.
  if (answered.length === 0) {
    throw new Error(results.find((r) => r?.error)?.error?.message ?? 'no frame answered');
  }
  return answered.sort((a, b) => (a.frameId ?? 0) - (b.frameId ?? 0));
}

async function answer(id, ask) {
  const front = await frontTab();
  if (!front) return { id, error: 'no browser tab' };
  const { tab, windowFocused } = front;
  let frames;
  try {
    frames = await readFrames(tab.id, ask);
  } catch (error) {
    return { id, error: cleanText(`the page cannot be read: ${error?.message ?? error}`) };
  }
  const reply = { id, url: cleanText(tab.url), title: cleanText(tab.title), windowFocused };
  if (ask === 'selection') {
    // The frame that holds the focus, or else the first that has a selection.
    const chosen =
      frames.find((f) => f.result.focused && f.result.selection) ??
      frames.find((f) => f.result.selection) ??
      frames[0];
    reply.selection = chosen ? chosen.result.selection : '';
  } else {
    reply.entities = frames[0] ? frames[0].result.entities : [];
  }
  return bounded(reply);
}

function onQuestion(message) {
  retryDelayMs = 1000; // the host is up: a later drop is tried again soon
  if (!message || !Number.isSafeInteger(message.id)) return;
  if (message.ask !== 'selection' && message.ask !== 'page') {
    port?.postMessage({ id: message.id, error: 'unknown question' });
    return;
  }
  answer(message.id, message.ask)
    .catch((error) => ({ id: message.id, error: cleanText(error?.message ?? error) }))
    .then((reply) => port?.postMessage(reply));
}

connect();
