/*
 * Converts between UTF-8 and UTF-16, strictly in one direction and forgivingly in the other.
 * Utf8ToWide decodes a sequence at a time and aborts the process on a byte it cannot accept, while
 * the encoders replace an unpaired surrogate and go on. WideToUtf8 makes two passes, Utf8Length to
 * size the string and WriteUtf8 to fill it. Both walk the text through the same helpers, so the
 * size and the bytes written agree; a change to the encoding must keep them in step.
 */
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

// The tests run upwards, so each needs only its upper bound. 0xE2 falls below 0xF0 and gives two
// continuation bytes and payload 2.
Lead DecodeLead(unsigned char byte) {
  if (byte < 0x80) return {0, byte};
  if (byte < 0xC0) BadConversion();  // a continuation byte cannot start a character
  if (byte < 0xE0) return {1, byte & 0x1Fu};
  if (byte < 0xF0) return {2, byte & 0x0Fu};
  if (byte < 0xF8) return {3, byte & 0x07u};
  BadConversion();  // five- and six-byte forms are rejected
}

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Calls emit(code point) for each character, pairing surrogates.
template <typename Emit>
void ForEachCodePoint(std::u16string_view wide, Emit emit) {
  for (size_t i = 0; i < wide.size(); ++i) {
    char16_t unit = wide[i];
    if (IsHighSurrogate(unit) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The increment consumes the low
      // half, which would otherwise be visited again as unpaired.
      emit(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(wide[++i]) - 0xDC00));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      emit(kReplacement);
    } else {
      emit(char32_t(unit));
    }
  }
}

size_t EncodedLength(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// How many leading units are below U+0080, each its own UTF-8 byte: most
// text a click carries is ASCII. No surrogate pair starts or ends there.
size_t AsciiPrefix(std::u16string_view wide) {
  size_t ascii = 0;
  while (ascii < wide.size() && wide[ascii] < 0x80) ++ascii;
  return ascii;
}

}  // namespace

std::u16string Utf8ToWide(std::string_view utf8) {
  std::u16string wide;
  // Enough for any input: a sequence of one to three bytes becomes one unit, and one of four bytes
  // becomes two.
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
    // A four-byte sequence can carry up to 0x1FFFFF, more than a surrogate pair can express.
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

size_t Utf8Length(std::u16string_view wide) {
  const size_t ascii = AsciiPrefix(wide);
  size_t length = ascii;
  ForEachCodePoint(wide.substr(ascii), [&](char32_t c) { length += EncodedLength(c); });
  return length;
}

char* WriteUtf8(std::u16string_view wide, char* out) {
  const size_t ascii = AsciiPrefix(wide);
  for (size_t i = 0; i < ascii; ++i) *out++ = static_cast<char>(wide[i]);
  ForEachCodePoint(wide.substr(ascii), [&](char32_t c) {
    const size_t length = EncodedLength(c);
    if (length == 1) {
      *out++ = static_cast<char>(c);
      return;
    }
    static constexpr unsigned char kLeads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // Filled from the back, since the lowest six bits belong in the last byte. U+20AC writes AC,
    // then 82, and leaves 2 for the lead byte E2.
    for (size_t i = length - 1; i > 0; --i) {
      out[i] = static_cast<char>(0x80 | (c & 0x3F));
      c >>= 6;
    }
    out[0] = static_cast<char>(kLeads[length] | c);
    out += length;
  });
  return out;
}

std::string WideToUtf8(std::u16string_view wide) {
  std::string utf8(Utf8Length(wide), '\0');
  WriteUtf8(wide, utf8.data());
  return utf8;
}

}  // namespace bramlith
