// The table's tag callbacks: stored for a toast about to be shown, taken by
// its click, and released with the toast when it is replaced, removed or
// cleared.
#include <cassert>
#include <utility>

#include "activation/callback_table.h"

namespace bramlith {

ClickRoute CallbackTable::RouteClick(ActivationItemPtr& item, const std::optional<ToastMark>& mark) {
  ClickRoute route;
  std::lock_guard<std::mutex> guard(lock_);
  if (stopped_) return route;  // nothing is reached any more
  if (mark) {
    // A Toast's element: its Toast's, or, with an earlier run's mark or a
    // Toast that has ended, a click like any other that no tag takes.
    if (mark->ofThisRun) {
      if (Admission admission = RouteToToast(item, *mark, &route)) {
        route.target = std::move(admission);
        return route;
      }
    }
    route.target = RouteToLaunch(item, &route.dropped);
    return route;
  }
  auto found = tags_.find(item->Arguments());
  if (found != tags_.end() && !IsEnding(found->second.owner)) {
    route.tag = tags_.extract(found);
    TagEntry& entry = route.tag.mapped();
    // Windows raises nothing more for a clicked toast: its record goes.
    if (!toasts_.empty()) {
      if (auto record = toasts_.find(entry.serial); record != toasts_.end()) {
        ExtractRecord(record, &route.record, &route.name, &route.group);
      }
    }
    if (entry.callback) {
      if (Admission admission = entry.owner->Admit()) {
        route.previous = std::exchange(item->work, ActivationItem::TagClick{std::move(entry.callback)});
        route.target = std::move(admission);
        return route;
      }
    }
  }
  route.target = RouteToLaunch(item, &route.dropped);
  return route;
}

Admission CallbackTable::RouteToToast(ActivationItemPtr& item, const ToastMark& mark, ClickRoute* route) {
  auto found = tags_.find(std::string_view(ToastKey(mark.number)));
  if (found == tags_.end() || IsEnding(found->second.owner) ||
      (found->second.places & PlaceBit(mark.place)) == 0) {
    return {};  // an element the Toast does not have is none of its own
  }
  auto record = toasts_.find(found->second.serial);
  if (record == toasts_.end() || !record->second.watch) return {};
  Admission admission = found->second.owner->Admit();
  if (!admission) return {};
  // Shared with the watch: the record (or the node taken) holds it past the lock.
  route->previous = std::exchange(item->work, ActivationItem::ToastClick{record->second.watch, mark.place});
  // A press that leaves the toast for its update keeps it clickable and watched.
  if ((found->second.keepingPlaces & PlaceBit(mark.place)) == 0) {
    route->tag = tags_.extract(found);
    ExtractRecord(record, &route->record, &route->name, &route->group);
  }
  return admission;
}

uint32_t CallbackTable::ShownUnderIndex(const std::shared_ptr<const std::u16string>& shownUnderId) {
  std::lock_guard<std::mutex> guard(lock_);
  for (uint32_t i = 0; i < shownUnderIds_.size(); ++i) {
    if (shownUnderIds_[i] == shownUnderId || *shownUnderIds_[i] == *shownUnderId) return i;
  }
  shownUnderIds_.push_back(shownUnderId);  // a new id: rare, and not on a click's path
  return static_cast<uint32_t>(shownUnderIds_.size() - 1);
}

std::optional<uint32_t> CallbackTable::FindShownUnder(const std::u16string& shownUnderId) const {
  for (uint32_t i = 0; i < shownUnderIds_.size(); ++i) {
    if (*shownUnderIds_[i] == shownUnderId) return i;
  }
  return std::nullopt;
}

TagTicket CallbackTable::StoreTag(Environment& environment, std::string_view tag, StoredCallback callback,
                                  uint32_t shownUnderIndex, Departures* departures, uint32_t places,
                                  uint32_t keepingPlaces) {
  assert(environment.OnItsThread());
  // The entry is made before the lock is taken.
  TagTable staged;
  staged.emplace(TagKey(tag),
                 TagEntry{&environment, std::move(callback), shownUnderIndex, 0, places, keepingPlaces});
  TagTicket ticket;
  TagTable::insert_return_type inserted;
  TagEntry replaced;
  {
    std::lock_guard<std::mutex> guard(lock_);
    ticket.serial = ++tagStores_ != 0 ? tagStores_ : ++tagStores_;  // never 0
    staged.begin()->second.serial = ticket.serial;
    inserted = tags_.insert(staged.extract(staged.begin()));
    if (!inserted.inserted) {
      replaced = std::exchange(inserted.position->second, std::move(inserted.node.mapped()));
      ticket.earlierSerial = replaced.serial;
      ticket.earlierShownUnderIndex = replaced.shownUnderIndex;
    }
  }
  departures->Add(std::move(replaced.callback));
  return ticket;
}

Departures CallbackTable::Commit(Environment& environment, const TagTicket& ticket, std::string_view tag,
                                 const std::optional<std::u16string>& windowsTag,
                                 const std::optional<std::u16string>& group,
                                 ToastEventRegistrations registrations) {
  assert(environment.OnItsThread());
  Departures departures;
  std::lock_guard<std::mutex> guard(lock_);
  // The earlier toast under the tag lost its callback to this one.
  if (ticket.earlierSerial != 0) DropRecordIfGone(ticket.earlierSerial, &departures);
  auto record = toasts_.find(ticket.serial);
  if (record == toasts_.end()) {
    // Unwatched, or its watch ended already: named while its callback is stored.
    if (!group || !IsCurrent(tag, ticket.serial)) return departures;
    record = toasts_.try_emplace(ticket.serial).first;
    record->second.owner = &environment;
    record->second.shownUnderIndex = tags_.find(tag)->second.shownUnderIndex;
    record->second.tag = TagKey(tag);
  }
  ToastRecord& toast = record->second;
  // Without a watch (an event ended it during Show) they go, and are removed.
  if (toast.watch) toast.registrations = std::move(registrations);
  if (!group) return departures;
  toast.windowsTag = windowsTag;
  toast.group = group;
  LinkIntoGroup(ticket.serial, toast);
  if (!windowsTag) return departures;
  // A toast of the same tag and group takes the earlier one's place.
  auto [name, fresh] =
      names_.try_emplace(ToastName{toast.shownUnderIndex, *windowsTag, *group}, ticket.serial);
  if (!fresh) {
    const uint32_t earlier = std::exchange(name->second, ticket.serial);
    if (auto replaced = toasts_.find(earlier); replaced != toasts_.end()) {
      TakeToast(earlier, &departures);  // its name, this toast's now, stays
    }
  }
  return departures;
}

Departures CallbackTable::Rollback(Environment& environment, const TagTicket& ticket, std::string_view tag) {
  assert(environment.OnItsThread());
  Departures departures;
  std::lock_guard<std::mutex> guard(lock_);
  if (auto record = toasts_.find(ticket.serial); record != toasts_.end()) DropRecord(record, &departures);
  auto entry = tags_.find(tag);
  if (entry == tags_.end() || entry->second.serial != ticket.serial) return departures;
  if (ticket.earlierSerial != 0) {
    // The earlier toast's entry again, with the new callback.
    entry->second.serial = ticket.earlierSerial;
    entry->second.shownUnderIndex = ticket.earlierShownUnderIndex;
    return departures;
  }
  departures.Add(std::move(entry->second.callback));
  tags_.erase(entry);
  return departures;
}

bool CallbackTable::IsCurrent(std::string_view tag, uint32_t serial) const {
  auto entry = tags_.find(tag);
  return entry != tags_.end() && entry->second.serial == serial;
}

}  // namespace bramlith
