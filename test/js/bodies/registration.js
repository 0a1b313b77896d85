'use strict';
// Bodies of the registration tests, on the simulated Windows.

// params: { options, hasOptions }
exports.registerWithOptions = async ({ addon, windows, until, params, enterApartment }) => {
  enterApartment();
  const args = ['com.example.app', 'Example', ''];
  if (params.hasOptions) args.push(params.options);
  let result;
  try {
    result = addon.registerForNotifications(...args);
  } catch (error) {
    return { thrown: error.constructor.name, values: windows.registryValues().length };
  }
  const values = windows.registryValues();
  let clicked = false;
  addon.sendNotification('<toast/>', 't', () => { clicked = true; });
  windows.click('t');
  await until(() => clicked);
  return {
    result,
    clsid: values.find((v) => v.name === 'CustomActivator').text,
    command: values.find((v) => v.key.endsWith('LocalServer32')).text,
    clicked,
  };
};

// params: { id } (null: undefined)
exports.refusedId = ({ addon, windows, params, enterApartment }) => {
  enterApartment();
  let result;
  // undefined reads as empty, with a TypeError pending.
  try { result = addon.registerForNotifications(params.id ?? undefined, 'Example', ''); } catch (error) { result = error.constructor.name; }
  return { result, values: windows.registryValues().length, classes: windows.classRegistrations().length };
};
