#include "text/conversion.h"

#include <cstdint>
#include <cstdlib>

namespace bramlith {
namespace {

[[noreturn]] void BadConversion() { std::abort(); }

struct Lead {
  int continuationBytes;
  char32_t payload;
};

Lead DecodeLead(unsigned char byte) {
  if (byte < 0x80) return {0, byte};
  if (byte < 0xC0) BadConversion();  // a continuation byte cannot start a character
  if (byte < 0xE0) return {1, byte & 0x1Fu};
  if (byte < 0xF0) return {2, byte & 0x0Fu};
  if (byte < 0xF8) return {3, byte & 0x07u};
  BadConversion();  // five- and six-byte forms are rejected
}

}  // namespace

std::u16string Utf8ToWide(std::string_view utf8) {
  std::u16string wide;
  wide.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    Lead lead = DecodeLead(static_cast<unsigned char>(utf8[i++]));
    char32_t value = lead.payload;
    for (int n = 0; n < lead.continuationBytes; ++n) {
      if (i == utf8.size()) BadConversion();
      auto byte = static_cast<unsigned char>(utf8[i++]);
      if ((byte & 0xC0) != 0x80) BadConversion();
      value = (value << 6) | (byte & 0x3Fu);
    }
    if (value > 0x10FFFF) BadConversion();
    if (value < 0x10000) {
      wide.push_back(static_cast<char16_t>(value));
    } else {
      value -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
    }
  }
  return wide;
}

std::string NarrowLaunchArgs(const char16_t* text) {
  std::string bytes;
  for (const char16_t* unit = text; *unit != 0; ++unit) {
    bytes.push_back(static_cast<char>(*unit & 0xFF));
  }
  return bytes;
}

}  // namespace bramlith
