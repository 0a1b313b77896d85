'use strict';
// Bodies of the tests of the Toast object over the add-on: every click
// routed to its Toast or to the launch path, the marks nobody sees, a
// Toast's life, its events, and errors that throw. `windows` is the
// simulated centre on Linux and the host fixture under Wine.
const path = require('node:path');

const toastApi = ({ addon, libDir }) => require(path.join(libDir, 'toast.js')).createToastApi(() => addon);
const historyOf = ({ addon, libDir }) => require(path.join(libDir, 'history.js')).notificationHistoryOf(addon);
const register = ({ addon, enterApartment }, appId = 'com.example.toasts') => {
  enterApartment();
  return addon.registerForNotifications(appId, 'Toasts', '');
};
const CHAT = {
  title: 'Ada', body: 'Lunch?', launch: 'open&c=9', inputs: [{ id: 'reply', placeholder: 'Reply' }],
  header: { id: 'c9', title: 'Chat with Ada', arguments: 'conversation&c=9' },
  buttons: [{ content: 'Send', arguments: 'send&c=9', inputId: 'reply' }, { content: 'Like', arguments: 'like&c=9' },
    { content: 'Docs', arguments: 'https://example.com', activationType: 'protocol' },
    { content: 'Typing', arguments: 'typing&c=9', afterActivation: 'pendingUpdate' }],
};
const MARK_START = '\uE000';
const unescape = (text) => text.replace(/&quot;/g, '"').replace(/&amp;/g, '&');
// What a click on the newest shown toast's body (`null`), its header or its
// button at `index` carries.
const carried = (windows, index = null) => {
  const xml = windows.shownToasts().at(-1).xml;
  const attribute = (name, text) => unescape(new RegExp(`${name}="([^"]*)"`).exec(text)[1]);
  if (index === null) return attribute('launch', xml);
  if (index === 'header') return attribute('arguments', xml.split('<header ')[1]);
  return attribute('arguments', xml.split('<action ')[index + 1]);
};
// Another run's mark before `text`: the same shape as this run's.
const earlierRunsMark = (windows, text) => {
  const mark = carried(windows).slice(0, carried(windows).indexOf('\uE001') + 1);
  const run = mark.slice(1, 6);
  return mark.replace(run, run === 'zzzzz' ? 'yyyyy' : 'zzzzz') + text;
};
const clickEach = async ({ windows, until }, clicks, seen, what = 'the click') => {
  for (const click of clicks) {
    const before = seen.length;
    windows.clickAll([click]);
    await until(() => seen.length > before, { what: `${what} ${JSON.stringify(click[0])}` });
  }
};

// Each element of a Toast reaches it, with what the application wrote and
// where it was pressed; what no live Toast takes reaches onActivated.
exports.routing = async (context) => {
  const { windows, addon } = context;
  const { Toast, onActivated } = toastApi(context);
  register(context);
  const events = [];
  onActivated((click) => events.push(['handler', click]));
  const shown = (name) => {
    const toast = new Toast(CHAT);
    toast.on('activated', (click) => events.push([name, click]));
    toast.show();
    return toast;
  };
  const clicks = [];
  shown('body');
  clicks.push([carried(windows), []]);
  shown('reply');
  clicks.push([carried(windows, 0), [['reply', 'On my way']]]);  // input as entries: both Windows' click form
  shown('like');
  clicks.push([carried(windows, 1), []]);
  shown('header');
  clicks.push([carried(windows, 'header'), []]);
  // A place this toast does not have: the arguments of its body, as button 7.
  shown('forged');
  clicks.push([carried(windows).replace(/b\uE001/, '7\uE001'), []]);
  const removed = shown('removed');
  const removedBody = carried(windows);
  removed.remove();
  clicks.push([removedBody, []]);
  clicks.push([earlierRunsMark(windows, 'from an earlier run'), []]);
  addon.sendNotification('<toast launch="plain"/>', 'plain', () => events.push(['plain tag']));
  clicks.push(['plain', []], ['no tag at all', []]);
  await clickEach(context, clicks, events);
  const late = new Toast(CHAT);
  late.show();
  late.on('activated', (click) => events.push(['listener added after show()', click.arguments]));
  await clickEach(context, [[carried(windows, 1), []]], events);
  return { events, protocolButton: windows.shownToasts()[0].xml.includes('arguments="https://example.com"') };
};

