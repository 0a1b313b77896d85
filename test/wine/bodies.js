'use strict';
// Bodies of the tests that run only under Wine.

exports.plainNodeExe = ({ addon }) => addon.registerForNotifications('com.example.plain', 'Plain', 'C:\\plain.png');

exports.multithreadedApartment = async ({ addon, windows, enterApartment, until }) => {
  const apartment = enterApartment();
  const calls = [];
  const registered = addon.registerForNotifications('com.example.mta', 'MTA', 'C:\\mta.png');
  addon.appLaunchedViaToast((args, input) => calls.push(['launch', args, input]));
  addon.sendNotification('<toast launch="tag-1"/>', 'tag-1', (input) => calls.push(['tag-1', input]));
  const hresults = windows.clickAll(['tag-1', ['no such tag — 张伟', [['reply', 'héllo'], ['pick', '2']]], 'tag-1']);
  await until(() => calls.length === 3);
  // user32 found and asked: a handle that names no window is not brought in front.
  const noWindow = addon.bringToFront(Buffer.alloc(8, 0x7f));
  return { apartment, registered, hresults, calls, noWindow, exe: process.execPath };
};

// Registers under its own CLSID, and has a client in another process click
// through COM's local server: the activation crosses the process boundary in
// the marshalling proxy, as it does on Windows.
exports.fromAnotherProcess = async ({ addon, addonPath, enterApartment, until, params }) => {
  const { execFile } = require('node:child_process');
  const path = require('node:path');
  const client = path.join(path.dirname(addonPath), 'activate_client.exe');
  const activate = (args) => new Promise((resolve) => {
    execFile(client, [params.clsid, args, ...params.input], (error, stdout) => resolve(Number(stdout.trim())));
  });

  enterApartment();
  const calls = [];
  const registered = addon.registerForNotifications('com.example.remote', 'Remote', 'C:\\remote.png',
    { activatorClsid: params.clsid });
  addon.appLaunchedViaToast((args, input) => calls.push(['launch', args, input]));
  const shown = addon.sendNotification(`<toast launch="${params.tag.replace(/&/g, '&amp;')}"/>`, params.tag,
    (input) => calls.push(['tag', input]));
  const hresults = [await activate(params.tag), await activate(params.other)];
  await until(() => calls.length === 2, { what: 'both activations' });
  return { registered, shown, hresults, calls };
};

// A Toast's body and a button clicked from another process, as Windows
// clicks: each reaches the Toast with what the application wrote.
exports.toastFromAnotherProcess = async ({ addon, addonPath, libDir, windows, enterApartment, until, params }) => {
  const { execFile } = require('node:child_process');
  const path = require('node:path');
  const client = path.join(path.dirname(addonPath), 'activate_client.exe');
  const activate = (args) => new Promise((resolve) => {
    execFile(client, [params.clsid, args, ...params.input], (error, stdout) => resolve(Number(stdout.trim())));
  });
  const { Toast } = require(path.join(libDir, 'toast.js')).createToastApi(() => addon);
  enterApartment();
  const registered = addon.registerForNotifications('com.example.remote-toast', 'Remote', '', { activatorClsid: params.clsid });
  const clicks = [];
  const toast = new Toast({ title: 'Ada', launch: 'open&c=9', inputs: [{ id: 'reply' }],
    buttons: [{ content: 'Send', arguments: 'send&c=9', inputId: 'reply' }, { content: 'Like', arguments: 'like&c=9' }] });
  toast.on('activated', (click) => clicks.push(click));
  toast.show();
  const xml = windows.shownToasts().at(-1).xml.replace(/&amp;/g, '&');
  const [, body] = /launch="([^"]*)"/.exec(xml);
  const [, like] = /arguments="([^"]*)"/.exec(xml.split('<action ')[2]);
  const hresults = [await activate(like)];
  await until(() => clicks.length === 1, { what: 'the button' });
  const again = new Toast({ title: 'Ada', launch: 'open&c=9' });
  again.on('activated', (click) => clicks.push(click));
  again.show();
  const [, secondBody] = /launch="([^"]*)"/.exec(windows.shownToasts().at(-1).xml.replace(/&amp;/g, '&'));
  hresults.push(await activate(secondBody));
  await until(() => clicks.length === 2, { what: 'the body' });
  // A Worker's Toast beside the main thread's: its click reaches the Worker.
  const { Worker } = require('node:worker_threads');
  const worker = new Worker(`
    const { parentPort, workerData } = require('node:worker_threads');
    const addon = require(workerData.addonPath);
    const { Toast } = require(workerData.toastModule).createToastApi(() => addon);
    const toast = new Toast({ title: 'from the Worker', launch: 'worker&c=1' });
    toast.on('activated', (click) => parentPort.postMessage(['worker', click.arguments, click.userInput]));
    toast.show();
    parentPort.postMessage('shown');
    setInterval(() => {}, 1 << 30);
  `, { eval: true, workerData: { addonPath, toastModule: path.join(libDir, 'toast.js') } });
  worker.on('message', (message) => message !== 'shown' && clicks.push(message));
  await new Promise((resolve) => worker.once('message', resolve));
  const [, workerBody] = /launch="([^"]*)"/.exec(windows.shownToasts().at(-1).xml.replace(/&amp;/g, '&'));
  hresults.push(await activate(workerBody));
  await until(() => clicks.length === 3, { what: 'the Worker\'s Toast' });
  await worker.terminate();
  return { registered, hresults, clicks, marked: body !== 'open&c=9' };
};

