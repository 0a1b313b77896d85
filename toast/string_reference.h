#pragma once
// A Windows Runtime string over a terminated text of our own, without a copy.
// The text must outlive the reference and stay unchanged while it is used.
#include <string_view>

#include "platform/sdk.h"

namespace bramlith {

class StringReference {
 public:
  // Up to the text's first 0 unit. A text that no string reference can hold
  // ends the process with a non-continuable exception.
  explicit StringReference(const char16_t* text);
  // A text of known length whose storage is terminated (the runtime class
  // names, a std::u16string's data); it may hold 0 units.
  explicit StringReference(std::u16string_view terminatedText);

  StringReference(const StringReference&) = delete;
  StringReference& operator=(const StringReference&) = delete;

  HSTRING Get() const { return string_; }

 private:
  HSTRING_HEADER header_{};
  HSTRING string_ = nullptr;
};

// A string that the Windows Runtime hands over, released with its owner.
class ReceivedString {
 public:
  ReceivedString() = default;
  ~ReceivedString();
  ReceivedString(const ReceivedString&) = delete;
  ReceivedString& operator=(const ReceivedString&) = delete;

  // For the out parameter; the string held before is released first.
  HSTRING* Put();
  std::u16string_view View() const;

 private:
  HSTRING string_ = nullptr;
};

}  // namespace bramlith
