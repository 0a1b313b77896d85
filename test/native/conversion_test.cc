/*
 * Checks the conversions between UTF-8 and UTF-16 with tables of cases. The two directions treat
 * bad input differently: malformed UTF-8 ends the process, while an unpaired surrogate is encoded
 * as U+FFFD.
 */
#include <gtest/gtest.h>

#include "text/conversion.h"

namespace bramlith {
namespace {

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string wide;
};

TEST(Utf8ToWide, DecodesWellFormedUtf8) {
  // Literals with a NUL inside need an explicit length, or they would end there. "\xBF" and "A"
  // are separate literals because A is a hex digit and would join the escape.
  const Utf8Case cases[] = {
      {"empty", "", u""},
      {"ascii with a NUL inside", std::string("A\0B", 3), std::u16string(u"A\0B", 3)},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
      {"surrogate pair", "\xF0\x9F\x94\x94", u"\xD83D\xDD14"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"byte-order mark stays", "\xEF\xBB\xBF" "A", u"\uFEFFA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.name;
  }
}

TEST(Utf8ToWideDeathTest, MalformedInputEndsTheProcess) {
  // The first case would decode to U+110000, one past the highest code point accepted above.
  const std::pair<const char*, std::string> cases[] = {
      {"above U+10FFFF", "\xF4\x90\x80\x80"},
      {"lone continuation byte", "\x80"},
      {"ends inside a character", "\xC3"},
      {"continuation byte missing", "\xE2\x41\x41"},
      {"five-byte form", "\xF8\x88\x80\x80\x80"},
  };
  for (const auto& [name, utf8] : cases) {
    EXPECT_DEATH(Utf8ToWide(utf8), "") << name;
  }
}

// What JavaScript's own encoding gives is checked against Node in the
// JavaScript tests; these are the cases that shape the encoder.
TEST(WideToUtf8, EncodesEachCharacterAndReplacesUnpairedSurrogates) {
  // U+07FF and U+0800 sit on either side of the step from two bytes to three. Surrogates in the
  // wrong order are no pair, so each becomes EF BF BD.
  const std::pair<std::u16string, std::string> cases[] = {
      {u"", ""},
      {u"a=1", "a=1"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
      {u"\u00E9", "\xC3\xA9"},
      {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
      {u"a\u4E00b", "a\xE4\xB8\x80" "b"},
      {u"\xD83D\xDD14", "\xF0\x9F\x94\x94"},
      {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
      {u"\xD800", "\xEF\xBF\xBD"},
      {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"\xD800x", "\xEF\xBF\xBDx"},
  };
  for (const auto& [wide, utf8] : cases) {
    EXPECT_EQ(WideToUtf8(wide), utf8);
    // The length computed in advance must match what the encoder really writes.
    EXPECT_EQ(Utf8Length(wide), utf8.size());
  }
}

TEST(WideToUtf8, RoundTripsThroughUtf8ToWide) {
  const std::u16string text = u"reply&to=\u5F20\u4F1F \xD83D\xDD14 caf\u00E9";
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
}

}  // namespace
}  // namespace bramlith
