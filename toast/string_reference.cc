/*
 * Bridges our UTF-16 text and Windows Runtime strings in both directions. StringReference lends
 * existing text through a header kept inside the object, so the HSTRING is good only while both
 * object and text live; ReceivedString owns a string and deletes it.
 */
#include "toast/string_reference.h"

#include "platform/windows_operations.h"

namespace bramlith {

StringReference::StringReference(const char16_t* text)
    : StringReference(std::u16string_view(text)) {}

StringReference::StringReference(std::u16string_view terminatedText) {
  constexpr size_t kLongest = 0xFFFFFFFE;
  // Checked before the cast to 32 bits, where a length of 0x100000000 would wrap to 0.
  if (terminatedText.size() > kLongest) platform::RaiseNoncontinuableException(kArithmeticOverflow);
  HRESULT hr = platform::WindowsCreateStringReference(
      terminatedText.data(), static_cast<UINT32>(terminatedText.size()), &header_, &string_);
  if (FAILED(hr)) platform::RaiseNoncontinuableException(hr);
}

ReceivedString::~ReceivedString() { platform::WindowsDeleteString(string_); }

HSTRING* ReceivedString::Put() {
  // Without this, reusing the object for a second call would leak the first string.
  platform::WindowsDeleteString(string_);
  string_ = nullptr;
  return &string_;
}

// The view points into the held string, so it ends with the next Put or the destructor.
std::u16string_view ReceivedString::View() const { return platform::WindowsStringText(string_); }

}  // namespace bramlith
