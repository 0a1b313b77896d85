/*
 * Writes, reads and strips the short mark that ties a toast element to its Toast: an opening unit,
 * the run, the number in base 36, a place character and a closing unit. WriteToastMark and
 * ReadToastMark must agree on that layout, and both take the run from Run(), fixed at its first
 * use for the life of the process. WithoutToastMarks relies on the reader to tell a whole mark
 * from a stray opening unit, and on its length to know how much to cut.
 */
#include "activation/toast_mark.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace bramlith {
namespace {

constexpr char16_t kOpen = u'\uE000';
constexpr char16_t kClose = u'\uE001';
// With the seven digits below, the longest mark is 1 + 5 + 7 + 1 + 1 = 15 units, which is
// kMaxMarkLength: change them together.
constexpr size_t kRunLength = 5;
constexpr size_t kMaxNumberDigits = 7;  // UINT32_MAX in base 36
constexpr char16_t kDigits[] = u"0123456789abcdefghijklmnopqrstuvwxyz";

int DigitValue(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if (unit >= u'a' && unit <= u'z') return unit - u'a' + 10;
  return -1;
}

// Different in each process, so that the toasts an earlier run left in the
// notification centre name none of this run's Toasts. A clock read twice and
// mixed is enough: runs need differ, not be unguessable.
const std::u16string& Run() {
  static const std::u16string run = [] {
    uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                    (static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 17);
    // splitmix64's finaliser
    seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ull;
    seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBull;
    seed ^= seed >> 31;
    std::u16string text(kRunLength, u'0');
    for (char16_t& unit : text) {
      unit = kDigits[seed % 36];
      seed /= 36;
    }
    return text;
  }();
  return run;
}

// `number` in base 36 at `out`; returns the end.
char16_t* WriteNumber(uint32_t number, char16_t* out) {
  char16_t digits[kMaxNumberDigits];
  size_t count = 0;
  // The remainders come lowest digit first, so they are buffered and copied out backwards: 71
  // gives z, then 1, and is written "1z".
  do {
    digits[count++] = kDigits[number % 36];
    number /= 36;
  } while (number != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

}  // namespace

std::optional<ToastMark> ReadToastMark(std::u16string_view arguments) {
  if (arguments.empty() || arguments[0] != kOpen) return std::nullopt;
  const size_t close = arguments.find(kClose);
  // The run, at least one digit of the number, and the place.
  constexpr size_t kShortest = 1 + kRunLength + 1 + 1;
  if (close == std::u16string_view::npos || close < kShortest || close + 1 > kMaxMarkLength) {
    return std::nullopt;
  }
  const std::u16string_view run = arguments.substr(1, kRunLength);
  // With the closing unit at index 9, the number is the 9 - 2 - 5 = 2 units at 6 and 7, and the
  // place is at 8.
  const std::u16string_view number = arguments.substr(1 + kRunLength, close - 2 - kRunLength);
  const char16_t place = arguments[close - 1];
  for (char16_t unit : run) {
    if (DigitValue(unit) < 0) return std::nullopt;
  }
  // No leading zero: a number has one spelling, and 0, which NextToastNumber never gives, is
  // refused.
  if (number.size() > kMaxNumberDigits || number[0] == u'0') return std::nullopt;
  uint64_t value = 0;
  for (char16_t unit : number) {
    const int digit = DigitValue(unit);
    if (digit < 0) return std::nullopt;
    value = value * 36 + static_cast<uint64_t>(digit);
  }
  // Seven digits reach 36^7 - 1, beyond 32 bits, hence the 64-bit sum and this check before the
  // cast.
  if (value > UINT32_MAX) return std::nullopt;
  // Another run's mark is still returned, only flagged, so that WithoutToastMarks removes it too.
  ToastMark mark{static_cast<uint32_t>(value), 0, run == Run(), close + 1};
  if (place == u'b') {
    mark.place = kBodyPlace;
  } else if (place == u'h') {
    mark.place = kHeaderPlace;
  } else if (place >= u'0' && place < u'0' + kMaxMarkedActions) {
    mark.place = place - u'0';
  } else {
    return std::nullopt;
  }
  return mark;
}

uint32_t NextToastNumber() {
  static std::atomic<uint32_t> last{0};
  uint32_t number = last.fetch_add(1, std::memory_order_relaxed) + 1;
  return number != 0 ? number : last.fetch_add(1, std::memory_order_relaxed) + 1;  // never 0
}

// `place` must be a named place or 0 to 9, since an index is written as one digit. No terminator
// is added.
size_t WriteToastMark(uint32_t number, int32_t place, char16_t* out) {
  char16_t* end = out;
  *end++ = kOpen;
  const std::u16string& run = Run();
  end = std::copy(run.begin(), run.end(), end);
  end = WriteNumber(number, end);
  *end++ = place == kBodyPlace ? u'b' : place == kHeaderPlace ? u'h' : static_cast<char16_t>(u'0' + place);
  *end++ = kClose;
  return static_cast<size_t>(end - out);
}

std::u16string ToastMarkText(uint32_t number, int32_t place) {
  char16_t mark[kMaxMarkLength];
  return std::u16string(mark, WriteToastMark(number, place, mark));
}

std::u16string ToastWindowsTag(uint32_t number) {
  char16_t digits[kMaxNumberDigits];
  return u"bramlith-" + Run() + u"." + std::u16string(digits, WriteNumber(number, digits) - digits);
}

std::u16string WithoutToastMarks(std::u16string_view xml) {
  std::u16string text;
  text.reserve(xml.size());
  size_t from = 0;
  for (size_t at = xml.find(kOpen); at != std::u16string_view::npos; at = xml.find(kOpen, at + 1)) {
    // Only at the start of an attribute's value, where a Toast puts it.
    if (at == 0 || (xml[at - 1] != u'"' && xml[at - 1] != u'\'')) continue;
    const std::optional<ToastMark> mark = ReadToastMark(xml.substr(at));
    if (!mark) continue;
    text.append(xml.substr(from, at - from));
    from = at + mark->length;
    // The loop searches from at + 1, which is now the first unit after the mark.
    at = from - 1;
  }
  text.append(xml.substr(from));
  return text;
}

}  // namespace bramlith
