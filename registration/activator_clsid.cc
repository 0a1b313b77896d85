/*
 * Turns the braced text form of a CLSID into its binary form, first checking the length and
 * punctuation, then reading the fields as hexadecimal numbers.
 */
#include "registration/activator_clsid.h"

namespace bramlith {
namespace {

std::optional<uint32_t> Hex(std::string_view digits) {
  uint32_t value = 0;
  for (char c : digits) {
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    // Each digit moves the earlier ones up four bits: "1F" gives 1, then 16 | 15 = 31. More than
    // eight digits would push the first ones out.
    value = (value << 4) | digit;
  }
  return value;
}

}  // namespace

std::optional<CLSID> ParseClsid(std::string_view text) {
  // The length is tested first, so that front() and the fixed positions exist even for empty text.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' ||
      text[14] != '-' || text[19] != '-' || text[24] != '-') {
    return std::nullopt;
  }
  // Offsets of the 11 fields after the brace: Data1, Data2, Data3, Data4[0..7].
  struct Field {
    size_t offset, digits;
  };
  static constexpr Field kFields[] = {{1, 8},  {10, 4}, {15, 4}, {20, 2}, {22, 2}, {25, 2},
                                      {27, 2}, {29, 2}, {31, 2}, {33, 2}, {35, 2}};
  uint32_t values[11];
  for (size_t i = 0; i < 11; ++i) {
    auto value = Hex(text.substr(kFields[i].offset, kFields[i].digits));
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  CLSID clsid{};
  clsid.Data1 = values[0];
  // The field has four digits, at most 0xFFFF, so the cast loses nothing.
  clsid.Data2 = static_cast<uint16_t>(values[1]);
  clsid.Data3 = static_cast<uint16_t>(values[2]);
  for (size_t i = 0; i < 8; ++i) clsid.Data4[i] = static_cast<uint8_t>(values[3 + i]);
  return clsid;
}

}  // namespace bramlith
