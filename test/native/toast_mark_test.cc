/*
 * Checks the marks put before a toast's arguments: ToastMarkText makes one from a number and a
 * place, ReadToastMark parses it back, and WithoutToastMarks strips it from XML. A mark is U+E000,
 * five characters for the run, the number in base 36, the place, and U+E001.
 */
#include "activation/toast_mark.h"

#include <gtest/gtest.h>

#include <string>

namespace bramlith {
namespace {

// Every mark a Toast makes reads back whole, at most kMaxMarkLength long,
// whatever its number and place.
TEST(ToastMark, ReadsBackWhatItMade) {
  // Both sides of a change in digit count: 35 is "z" and 36 is "10"; 60466175 is "zzzzz" and the
  // next needs six digits. UINT32_MAX takes seven, "1z141z3".
  for (uint32_t number : {1u, 35u, 36u, 60466175u, 60466176u, UINT32_MAX}) {
    for (int32_t place : {kBodyPlace, kHeaderPlace, 0, 4, kMaxMarkedActions - 1}) {
      const std::u16string mark = ToastMarkText(number, place);
      std::optional<ToastMark> read = ReadToastMark(mark + u"open&c=9");
      ASSERT_TRUE(read) << number << " " << place;
      EXPECT_EQ(read->number, number);
      EXPECT_EQ(read->place, place);
      EXPECT_TRUE(read->ofThisRun);
      // The length tells where the application's own text begins, so the text behind the mark must
      // not count.
      EXPECT_EQ(read->length, mark.size());
      EXPECT_LE(mark.size(), kMaxMarkLength);
    }
  }
  EXPECT_NE(ToastWindowsTag(1), ToastWindowsTag(2));
}

// What is not a whole mark is the application's own text.
TEST(ToastMark, LeavesAloneWhatIsNotWhole) {
  const std::u16string mark = ToastMarkText(7, kBodyPlace);
  // Skips the opening U+E000 and takes the run's five characters.
  const std::u16string run = mark.substr(1, 5);
  // Differs from the current run even if that happens to be "zzzzz".
  const std::u16string otherRun = run == u"zzzzz" ? u"yyyyy" : u"zzzzz";
  struct Case {
    const char* name;
    std::u16string arguments;
  };
  // The marks built by hand break one rule each. "1z141z4" is 2^32, one more than UINT32_MAX, and
  // "12345678" has eight digits where seven are enough.
  const Case notMarks[] = {
      {"empty", u""},
      {"plain text", u"open&c=9"},
      {"no end", mark.substr(0, mark.size() - 1) + u"open"},
      {"no number", u"\uE000" + run + u"b\uE001"},
      {"a leading zero", u"\uE000" + run + u"07b\uE001"},
      {"an unknown place", u"\uE000" + run + u"7x\uE001"},
      {"an upper-case run", u"\uE000ABCDE7b\uE001"},
      {"beyond 32 bits", u"\uE000" + run + u"1z141z4b\uE001"},
      {"too long", u"\uE000" + run + u"12345678b\uE001"},
      {"not at the start", u" " + mark},
  };
  for (const Case& notMark : notMarks) EXPECT_FALSE(ReadToastMark(notMark.arguments)) << notMark.name;

  // A whole mark of another run still reads; it is just not of this run.
  std::optional<ToastMark> earlier = ReadToastMark(u"\uE000" + otherRun + u"7b\uE001old");
  ASSERT_TRUE(earlier);
  EXPECT_FALSE(earlier->ofThisRun);
}

// The history shows what the application wrote: marks at the start of an
// attribute's value go, of any run; anything else stays.
TEST(ToastMark, IsTakenOutOfToastXml) {
  const std::u16string body = ToastMarkText(3, kBodyPlace);
  const std::u16string button = ToastMarkText(3, 0);
  // Covers both kinds of quotes, a mark inside a text element, and an opening character without a
  // whole mark; the last two must stay.
  const std::u16string xml = u"<toast launch=\"" + body + u"open\"><visual><binding template=\"ToastGeneric\"><text>" +
                             body + u"in a text</text></binding></visual><actions><action content='Send' arguments='" +
                             button + u"send'/><action content=\"x\" arguments=\"\uE000not a mark\"/></actions></toast>";
  EXPECT_EQ(WithoutToastMarks(xml),
            u"<toast launch=\"open\"><visual><binding template=\"ToastGeneric\"><text>" + body +
                u"in a text</text></binding></visual><actions><action content='Send' arguments='send'/><action "
                u"content=\"x\" arguments=\"\uE000not a mark\"/></actions></toast>");
}

}  // namespace
}  // namespace bramlith
