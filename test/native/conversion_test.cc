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

TEST(NarrowLaunchArgs, KeepsTheLowByteOfEachUnit) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"", ""},
      {u"a=1", "a=1"},
      {u"\u00E9", "\xE9"},
      {u"\u20AC", "\xAC"},
      {u"\xD83D\xDD14", "\x3D\x14"},
      {u"a\u4E00b", std::string("a\0b", 3)},
  };
  for (const auto& [wide, bytes] : cases) {
    EXPECT_EQ(NarrowLaunchArgs(wide.c_str()), bytes);
  }
}

}  // namespace
}  // namespace bramlith