// What Windows lists and what every callback gets is what the application
// wrote: a Toast's marks are the add-on's own, short, and counted in the
// toast's size.
exports.marksNeverSeen = async (context) => {
  const { windows, addon, until } = context;
  const { Toast } = toastApi(context);
  register(context);
  const shown = new Toast(CHAT);
  shown.show();
  const markLength = carried(windows).length - CHAT.launch.length;
  const [listed] = historyOf(context);
  // Shown again from the history, with fresh marks, not stacked on old ones.
  const again = new Toast(listed.xml);
  const clicks = [];
  again.on('activated', (click) => clicks.push(click));
  again.show();
  const marksInShownBody = carried(windows).split(MARK_START).length - 1;
  await clickEach(context, [[carried(windows), []]], clicks);
  const thrown = (call) => {
    try {
      call();
      return null;
    } catch (error) {
      return [error.name, error.message];
    }
  };
  // Content that the builder takes at Windows' limit no longer fits with a mark.
  const { toastXml } = require(path.join(context.libDir, 'toast-xml.js'));
  const atTheLimit = { title: 'x', launch: 'l' };
  atTheLimit.title += 'x'.repeat(5120 - toastXml(atTheLimit).length);
  const appLaunches = [];
  addon.appLaunchedViaToast((args) => appLaunches.push(args));
  windows.clickAll([earlierRunsMark(windows, 'open&c=9')]);
  await until(() => appLaunches.length === 1, { what: 'the launch click' });
  return {
    listed: { launchArguments: listed.launchArguments, marked: listed.xml.includes(MARK_START) },
    markLength,
    marksInShownBody,
    clicks,
    builtLength: toastXml(atTheLimit).length,
    tooLarge: [thrown(() => new Toast(atTheLimit)), thrown(() => new Toast(toastXml(atTheLimit)))],
    appLaunches,
  };
};

// The application's launch callback stays its own: set before any Toast,
// it gets what no Toast takes while no onActivated handler is set.
exports.launchCallbackStays = async (context) => {
  const { windows, addon } = context;
  const { Toast, onActivated } = toastApi(context);
  register(context);
  const calls = [];
  addon.appLaunchedViaToast((args, input) => calls.push(['launch', args, input]));
  const toast = new Toast({ title: 'a', launch: 'mine' });
  toast.on('activated', (click) => calls.push(['toast', click.arguments]));
  toast.show();
  const body = carried(windows);
  await clickEach(context, [['elsewhere', [['k', 'v']]], [earlierRunsMark(windows, 'old'), []], [body, []]], calls);
  onActivated((click) => calls.push(['handler', click.arguments]));
  await clickEach(context, [['after the handler', []]], calls);
  return calls;
};

// A Worker's Toasts and handler beside the main thread's: each click reaches
// the Toast of the thread that showed it.
exports.workerBesideMain = async (context) => {
  const { windows, addonPath, libDir, until } = context;
  const { Worker } = require('node:worker_threads');
  const { Toast, onActivated } = toastApi(context);
  register(context);
  const events = [];
  onActivated((click) => events.push(['main handler', click.arguments]));
  const main = new Toast(CHAT);
  main.on('activated', (click) => events.push(['main toast', click.arguments]));
  main.show();
  const mainLike = carried(windows, 1);
  const worker = new Worker(`
    const { parentPort, workerData } = require('node:worker_threads');
    const addon = require(workerData.addonPath);
    const { Toast, onActivated } = require(workerData.toastModule).createToastApi(() => addon);
    onActivated((click) => parentPort.postMessage(['worker handler', click.arguments]));
    const toast = new Toast({ title: 'from the Worker', launch: 'worker&c=1' });
    toast.on('activated', (click) => parentPort.postMessage(['worker toast', click.arguments]));
    toast.show();
    parentPort.postMessage('shown');
    setInterval(() => {}, 1 << 30);
  `, { eval: true, workerData: { addonPath, toastModule: path.join(libDir, 'toast.js') } });
  await new Promise((resolve) => worker.on('message', (message) => {
    if (message === 'shown') resolve();
    else events.push(message);
  }));
  const workerBody = carried(windows);
  await clickEach(context, [[mainLike, []], [workerBody, []], ['unmarked', []]], events);
  await worker.terminate();
  return events;
};

