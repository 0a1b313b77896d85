'use strict';
// The result codes that bramlith's functions return, by name: Windows
// HRESULTs read as signed 32-bit numbers, as the functions return them.

// name -> [HRESULT as written in Windows' headers, what it means].
const TABLE = {
  S_OK: [0x00000000, 'success'],
  S_FALSE: [0x00000001, 'success, with nothing done (a click held until the application registers)'],
  E_NOTIMPL: [0x80004001, 'not implemented'],
  E_NOINTERFACE: [0x80004002, 'this Windows lacks the interface (an older build): nothing was shown'],
  E_POINTER: [0x80004003, 'a required pointer was null'],
  E_FAIL: [0x80004005, 'Windows could not do it'],
  E_ILLEGAL_METHOD_CALL: [0x8000000E, 'toasts were used before registerForNotifications succeeded'],
  E_ACCESSDENIED: [0x80070005, 'access is denied'],
  E_OUTOFMEMORY: [0x8007000E, 'out of memory'],
  ERROR_NOT_SUPPORTED: [0x80070032, 'toasts are not supported on this platform: nothing was done'],
  E_INVALIDARG: [0x80070057, 'an argument is not valid (an application id that is empty, holds a backslash or is too long)'],
  ERROR_NOT_FOUND: [0x80070490, 'no such toast is on screen or in the notification centre'],
  RPC_E_CHANGED_MODE: [0x80010106, 'the thread is already in another COM apartment'],
  CLASS_E_CLASSNOTAVAILABLE: [0x80040111, 'the class is not available'],
  REGDB_E_CLASSNOTREG: [0x80040154, 'the class is not registered'],
  CO_E_NOTINITIALIZED: [0x800401F0, "the JavaScript thread is in no COM apartment: in plain Node.js, call require('bramlith/com-apartment').enterMultithreadedApartment() first"],
  WPN_E_INVALID_APP: [0x803E0102, 'the application id is not valid'],
  WPN_E_PLATFORM_UNAVAILABLE: [0x803E0105, 'the notification platform is unavailable'],
  WPN_E_NOTIFICATION_HIDDEN: [0x803E0107, 'the notification has already been hidden'],
  WPN_E_NOTIFICATION_NOT_POSTED: [0x803E0108, 'the notification was not posted'],
  WPN_E_NOTIFICATION_DISABLED: [0x803E0111, 'notifications are disabled'],
  WPN_E_NOTIFICATION_INCAPABLE: [0x803E0112, 'the application cannot show notifications'],
  WPN_E_NOTIFICATION_TYPE_DISABLED: [0x803E0114, 'notifications of this type are disabled'],
  WPN_E_NOTIFICATION_SIZE: [0x803E0115, 'the toast is too large'],
  WPN_E_TAG_SIZE: [0x803E0116, 'the tag is too long'],
  WPN_E_TOAST_NOTIFICATION_DROPPED: [0x803E0207, 'the toast was dropped'],
  XML_E_MISSINGROOT: [0xC00CE558, 'the toast XML has no root element'],
};

const signed = (hresult) => hresult | 0;
const hex = (code) => `0x${(code >>> 0).toString(16).toUpperCase().padStart(8, '0')}`;

const results = Object.freeze(Object.fromEntries(
  Object.entries(TABLE).map(([name, [hresult]]) => [name, signed(hresult)])));
const byCode = new Map(Object.entries(TABLE).map(([name, [hresult, meaning]]) => [signed(hresult), [name, meaning]]));

// MSXML's parse errors, which Windows' XML document gives for text that is not XML.
const XML_PARSE_ERRORS = [signed(0xC00CE500), signed(0xC00CE5FF)];

// "0x803E0111 WPN_E_NOTIFICATION_DISABLED: notifications are disabled"; a
// code not in the table as its hexadecimal form alone.
function describeResult(code) {
  if (!Number.isInteger(code) || code < -0x80000000 || code > 0xFFFFFFFF) {
    throw new TypeError('describeResult: code must be a 32-bit integer');
  }
  const known = byCode.get(signed(code));
  if (known) return `${hex(code)} ${known[0]}: ${known[1]}`;
  const value = signed(code);
  if (value >= XML_PARSE_ERRORS[0] && value <= XML_PARSE_ERRORS[1]) {
    return `${hex(code)}: an XML parse error: the toast XML is not well-formed`;
  }
  return hex(code);
}

module.exports = { results, describeResult };
