'use strict';
// Register, show a toast, click it, get the callback. On Windows, click the
// toast; elsewhere the demo switches the simulated Windows on and clicks there.
const onWindows = process.platform === 'win32';
const centre = onWindows ? null : require('bramlith/simulated');
const bramlith = require('bramlith');
const { toastXml } = require('bramlith/toast-xml');

// Plain node.exe's thread is in no COM apartment (the simulated Windows' is
// node.exe's too); desktop runtimes skip this.
console.log('COM apartment:', require('bramlith/com-apartment').enterMultithreadedApartment());

// Set before registering: a click that started the application arrives then.
bramlith.appLaunchedViaToast((launchArguments) => {
  console.log(`appLaunchedViaToast callback: "${launchArguments}"`);
  finish();
});

const registered = bramlith.registerForNotifications('com.example.bramlith-demo', 'bramlith demo', '');
console.log('registerForNotifications ->', registered);

const xml = toastXml({
  title: 'Build 42 finished',
  body: 'All 318 tests passed <in 4 minutes> & nothing failed',
  buttons: [{ content: 'Open the log', arguments: 'open-log&build=42' }],
  launch: 'build-42',
});
const shown = bramlith.sendNotification(xml, 'build-42', () => {
  console.log('sendNotification callback: the toast of tag "build-42" was clicked');
  finish();
});
console.log('sendNotification ->', shown);

let pending = 2;
function finish() {
  if (--pending > 0) return;
  bramlith.clearNotifications();
  if (centre) console.log('notification centre cleared:', JSON.stringify(centre.historyClearings()));
  process.exit(0);
}

if (onWindows) {
  console.log('Click the toast, then its button, in the notification centre.');
} else {
  const [toast] = centre.shownToasts();
  console.log(`shown under "${toast.applicationId}":\n  ${toast.xml}`);
  console.log('clicking the toast:', centre.click('build-42'));
  console.log('clicking its button:', centre.click('open-log&build=42'));
}