// The JavaScript thread in a single-threaded apartment whose window messages
// a timer dispatches, as a desktop runtime's main thread is: clicks from
// another process arrive as those messages are dispatched, each once, and a
// click that comes while the thread is busy waits and arrives; a toast's
// event raised on the thread itself reaches its callback there.
exports.singleThreadedApartment = async ({ addon, windows, addonPath, until, params }) => {
  const { execFile } = require('node:child_process');
  const path = require('node:path');
  const client = path.join(path.dirname(addonPath), 'activate_client.exe');
  const activate = (args) => new Promise((resolve) => {
    execFile(client, [params.clsid, args, 'reply=hi'], (error, stdout) => resolve(Number(stdout.trim())));
  });
  const apartment = windows.enterSingleThreadedApartment();
  const pump = setInterval(() => windows.pumpMessages(), 5);
  const calls = [];
  const registered = addon.registerForNotifications('com.example.sta', 'STA', 'C:\\sta.png',
    { activatorClsid: params.clsid });
  addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
  addon.sendNotification('<toast launch="first"/>', 'first', () => calls.push(['first']));
  addon.sendNotification('<toast launch="busy"/>', 'busy', () => calls.push(['busy']));
  const hresults = [await activate('first'), await activate('elsewhere')];
  await until(() => calls.length === 2, { what: `the first two clicks (activations: ${hresults})` });
  const whileBusy = activate('busy');
  const end = Date.now() + 300;
  while (Date.now() < end);  // the thread dispatches nothing meanwhile
  hresults.push(await whileBusy);
  await until(() => calls.length === 3, { what: 'the click that came while the thread was busy' });
  // Windows raising a toast's event on this very thread: it is queued, and
  // its callback runs after the handler has returned, on this thread.
  const { threadId } = require('node:worker_threads');
  addon.sendNotification('<toast/>', 'watched', () => {},
    { onDismissed: (reason) => calls.push(['dismissed', reason, threadId]) });
  const dismissed = windows.dismissHere(windows.shownToasts().length - 1, 0);
  const beforeItRan = calls.length;
  await until(() => calls.length === 4, { what: 'the dismissal raised on this thread' });
  await new Promise((resolve) => setTimeout(resolve, 100));  // one delivered twice would show now
  clearInterval(pump);
  return { apartment, registered, hresults, dismissed, beforeItRan, calls };
};

// Whether each module's delay-import tables are all bound once it has
// loaded (null for a module whose header lists none).
exports.delayImportsAfterLoad = ({ windows, addonPath }) => {
  const path = require('node:path');
  const apartmentPath = path.join(path.dirname(addonPath), 'com_apartment.node');
  return [windows.delayImportsBound(addonPath), windows.delayImportsBound(apartmentPath)];
};

// The first number each module returns, once every later binding of a name
// that the module imports by delay loading changes the floating-point
// argument registers, as a GetProcAddress may on x64.
exports.firstNumbers = ({ addon, windows, addonPath }) => {
  const path = require('node:path');
  const apartmentPath = path.join(path.dirname(addonPath), 'com_apartment.node');
  const patched = [windows.clobberFloatRegistersOnBinding(addonPath),
    windows.clobberFloatRegistersOnBinding(apartmentPath)];
  return { patched, setting: addon.notificationSetting(), apartment: require(apartmentPath).enterMultithreadedApartment() };
};

// A window of the test's own, minimized, restored and brought in front by
// user32 (Wine grants the foreground to any process, so no click is needed).
exports.windowInFront = ({ addon, windows }) => {
  const window = windows.createWindow({ minimized: true });
  const before = windows.windows();
  const bytes = Buffer.alloc(8);
  bytes.writeBigUInt64LE(BigInt(window));
  const brought = addon.bringToFront(bytes);
  windows.pumpMessages();
  return { window, before, brought, after: windows.windows() };
};
