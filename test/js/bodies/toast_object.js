'use strict';
// Bodies of the tests of the Toast object over the add-on: every click
// routed to its Toast or to the onActivated handler, its events, and errors
// that throw. `windows` is the simulated centre on Linux and the host fixture
// under Wine.
const path = require('node:path');

const toastApi = ({ addon, libDir }) => require(path.join(libDir, 'toast.js')).createToastApi(() => addon);
const register = ({ addon, enterApartment }) => {
  enterApartment();
  return addon.registerForNotifications('com.example.toasts', 'Toasts', '');
};
const CHAT = {
  title: 'Ada', body: 'Lunch?', launch: 'open&c=9', inputs: [{ id: 'reply', placeholder: 'Reply' }],
  buttons: [{ content: 'Send', arguments: 'send&c=9', inputId: 'reply' }, { content: 'Like', arguments: 'like&c=9' },
    { content: 'Docs', arguments: 'https://example.com', activationType: 'protocol' }],
};
// What a click on the newest shown toast's body, or its button at `index`, carries.
const carried = (windows, index = null) => {
  const xml = windows.shownToasts().at(-1).xml;
  const attribute = (name, text) => new RegExp(`${name}="([^"]*)"`).exec(text)[1].replace(/&amp;/g, '&');
  if (index === null) return attribute('launch', xml);
  return attribute('arguments', xml.split('<action ')[index + 1]);
};

exports.routing = async (context) => {
  const { windows, until } = context;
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
  shown('body');
  const clicks = [[carried(windows), []]];
  shown('reply');
  clicks.push([carried(windows, 0), [['reply', 'On my way']]]);  // input as entries: both Windows' click form
  shown('like');
  clicks.push([carried(windows, 1), []]);
  const removed = shown('removed');
  const removedBody = carried(windows);
  removed.remove();
  clicks.push([removedBody, []]);
  clicks.push(['bramlith-toast:0123456789ab.1.b|from an earlier run', []]);
  context.addon.sendNotification('<toast launch="plain"/>', 'plain', () => events.push(['plain tag']));
  clicks.push(['plain', []], ['no tag at all', []]);
  for (const click of clicks) {
    const before = events.length;
    windows.clickAll([click]);
    await until(() => events.length > before, { what: `the click ${click[0]}` });
  }
  return { events, protocolButton: windows.shownToasts()[0].xml.includes('arguments="https://example.com"') };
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
    ],
  };
};

// What the application's own launch callback still gets once Toasts route.
exports.launchCallbackUnderneath = async (context) => {
  const { windows, until } = context;
  const { Toast, appLaunchedViaToast } = toastApi(context);
  register(context);
  const calls = [];
  appLaunchedViaToast((args, input) => calls.push(['launch before', args, input]));
  new Toast({ title: 'a', launch: 'mine' }).show();
  appLaunchedViaToast((args, input) => calls.push(['launch', args, input]));
  windows.clickAll([['elsewhere', [['k', 'v']]], 'bramlith-toast:0123456789ab.3.b|old']);
  await until(() => calls.length === 2, { what: 'both clicks' });
  return calls.sort();
};

// The click that starts the application, held by COM until it registers,
// reaches the handler of the run it started, without the mark.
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
