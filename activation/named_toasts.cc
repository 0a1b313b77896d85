// The toasts the table knows beyond their tag: found by Windows' tag and
// group, and released with them when they are removed, replaced or cleared.
#include <cassert>
#include <utility>
#include <vector>

#include "activation/callback_table.h"

namespace bramlith {

// The order of the three parts matters, so swapping tag and group changes the result: hashes 2 and
// 3 with index 1 give (2 * 31 + 3) * 31 + 1 = 2016, swapped 2946.
size_t ToastNameHash::operator()(const ToastNameView& name) const {
  const size_t tag = std::hash<std::u16string_view>{}(name.windowsTag);
  const size_t group = std::hash<std::u16string_view>{}(name.group);
  return (tag * 31 + group) * 31 + name.shownUnderIndex;
}

// What is removed goes back to the caller in the departures, so that it is not destroyed while the
// lock is held.
Departures CallbackTable::ForgetNamed(Environment& environment, const std::u16string& shownUnderId,
                                      const std::optional<std::u16string>& windowsTag,
                                      const std::u16string& group) {
  assert(environment.OnItsThread());
  Departures departures;
  std::lock_guard<std::mutex> guard(lock_);
  std::optional<uint32_t> removed = FindShownUnder(shownUnderId);
  if (!removed) return departures;  // no toast was shown under it
  // An empty tag still counts as a tag here; only an absent one selects the whole group.
  if (windowsTag) {
    if (auto name = names_.find(ToastNameView{*removed, *windowsTag, group}); name != names_.end()) {
      TakeToast(name->second, &departures);
    }
    return departures;
  }
  // Serials are gathered first because TakeToast erases from the map this loop walks. A record
  // without a group matches none, not even the empty one.
  std::vector<uint32_t> inGroup;
  for (const auto& [serial, record] : toasts_) {
    if (record.shownUnderIndex == *removed && record.group == group) inGroup.push_back(serial);
  }
  for (uint32_t serial : inGroup) TakeToast(serial, &departures);
  return departures;
}

Departures CallbackTable::ForgetShownUnder(Environment& environment, const std::u16string& shownUnderId) {
  assert(environment.OnItsThread());
  Departures departures;
  std::lock_guard<std::mutex> guard(lock_);
  std::optional<uint32_t> cleared = FindShownUnder(shownUnderId);
  if (!cleared) return departures;  // no toast was shown under it
  // Names go in one sweep, so the records below can be erased directly, without DropRecord looking
  // up each name.
  std::erase_if(names_, [&](const auto& name) { return name.first.shownUnderIndex == *cleared; });
  for (auto record = toasts_.begin(); record != toasts_.end();) {
    if (record->second.shownUnderIndex != *cleared) {
      ++record;
      continue;
    }
    departures.Add(std::move(record->second));
    record = toasts_.erase(record);
  }
  // Tags are matched by their own index, not through the records, so an entry without a record
  // goes too.
  for (auto entry = tags_.begin(); entry != tags_.end();) {
    if (entry->second.shownUnderIndex != *cleared) {
      ++entry;
      continue;
    }
    departures.Add(std::move(entry->second.callback));
    entry = tags_.erase(entry);
  }
  return departures;
}

// The tag may have passed to a newer toast: if 5 and then 8 were stored under one tag, taking 5
// leaves the callback of 8 in place.
void CallbackTable::TakeToast(uint32_t serial, Departures* departures) {
  auto record = toasts_.find(serial);
  if (record == toasts_.end()) return;
  if (auto entry = tags_.find(std::string_view(record->second.tag));
      entry != tags_.end() && entry->second.serial == serial) {
    departures->Add(std::move(entry->second.callback));
    tags_.erase(entry);
  }
  // Last, because the tag lookup above reads the record's own string.
  DropRecord(record, departures);
}

// A record stays while its events are watched or its toast is still the current one of its tag.
void CallbackTable::ForgetIfGone(uint32_t serial, Departures* departures) {
  auto record = toasts_.find(serial);
  if (record == toasts_.end() || record->second.watch ||
      IsCurrent(std::string_view(record->second.tag), serial)) {
    return;
  }
  DropRecord(record, departures);
}

// A name that now leads to another serial counts as not found, so that dropping an old toast
// cannot erase its successor's name. The group must be set whenever the tag is.
ToastNames::iterator CallbackTable::NameOf(const ToastRecord& record, uint32_t serial) {
  if (!record.windowsTag) return names_.end();
  auto name = names_.find(ToastNameView{record.shownUnderIndex, *record.windowsTag, *record.group});
  return name != names_.end() && name->second == serial ? name : names_.end();
}

// The name is looked up before the record is moved from, since the lookup reads its strings.
void CallbackTable::DropRecord(ToastRecords::iterator record, Departures* departures) {
  if (auto name = NameOf(record->second, record->first); name != names_.end()) names_.erase(name);
  departures->Add(std::move(record->second));
  toasts_.erase(record);
}

// Takes the map nodes out whole, leaving their destruction to the caller; `name` is untouched when
// the record has none.
void CallbackTable::ExtractRecord(ToastRecords::iterator record, ToastRecords::node_type* taken,
                                  ToastNames::node_type* name) {
  if (auto found = NameOf(record->second, record->first); found != names_.end())
    *name = names_.extract(found);
  *taken = toasts_.extract(record);
}

}  // namespace bramlith
