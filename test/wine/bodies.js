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
  return { apartment, registered, hresults, calls, exe: process.execPath };
};