// Clicks held for want of any callback, also once a Toast is shown, reach
// the handler set later, one call each, the newest 64: a handler that throws
// loses none of the others.
exports.heldClicksAndAThrow = async (context) => {
  const { windows, until } = context;
  const { Toast, onActivated } = toastApi(context);
  register(context);
  new Toast({ title: 'shown first' }).show();
  const clicks = [...Array.from({ length: 62 }, (_, i) => `c${i}`), 'first', 'second', 'third'];
  for (const click of clicks) windows.clickAll([click]);
  const errors = [];
  process.on('uncaughtException', (error) => errors.push(error.message));
  const seen = [];
  onActivated((click) => {
    seen.push(click.arguments);
    if (click.arguments === 'first') throw new Error('the handler threw');
  });
  await until(() => seen.length === 64, { what: 'the held clicks' });
  await new Promise((resolve) => setTimeout(resolve, 20));
  return { seen: [seen.length, ...seen.slice(0, 2), ...seen.slice(-3)], errors };
};

// A Toast stays while its toast can be clicked, and is let go once Windows
// lets the toast go, in each way it can: `params.way`.
exports.lifeOfItsToast = async (context) => {
  const { windows, addon, until, params } = context;
  const v8 = require('node:v8');
  const vm = require('node:vm');
  v8.setFlagsFromString('--expose-gc');
  const gc = vm.runInNewContext('gc');
  const { Toast } = toastApi(context);
  register(context);
  const count = 200;
  let collected = 0;
  const finalization = new FinalizationRegistry(() => { collected += 1; });
  let clicked = 0;
  // Made in a function of their own: an async function's suspended frame
  // may keep its last local alive.
  const showAll = () => Array.from({ length: count }, (_, i) => {
    const toast = new Toast({ title: `#${i}`, launch: `open&i=${i}` },
      params.way === 'groupRemoved' ? { group: 'downloads' } : undefined);
    toast.on('activated', () => { clicked += 1; });
    toast.on('dismissed', () => {});
    toast.show();
    finalization.register(toast, i);
    return { windowsTag: toast.windowsTag, body: carried(windows) };
  });
  const ids = showAll();
  const settle = async () => {
    for (let round = 0; round < 5; ++round) {
      await new Promise((resolve) => setTimeout(resolve, 5));
      gc();
    }
  };
  await settle();
  const keptWhileClickable = count - collected;
  const ways = {
    clicked: async () => {
      windows.clickAll(ids.map(({ body }) => body));
      await until(() => clicked === count, { what: 'every click' });
    },
    dismissed: async () => { for (let i = 0; i < count; ++i) windows.dismiss(i, 0); },
    failed: async () => { for (let i = 0; i < count; ++i) windows.failShown(i, -2143420143); },
    removed: async () => { for (const { windowsTag } of ids) addon.removeNotification(windowsTag, ''); },
    replaced: async () => {
      for (const { windowsTag } of ids) addon.sendNotification('<toast/>', 'other', () => {}, { windowsTag });
    },
    cleared: async () => { addon.clearNotifications(); },
    groupRemoved: async () => { addon.removeNotificationGroup('downloads'); },
    unregistered: async () => { addon.unregisterForNotifications(); },
  };
  await ways[params.way]();
  await settle();
  await until(() => { gc(); return collected === count; }, { what: 'every Toast collected', timeout: 5000 })
    .catch(() => {});
  return { keptWhileClickable, collected, clicked };
};

// A click made before its toast is shown again, removed or replaced is its
// Toast's still; a press that leaves the toast for its update keeps it.
exports.queuedClicks = async (context) => {
  const { windows, until } = context;
  const { Toast } = toastApi(context);
  register(context);
  const events = [];
  const watched = (name, options) => {
    const toast = new Toast(CHAT, options);
    toast.on('activated', (click) => events.push([name, click.arguments]));
    toast.show();
    return toast;
  };
  const reshown = watched('reshown');
  windows.clickAll([carried(windows)]);
  reshown.show();
  await until(() => events.length === 1, { what: 'the click before the new showing' });
  windows.clickAll([carried(windows)]);
  await until(() => events.length === 2, { what: 'the click on the new showing' });

  const removed = watched('removed');
  windows.clickAll([carried(windows)]);
  removed.remove();
  const replaced = watched('replaced', { windowsTag: 'chat-9' });
  windows.clickAll([carried(windows)]);
  watched('replacement', { windowsTag: 'chat-9' });
  await until(() => events.length === 4, { what: 'the clicks before removal and replacement' });

  const typing = watched('typing');
  const press = carried(windows, 3);
  windows.clickAll([press]);
  await until(() => events.length === 5, { what: 'the press that leaves the toast' });
  typing.update({ progressValue: '1' });
  windows.clickAll([press]);
  await until(() => events.length === 6, { what: 'a second press' });
  return { events, replacedName: replaced.windowsTag };
};

