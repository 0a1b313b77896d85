'use strict';
// The stable interface over the simulated Windows' controls.

const REG_SZ = 1;

function createSimulatedCentre(control) {
  return Object.freeze({
    // Toasts shown so far: the notifier's application id (empty for the
    // process's default notifier) and the toast's XML.
    shownToasts: () => control.shownToasts(),
    // Clears of the notification centre: ClearWithId (withId) or Clear.
    historyClearings: () => control.historyClearings(),
    // A user's click with these launch arguments, delivered as Windows does:
    // through COM, on a native thread. Returns the HRESULT of the activation.
    click: (launchArguments) => control.activate([launchArguments])[0],
    // Several clicks at the same moment, each on a thread of its own.
    clickAll: (list) => control.activate(list),
    // Per-user registry values written so far (HKEY_CURRENT_USER).
    registryValues: () => control.registry().map((value) => ({
      key: value.key,
      name: value.name,
      type: value.type === REG_SZ ? 'REG_SZ' : value.type,
      text: value.data.split('\0')[0],
      size: value.size,
    })),
    // COM's class registrations and server-process reference count.
    classRegistrations: () => control.classRegistrations(),
    serverProcessCount: () => control.serverProcessCount(),
    // Windows Runtime objects alive now; 0 between calls of the add-on.
    liveRuntimeObjects: () => control.liveRuntimeObjects(),
    // Makes the next call of a Windows operation fail with `code` (a Win32
    // code for Win32 functions, an HRESULT otherwise), after `skip` calls.
    fail: (operation, code, { skip = 0 } = {}) => control.fail(operation, code, skip),
    callCount: (operation) => control.callCount(operation),
    setPackaged: (packaged) => control.setPackaged(Boolean(packaged)),
    setExecutablePath: (path) => control.setExecutablePath(String(path)),
  });
}

module.exports = { createSimulatedCentre };
