#pragma once
// What a Toast's element carries before the application's own arguments, so
// that a click on any of its elements (its body, its header, each button)
// finds the Toast: this process's run, the Toast's number and the element's
// place, between two private-use characters that no application writes. Made,
// read and removed only here: the router reads it from a click, the history
// removes it from what Windows lists, and nobody else ever sees it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bramlith {

// An element's place in its toast: an action's index (0 to kMaxMarkedActions
// - 1), or the body or the header.
inline constexpr int32_t kBodyPlace = -1;
inline constexpr int32_t kHeaderPlace = -2;
inline constexpr int32_t kMaxMarkedActions = 10;

// The longest mark, in UTF-16 units, that a Toast adds to an element.
inline constexpr size_t kMaxMarkLength = 15;

struct ToastMark {
  uint32_t number;
  int32_t place;
  bool ofThisRun;  // an earlier run's Toast is no Toast of this one
  size_t length;   // in UTF-16 units: what to remove
};

// The mark that `arguments` begin with, when they begin with a whole one.
std::optional<ToastMark> ReadToastMark(std::u16string_view arguments);

// A fresh Toast's number, unique in the process (every environment's).
uint32_t NextToastNumber();
// The mark of place `place` of Toast `number`, of this run: written to
// `out` (kMaxMarkLength units), its length returned; or as a string.
size_t WriteToastMark(uint32_t number, int32_t place, char16_t* out);
std::u16string ToastMarkText(uint32_t number, int32_t place);
// Toast `number`'s own Windows tag, unlike any other run's.
std::u16string ToastWindowsTag(uint32_t number);
// Toast XML without the marks at the start of its attribute values.
std::u16string WithoutToastMarks(std::u16string_view xml);

// The bit of a place in a Toast's sets of places.
constexpr uint32_t PlaceBit(int32_t place) {
  return place == kBodyPlace ? 1u << kMaxMarkedActions
         : place == kHeaderPlace ? 1u << (kMaxMarkedActions + 1)
                                 : 1u << place;
}

}  // namespace bramlith
