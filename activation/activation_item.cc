/*
 * Builds the items that carry clicks, events and callback releases, each in a single allocation.
 * ForClick measures its texts as UTF-8, allocates once, then writes end offsets and bytes behind
 * the object. ForRelease and ForEvent start from an empty click and replace its work.
 */
#include "activation/activation_item.h"

#include <new>
#include <string_view>
#include <utility>

#include "text/conversion.h"

namespace bramlith {
namespace {

std::u16string_view View(const char16_t* text) {
  return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace

ActivationItemPtr ActivationItem::ForClick(std::u16string_view arguments,
                                           const NOTIFICATION_USER_INPUT_DATA* input, uint32_t count) {
  // The order is arguments, id 0, value 0, id 1 and so on. Two inputs make five texts; index 3 is
  // odd and gives entry (3 - 1) / 2 = 1, so its id.
  const uint32_t texts = 1 + 2 * count;
  auto textAt = [&](uint32_t index) {
    if (index == 0) return arguments;
    const NOTIFICATION_USER_INPUT_DATA& entry = input[(index - 1) / 2];
    return View(index % 2 == 1 ? entry.Key : entry.Value);
  };
  size_t bytes = 0;
  for (uint32_t i = 0; i < texts; ++i) bytes += Utf8Length(textAt(i));
  // Offsets are 32-bit: no click carries 4 GiB of text.
  if (bytes > UINT32_MAX) return nullptr;

  // The offsets precede the bytes so that they stay aligned for uint32_t.
  void* memory = ::operator new(sizeof(ActivationItem) + texts * sizeof(uint32_t) + bytes, std::nothrow);
  if (memory == nullptr) return nullptr;
  ActivationItemPtr item(new (memory) ActivationItem(count));
  auto* ends = const_cast<uint32_t*>(item->Ends());
  char* const start = const_cast<char*>(item->Bytes());
  char* out = start;
  for (uint32_t i = 0; i < texts; ++i) {
    out = WriteUtf8(textAt(i), out);
    // Ends accumulate: arguments "ab", id "x" and an empty value give 2, 3, 3.
    ends[i] = static_cast<uint32_t>(out - start);
  }
  // One byte for every unit only when every unit is below U+0080.
  item->asciiArguments_ = ends[0] == arguments.size();
  return item;
}

ActivationItemPtr ActivationItem::ForRelease(StoredCallback callback) {
  // With a count of 0 only index 0 is read, so the null input is never touched.
  ActivationItemPtr item = ForClick({}, nullptr, 0);
  if (item == nullptr) {
    callback.Abandon();  // no memory: the release cannot travel
    return nullptr;
  }
  item->work = Release{std::move(callback)};
  return item;
}

ActivationItemPtr ActivationItem::ForEvent(ToastEvent event, int32_t value) {
  ActivationItemPtr item = ForClick({}, nullptr, 0);
  if (item == nullptr) return nullptr;
  item->work = EventCall{nullptr, event, value};
  return item;
}

void ActivationItem::Abandon() {
  if (auto* click = std::get_if<TagClick>(&work)) click->callback.Abandon();
  if (auto* release = std::get_if<Release>(&work)) release->callback.Abandon();
  // Shared callbacks let themselves go with their last holder, which an
  // ended environment refuses.
}

// Destroys and frees in two steps, because ForClick placed the object in a larger raw allocation.
void ActivationItemDeleter::operator()(ActivationItem* item) const {
  item->~ActivationItem();
  ::operator delete(item);
}

}  // namespace bramlith
