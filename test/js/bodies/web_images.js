'use strict';
// Bodies of the web images' tests that need a notification centre: pruning
// around the toasts still in it.
const fs = require('node:fs');
const path = require('node:path');

exports.prune = (context) => {
  const { addon, params, enterApartment } = context;
  const { pruneImagesIn } = require(path.join(params.libDir, 'web-images.js'));
  const { notificationHistoryOf } = require(path.join(params.libDir, 'history.js'));
  const { cacheDir } = params;
  enterApartment();
  addon.registerForNotifications('com.example.images', 'Images', '');
  addon.sendNotification(params.shownXml, 't', () => {});
  // A copy that no toast names.
  fs.writeFileSync(path.join(cacheDir, `${'f'.repeat(64)}.png`), 'x');
  const stillShown = () => notificationHistoryOf(addon).map((toast) => toast.xml);
  const whileShown = pruneImagesIn({ cacheDir, maxBytes: 0 }, stillShown());
  addon.clearNotifications();
  const afterClear = pruneImagesIn({ cacheDir, maxAgeMs: 0 }, stillShown());
  return {
    whileShown: { removed: whileShown.removed.map((file) => path.basename(file)), kept: whileShown.kept },
    afterClear: { removed: afterClear.removed.length, kept: afterClear.kept },
    urlsLeft: fs.readdirSync(path.join(cacheDir, 'urls')).length,
  };
};
