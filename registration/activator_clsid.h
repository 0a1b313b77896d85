#pragma once
// The CLSID of NotificationActivator. It is a build setting so that two
// applications built with the add-on can be given activators of their own.
#include "platform/sdk.h"

#ifndef BRAMLITH_ACTIVATOR_CLSID
#define BRAMLITH_ACTIVATOR_CLSID "3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47"
#endif

namespace bramlith {
namespace clsid_text {

constexpr uint32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  throw "BRAMLITH_ACTIVATOR_CLSID holds a character that is not a hexadecimal digit";
}

constexpr uint32_t Hex(const char* text, int digits) {
  uint32_t value = 0;
  for (int i = 0; i < digits; ++i) value = (value << 4) | HexDigit(text[i]);
  return value;
}

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", without braces.
constexpr CLSID Parse(const char (&text)[37]) {
  if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
    throw "BRAMLITH_ACTIVATOR_CLSID must have the form XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX";
  }
  CLSID clsid{};
  clsid.Data1 = Hex(text, 8);
  clsid.Data2 = static_cast<uint16_t>(Hex(text + 9, 4));
  clsid.Data3 = static_cast<uint16_t>(Hex(text + 14, 4));
  clsid.Data4[0] = static_cast<uint8_t>(Hex(text + 19, 2));
  clsid.Data4[1] = static_cast<uint8_t>(Hex(text + 21, 2));
  for (int i = 0; i < 6; ++i) clsid.Data4[2 + i] = static_cast<uint8_t>(Hex(text + 24 + 2 * i, 2));
  return clsid;
}

}  // namespace clsid_text

inline constexpr CLSID ActivatorClsid = clsid_text::Parse(BRAMLITH_ACTIVATOR_CLSID);

}  // namespace bramlith
