// The table's watched toasts: watched from before Show, their events routed
// to their callbacks, and their watch ended by the last event Windows raises
// for them.
#include <cassert>
#include <utility>

#include "activation/callback_table.h"

namespace bramlith {

void CallbackTable::Watch(Environment& environment, const TagTicket& ticket, std::string_view tag,
                          uint32_t shownUnderIndex, std::shared_ptr<WatchCallbacks> callbacks) {
  assert(environment.OnItsThread());
  ToastRecord record;
  record.owner = &environment;
  record.shownUnderIndex = shownUnderIndex;
  record.tag = TagKey(tag);
  record.watch = std::move(callbacks);
  std::lock_guard<std::mutex> guard(lock_);
  toasts_.insert_or_assign(ticket.serial, std::move(record));
}

EventRoute CallbackTable::RouteToastEvent(uint32_t serial, ToastEvent event, int32_t value,
                                          ActivationItem* item) {
  EventRoute route;
  std::lock_guard<std::mutex> guard(lock_);
  if (stopped_) return route;
  auto found = toasts_.find(serial);
  if (found == toasts_.end() || !found->second.watch) return route;
  ToastRecord& record = found->second;
  // An event is for its own environment only: one that is ending drops it.
  if (item != nullptr && !IsEnding(record.owner)) {
    if (Admission admission = record.owner->Admit()) {
      item->work = ActivationItem::EventCall{record.watch, event, value};
      route.target = std::move(admission);
    }
  }
  const bool timedOut =
      event == ToastEvent::kDismissed && value == static_cast<int32_t>(ToastDismissalReason::kTimedOut);
  if (timedOut) return route;  // in the notification centre, still clickable and watched
  const bool ofToast = ToastKey::Is(record.tag);
  // A Toast's click comes through the activator, which ends its watch, or
  // not (a press that leaves the toast for an update).
  if (ofToast && event == ToastEvent::kActivated) return route;
  // The watch goes with what it holds, after the lock.
  route.watch = std::move(record.watch);
  route.registrations = std::move(record.registrations);
  auto entry = tags_.find(std::string_view(record.tag));
  bool current = entry != tags_.end() && entry->second.serial == serial;
  // A toast that failed was never shown: no click can come for its callback.
  // A Toast lives as long as its toast, which a dismissal takes away.
  if ((event == ToastEvent::kFailed || ofToast) && current) {
    route.unshown = tags_.extract(entry);
    current = false;
  }
  if (current && record.group) return route;  // named, while its callback is stored
  ExtractRecord(found, &route.record, &route.name, &route.group);
  return route;
}

}  // namespace bramlith