// Each Toast's clicks run in the async context of its show(), and each
// listener in that of the call that added it; the handler in its own.
exports.asyncContext = async (context) => {
  const { windows, addon, until } = context;
  const { AsyncLocalStorage } = require('node:async_hooks');
  const store = new AsyncLocalStorage();
  const { Toast, onActivated } = toastApi(context);
  register(context);
  const seen = [];
  store.run('first show', () => {
    const toast = new Toast({ title: 'one', launch: 'one' });
    toast.on('activated', () => seen.push(['first', store.getStore()]));
    toast.show();
  });
  const firstBody = carried(windows);
  const second = store.run('second show', () => {
    const toast = new Toast({ title: 'two', launch: 'two' });
    toast.show();
    return toast;
  });
  store.run('listener', () => second.on('activated', () => seen.push(['second', store.getStore()])));
  const secondBody = carried(windows);
  store.run('launch', () => addon.appLaunchedViaToast(() => seen.push(['launch', store.getStore()])));
  store.run('handler', () => onActivated(() => seen.push(['handler', store.getStore()])));
  windows.clickAll([firstBody, secondBody, 'nobody']);
  await until(() => seen.length === 3, { what: 'the three clicks' });
  return { seen: seen.sort() };  // the clicks came at once, on threads of their own
};

exports.events = async (context) => {
  const { windows, until } = context;
  const { Toast, BramlithError } = { ...toastApi(context), ...require(path.join(context.libDir, 'errors.js')) };
  register(context);
  const seen = [];
  const watched = (name) => {
    const toast = new Toast({ title: name });
    toast.on('dismissed', (reason) => seen.push([name, 'dismissed', reason]));
    toast.on('failed', (error) => seen.push([name, 'failed', error instanceof BramlithError, error.code, error.hresult]));
    toast.show();
    return toast;
  };
  watched('timed out');
  watched('failing');
  windows.dismiss(0, 2);
  windows.failShown(1, -2143420143);
  await until(() => seen.length === 2, { what: 'both events' });
  const download = new Toast('<toast><visual><binding template="ToastGeneric"><progress value="{progressValue}" status="s"/></binding></visual></toast>',
    { windowsTag: 'download-7', group: 'downloads', data: { progressValue: '0' } });
  download.show();
  download.update({ progressValue: '0.5' }, { sequenceNumber: 1 });
  download.remove();
  const thrown = (call) => {
    try {
      call();
      return null;
    } catch (error) {
      return [error.name, error.code ?? null, error.message];
    }
  };
  const afterRemoval = thrown(() => download.update({ progressValue: '1' }));
  let toStringCalls = 0;
  const launch = { toString: () => { toStringCalls += 1; return 'open'; } };
  return {
    seen: seen.sort(),
    names: [download.windowsTag, download.group],
    updates: windows.updates().map((update) => [update.windowsTag, update.group, update.outcome]),
    afterRemoval,
    refused: [
      thrown(() => new Toast(42)),
      thrown(() => new Toast('<toast/>', { onDismissed: () => {} })),
      thrown(() => new Toast('<toast/>', { windowsTag: '' })),
      thrown(() => new Toast('<toast/>', 'options')),
      thrown(() => new Toast({ title: 7 })),
      thrown(() => new Toast({ launch })),
    ],
    toStringCalls,
  };
};

// The click that starts the application, held by COM until it registers,
// reaches the new run's handler without the mark.
exports.coldStart = async (context) => {
  const { windows, until } = context;
  const first = toastApi(context);
  register(context);
  new first.Toast({ title: 'before the restart', launch: 'open&c=1' }).show();
  const body = carried(windows);
  windows.reset({ keepRegistry: true });
  const held = windows.click(body);
  const second = toastApi(context);  // the new run's
  const clicks = [];
  second.onActivated((click) => clicks.push(click));
  register(context);
  await until(() => clicks.length === 1, { what: 'the held click' });
  return { held, clicks };
};
