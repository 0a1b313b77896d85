'use strict';
// A plain Node.js application that is closed when its toast is clicked.
// Run once to register; COM then runs it again with the launch arguments it
// registered followed by -ToastActivated -Embedding. It reads its set-up from
// config.json beside it (COM starts it with no environment of the test's) and
// writes what happened to result.json there.
const fs = require('node:fs');
const path = require('node:path');

const config = JSON.parse(fs.readFileSync(path.join(__dirname, 'config.json'), 'utf8'));
const report = (result) => {
  fs.writeFileSync(path.join(__dirname, 'result.json'), JSON.stringify({ argv: process.argv.slice(1), ...result }));
  process.exit(0);
};

require(config.comApartment).enterMultithreadedApartment();
const addon = require(config.addon);
const launchedByClick = process.argv.includes('-ToastActivated');
if (launchedByClick) addon.appLaunchedViaToast((args, input) => report({ args, input }));
const registered = addon.registerForNotifications(config.appId, 'Closed app', 'C:\\closed.png',
  { activatorClsid: config.clsid, launchArguments: [__filename] });
if (!launchedByClick || registered !== 0) report({ registered });
