// The table's environments and their launch callbacks, and the clicks held
// while none is stored.
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <utility>

#include "activation/callback_table.h"
#include "platform/trace.h"

namespace bramlith {

CallbackTable& CallbackTable::Get() {
  static CallbackTable* table = new CallbackTable();
  return *table;
}

void CallbackTable::Join(Environment& environment) {
  assert(environment.OnItsThread());
  std::lock_guard<std::mutex> guard(lock_);
  environments_.try_emplace(&environment, EnvironmentEntry{&environment, nullptr, nullptr, false});
}

bool CallbackTable::IsEnding(Environment* environment) const {
  auto found = environments_.find(environment);
  return found == environments_.end() || found->second.ending;
}

void CallbackTable::ChooseServed() {
  served_ = nullptr;
  uint64_t newest = 0;
  for (auto& [environment, entry] : environments_) {
    if (entry.ending) continue;
    // Its newest store of either, so that a Worker that stores its handler
    // after the main thread stored a launch callback is served.
    const uint64_t order = std::max(entry.launch ? entry.launch->order : 0,
                                    entry.handler ? entry.handler->order : 0);
    if (order != 0 && (served_ == nullptr || order > newest)) {
      served_ = &entry;
      newest = order;
    }
  }
}

void CallbackTable::MarkEnding(Environment* environment) {
  auto found = environments_.find(environment);
  if (found == environments_.end() || found->second.ending) return;
  found->second.ending = true;
  if (served_ == &found->second) ChooseServed();
}

Admission CallbackTable::RouteToLaunch(ActivationItemPtr& item, DroppedClick* dropped) {
  if (served_ != nullptr && served_->Serving() && served_->Serving()->callback) {
    if (Admission admission = served_->environment->Admit()) {
      item->work = ActivationItem::LaunchClick{served_->Serving()};
      return admission;
    }
  }
  *dropped = held_.Push(std::move(item));
  return {};
}

Departures CallbackTable::StoreLaunch(Environment& environment, StoredCallback callback,
                                      StoredCallback::Shape shape) {
  assert(environment.OnItsThread());
  auto stored = std::make_shared<LaunchCallback>(LaunchCallback{std::move(callback), 0, shape});
  Departures departures;
  std::lock_guard<std::mutex> guard(lock_);
  EnvironmentEntry& entry =
      environments_.try_emplace(&environment, EnvironmentEntry{&environment, nullptr, nullptr, false})
          .first->second;
  // Clicks queued for the one stored before still hold it.
  std::shared_ptr<LaunchCallback>& slot = shape == StoredCallback::Shape::kHandler ? entry.handler : entry.launch;
  departures.Add(std::exchange(slot, stored));
  stored->order = ++launchStores_;
  if (!entry.ending) served_ = &entry;
  // The held clicks are queued under the lock, so that a click arriving now
  // runs after them, one item each, so that a callback that throws loses
  // none; this path is rare, and it is this thread's own dispatcher, which
  // cannot be ending while its JavaScript runs.
  const std::shared_ptr<LaunchCallback> serving = entry.Serving();
  if (served_ == &entry && serving && serving->callback) {
    Admission own = environment.Admit();
    while (own) {
      ActivationItemPtr held = held_.Pop();
      if (held == nullptr) break;
      held->work = ActivationItem::LaunchClick{serving};
      if (!own.Queue(held)) break;  // its dispatcher is closing: the click is freed here
    }
  }
  return departures;
}

ClickRoute CallbackTable::RouteRefused(ActivationItemPtr& item, Environment* refused) {
  ClickRoute route;
  std::lock_guard<std::mutex> guard(lock_);
  if (refused != nullptr) MarkEnding(refused);
  route.previous = std::exchange(item->work, ActivationItem::HeldClick{});
  if (!stopped_) route.target = RouteToLaunch(item, &route.dropped);
  return route;
}

DroppedClick HeldClicks::Push(ActivationItemPtr item) {
  DroppedClick dropped(count_ == ring_.size() ? Pop() : nullptr);
  ring_[(first_ + count_++) % ring_.size()] = std::move(item);
  return dropped;
}

ActivationItemPtr HeldClicks::Pop() {
  if (count_ == 0) return nullptr;
  ActivationItemPtr oldest = std::move(ring_[first_]);
  first_ = (first_ + 1) % ring_.size();
  --count_;
  return oldest;
}

void DroppedClick::Report() {
  const bool dropped = click_ != nullptr;
  click_.reset();
  if (!dropped || !TracingEnabled()) return;
  char note[96];
  std::snprintf(note, sizeof note,
                "no launch callback is stored and %zu clicks are held: the oldest was dropped",
                kHeldClicksLimit);
  WriteTraceNote(note);
}

}  // namespace bramlith
