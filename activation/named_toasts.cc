// The toasts the table knows beyond their tag: found by Windows' tag and
// group, and released with them when they are removed, replaced or cleared.
#include <cassert>
#include <utility>
#include <vector>

#include "activation/callback_table.h"

namespace bramlith {

// Tag, group and index are mixed in order, so swapping tag and group normally gives another hash.
// With a tag hash of 2, a group hash of 3 and index 5 the result is (2 * 31 + 3) * 31 + 5 = 2020;
// swapped, it is 2950. Overflow merely wraps, since size_t is unsigned.
size_t ToastNameHash::operator()(const ToastNameView& name) const {
  const size_t tag = std::hash<std::u16string_view>{}(name.windowsTag);
  const size_t group = std::hash<std::u16string_view>{}(name.group);
  return (tag * 31 + group) * 31 + name.shownUnderIndex;
}

// With a Windows tag, at most one toast goes, found by its full name; without one, the group's
// whole chain goes. A name or group that isn't known gives back empty departures.
Departures CallbackTable::ReleaseNamed(Environment& environment, const std::u16string& shownUnderId,
                                      const std::optional<std::u16string>& windowsTag,
                                      const std::u16string& group) {
  assert(environment.OnItsThread());
  // Declared before the guard, so the callbacks and records gathered here outlive the lock and go
  // only once the caller lets them go.
  Departures departures;
  std::lock_guard<std::mutex> guard(lock_);
  std::optional<uint32_t> removed = FindShownUnder(shownUnderId);
  if (!removed) return departures;  // no toast was shown under it
  if (windowsTag) {
    if (auto name = names_.find(ToastNameView{*removed, *windowsTag, group}); name != names_.end()) {
      TakeToast(name->second, &departures);
    }
    return departures;
  }
  auto first = groups_.find(ToastGroupView{*removed, group});
  if (first == groups_.end()) return departures;
  // Its own toasts, listed before any goes (each unlinks itself as it goes).
  std::vector<uint32_t> inGroup;
  // Serial 0 ends the chain, so no toast may have it as its serial.
  for (uint32_t serial = first->second; serial != 0; serial = toasts_.find(serial)->second.nextInGroup) {
    inGroup.push_back(serial);
  }
  for (uint32_t serial : inGroup) TakeToast(serial, &departures);
  return departures;
}

Departures CallbackTable::ReleaseShownUnder(Environment& environment, const std::u16string& shownUnderId) {
  assert(environment.OnItsThread());
  Departures departures;
  std::lock_guard<std::mutex> guard(lock_);
  std::optional<uint32_t> cleared = FindShownUnder(shownUnderId);
  if (!cleared) return departures;  // no toast was shown under it
  // Both indexes are emptied of this index's entries first, so the records below can be moved out
  // directly, without DropRecord unlinking each from neighbours that are going too.
  std::erase_if(names_, [&](const auto& name) { return name.first.shownUnderIndex == *cleared; });
  std::erase_if(groups_, [&](const auto& entry) { return entry.first.shownUnderIndex == *cleared; });
  for (auto record = toasts_.begin(); record != toasts_.end();) {
    if (record->second.shownUnderIndex != *cleared) {
      ++record;
      continue;
    }
    departures.Add(record->first, std::move(record->second));
    record = toasts_.erase(record);
  }
  // Swept apart from the records, so a tag's callback goes even when no record carries its serial.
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

// The caller holds the lock. A tag stored again belongs to the newer toast: if serial 4 and then 7
// were stored under one tag, taking 4 drops its record but leaves the callback of 7. This test
// reads the record's tag, so it comes before DropRecord moves the record away.
void CallbackTable::TakeToast(uint32_t serial, Departures* departures) {
  auto record = toasts_.find(serial);
  if (record == toasts_.end()) return;
  if (auto entry = tags_.find(std::string_view(record->second.tag));
      entry != tags_.end() && entry->second.serial == serial) {
    departures->Add(std::move(entry->second.callback));
    tags_.erase(entry);
  }
  DropRecord(record, departures);
}

// A record stays while it is watched or while its serial is still the current one for its tag; an
// unknown serial is ignored.
void CallbackTable::DropRecordIfGone(uint32_t serial, Departures* departures) {
  auto record = toasts_.find(serial);
  if (record == toasts_.end() || record->second.watch ||
      IsCurrent(std::string_view(record->second.tag), serial)) {
    return;
  }
  DropRecord(record, departures);
}

// A later toast may have taken over the same name, so the entry counts only if it still holds this
// serial; otherwise dropping the older record would erase the newer one's name. A record with a
// Windows tag must have a group too, as it is read unchecked.
ToastNames::iterator CallbackTable::NameOf(const ToastRecord& record, uint32_t serial) {
  if (!record.windowsTag) return names_.end();
  auto name = names_.find(ToastNameView{record.shownUnderIndex, *record.windowsTag, *record.group});
  return name != names_.end() && name->second == serial ? name : names_.end();
}

// Puts the record at the front of its group's chain. If the group starts at 3 and 5 is linked, 3
// gets 5 as its previous, 5 gets 3 as its next, and the group starts at 5. A second call for the
// same record changes nothing.
void CallbackTable::LinkIntoGroup(uint32_t serial, ToastRecord& record) {
  if (record.inGroup || !record.group) return;
  auto [first, fresh] = groups_.try_emplace(ToastGroup{record.shownUnderIndex, *record.group}, serial);
  if (!fresh) {
    toasts_.find(first->second)->second.previousInGroup = serial;
    record.nextInGroup = std::exchange(first->second, serial);
  }
  record.inGroup = true;
}

// Mends the chain from both sides without walking it. From 7, 5, 3, unlinking 5 joins 7 to 3,
// unlinking 7 makes 3 the first, and unlinking 3 removes the group's entry, so no empty group
// stays behind.
void CallbackTable::UnlinkFromGroup(ToastRecord& record, ToastGroups::node_type* emptied) {
  if (!record.inGroup) return;
  record.inGroup = false;
  const uint32_t previous = std::exchange(record.previousInGroup, 0);
  const uint32_t next = std::exchange(record.nextInGroup, 0);
  if (next != 0) toasts_.find(next)->second.previousInGroup = previous;
  if (previous != 0) {
    toasts_.find(previous)->second.nextInGroup = next;
    return;
  }
  // With no previous, this record is the one the group's entry names.
  auto first = groups_.find(ToastGroupView{record.shownUnderIndex, *record.group});
  if (next != 0) {
    first->second = next;
  } else if (emptied != nullptr) {
    *emptied = groups_.extract(first);  // freed after the lock
  } else {
    groups_.erase(first);
  }
}

// The name and group are looked up through the record's own strings, so both steps must precede
// the move.
void CallbackTable::DropRecord(ToastRecords::iterator record, Departures* departures) {
  if (auto name = NameOf(record->second, record->first); name != names_.end()) names_.erase(name);
  UnlinkFromGroup(record->second, nullptr);
  departures->Add(record->first, std::move(record->second));
  toasts_.erase(record);
}

// Unlinks as DropRecord does, but hands the map nodes to the caller. The name and group outputs
// stay untouched when the record owns no name or others remain in its group.
void CallbackTable::ExtractRecord(ToastRecords::iterator record, ToastRecords::node_type* taken,
                                  ToastNames::node_type* name, ToastGroups::node_type* group) {
  if (auto found = NameOf(record->second, record->first); found != names_.end())
    *name = names_.extract(found);
  UnlinkFromGroup(record->second, group);
  *taken = toasts_.extract(record);
}

}  // namespace bramlith
