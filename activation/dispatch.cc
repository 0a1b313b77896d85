#include "activation/dispatch.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "activation/activation_item.h"
#include "activation/callback_table.h"
#include "activation/delivery.h"
#include "activation/environment.h"
#include "activation/release.h"
#include "activation/toast_event_handlers.h"

namespace bramlith {
namespace {

void RemoveEnvironment(Environment* environment);
constexpr Environment::Handlers kHandlers = {RunItem, RemoveEnvironment, RunOrphaned};

// Keeps a callback for the environment (none for a null one), holding the
// environment's event loop while it is kept.
StoredCallback KeepHeld(Environment* environment, napi_value callback, const char* resourceName) {
  if (callback == nullptr) return {};
  StoredCallback stored = StoredCallback::Keep(*environment, callback, resourceName);
  if (stored) environment->Hold();
  return stored;
}

Environment* Known(napi_env env) {
  Environment* environment = Environment::Of(env, kHandlers);
  if (environment != nullptr && !environment->listed) {
    CallbackTable& table = CallbackTable::Get();
    std::lock_guard<std::mutex> guard(table.lock);
    table.members.emplace(environment, Member{});
    environment->listed = true;
  }
  return environment;
}

// The environment is ending: nothing may queue to it any more, and what it
// stored is let go on its own thread, now.
void RemoveEnvironment(Environment* environment) {
  CallbackTable& table = CallbackTable::Get();
  std::vector<StoredCallback> forgotten;
  std::vector<LaunchCallback*> freed;
  std::vector<AttachedHandlers> detached;
  {
    std::lock_guard<std::mutex> guard(table.lock);
    for (auto entry = table.watches.begin(); entry != table.watches.end();) {
      ToastWatch& watch = entry->second;
      if (watch.owner != environment) {
        ++entry;
        continue;
      }
      forgotten.push_back(std::move(watch.onDismissed));
      forgotten.push_back(std::move(watch.onFailed));
      detached.push_back(std::move(watch.attached));
      entry = table.watches.erase(entry);
    }
    for (auto entry = table.tags.begin(); entry != table.tags.end();) {
      if (entry->second.owner != environment) {
        ++entry;
        continue;
      }
      forgotten.push_back(std::move(entry->second.callback));
      entry = table.tags.erase(entry);
    }
    if (auto member = table.members.find(environment); member != table.members.end()) {
      for (LaunchCallback* launch : member->second.launches) {
        forgotten.push_back(std::move(launch->callback));
        launch->current = false;
        launch->owner = nullptr;
        // One that queued clicks still carry is freed by the last of them.
        if (launch->carried == 0) freed.push_back(launch);
      }
      table.members.erase(member);
    }
    table.Elect();
  }
  environment->WaitForAdmittedCallers();
  for (AttachedHandlers& attached : detached) DetachHandlers(std::move(attached));
  // Cleanup hooks run without a handle scope, which letting a function go
  // needs.
  napi_handle_scope scope = nullptr;
  napi_open_handle_scope(environment->Env(), &scope);
  for (StoredCallback& callback : forgotten) {
    if (scope != nullptr) {
      callback.Release(*environment);
    } else {
      callback.Abandon();
    }
  }
  if (scope != nullptr) napi_close_handle_scope(environment->Env(), scope);
  for (LaunchCallback* launch : freed) delete launch;
}

// What left the table under its lock, let go once the lock is released:
// callbacks, each on its owner's thread, and the handlers of watched toasts.
class Departures {
 public:
  explicit Departures(Environment* current) : current_(current) {}
  Departures(const Departures&) = delete;
  Departures& operator=(const Departures&) = delete;
  ~Departures() {
    for (Leaving& leaving : callbacks_) {
      LetGo(current_, leaving.owner, std::move(leaving.admission), std::move(leaving.callback), leaving.held);
    }
    for (AttachedHandlers& attached : handlers_) DetachHandlers(std::move(attached));
  }

  // With the table's lock held: an admission to another owner is taken now.
  void Add(Environment* owner, StoredCallback callback, bool held = true) {
    if (!callback) return;
    Admission admission = owner != current_ ? owner->Admit() : Admission();
    callbacks_.push_back({owner, std::move(admission), std::move(callback), held});
  }
  void Add(AttachedHandlers attached) { handlers_.push_back(std::move(attached)); }

 private:
  struct Leaving {
    Environment* owner;
    Admission admission;  // to the owner, unless that is the caller's own
    StoredCallback callback;
    bool held;
  };

  Environment* current_;
  std::vector<Leaving> callbacks_;
  std::vector<AttachedHandlers> handlers_;
};

// Ends the watch of the toast of tag store `serial`, if it has one.
void TakeWatch(CallbackTable& table, uint32_t serial, Departures* departures) {
  auto found = table.watches.find(serial);
  if (found == table.watches.end()) return;
  ToastWatch& watch = found->second;
  departures->Add(watch.owner, std::move(watch.onDismissed), false);
  departures->Add(watch.owner, std::move(watch.onFailed), false);
  departures->Add(std::move(watch.attached));
  table.watches.erase(found);
}

// Takes the entry of a named toast out of the table, if it is still the one
// that toast's store made, with its watch.
void TakeNamed(CallbackTable& table, const NamedToast& record, Departures* departures) {
  TakeWatch(table, record.serial, departures);
  auto found = table.tags.find(std::string_view(record.tag));
  if (found == table.tags.end() || found->second.serial != record.serial) return;
  departures->Add(found->second.owner, std::move(found->second.callback));
  table.tags.erase(found);
}

// Empties the table of the callbacks of the toasts shown under `clearedId`
// (of every toast when it is null, and then of every environment's launch
// callback too), and lets them go.
void ReleaseCallbacks(napi_env env, const std::u16string* clearedId) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  Departures departures(environment);
  CallbackTable& table = CallbackTable::Get();
  std::lock_guard<std::mutex> guard(table.lock);
  std::optional<uint32_t> cleared;
  if (clearedId != nullptr) {
    cleared = table.FindShownUnder(*clearedId);
    if (!cleared) return;  // no toast was shown under it
  }
  std::erase_if(table.named,
                [&](const NamedToast& record) { return !cleared || record.shownUnder == *cleared; });
  for (auto watch = table.watches.begin(); watch != table.watches.end();) {
    auto next = std::next(watch);
    if (!cleared || watch->second.shownUnder == *cleared) TakeWatch(table, watch->first, &departures);
    watch = next;
  }
  for (auto entry = table.tags.begin(); entry != table.tags.end();) {
    if (cleared && entry->second.shownUnder != *cleared) {
      ++entry;
      continue;
    }
    departures.Add(entry->second.owner, std::move(entry->second.callback));
    entry = table.tags.erase(entry);
  }
  if (clearedId == nullptr) {
    for (auto& [owner, member] : table.members) {
      LaunchCallback* current = member.Current();
      if (current == nullptr) continue;
      current->current = false;
      // One that queued clicks carry is let go after the last of them.
      if (current->carried != 0) continue;
      member.launches.pop_back();
      departures.Add(owner, std::move(current->callback));
      delete current;
    }
    table.serving = nullptr;
  }
}  // the lock is released before the departures go

}  // namespace

void DispatchActivation(const char16_t* invokedArgs, const NOTIFICATION_USER_INPUT_DATA* input,
                        uint32_t count) {
  ActivationItemPtr item = ActivationItem::ForClick(invokedArgs, input, count);
  if (item == nullptr) return;
  CallbackTable& table = CallbackTable::Get();
  Admission target;
  ActivationItemPtr dropped;
  TagTable::node_type taken;  // freed after the lock is released
  {
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.stopped) return;  // nothing is reached any more
    auto found = table.tags.find(item->Arguments());
    if (found != table.tags.end() && !table.IsEnding(found->second.owner)) {
      taken = table.tags.extract(found);
      if (taken.mapped().callback) {
        item->purpose = ActivationItem::Purpose::kCallTag;
        item->callback = std::move(taken.mapped().callback);
        target = taken.mapped().owner->Admit();
      }
    }
    if (!target) target = table.RouteToLaunch(item, &dropped);
  }
  DropHeld(std::move(dropped));
  // An environment that Node is ending refuses: the click goes on.
  if (target && !target.Queue(item)) Redeliver(std::move(item), std::move(target));
}

TagTicket StoreActivationCallback(napi_env env, std::string_view tag, napi_value callback,
                                  std::shared_ptr<const std::u16string> shownUnder) {
  Environment* environment = Known(env);
  if (environment == nullptr) return {};
  // The entry is made before the lock is taken, and what it replaces is
  // freed after the lock is released.
  TagTable staged;
  staged.emplace(TagKey(tag), TagEntry{environment, KeepHeld(environment, callback, "OnActivated")});
  TagTicket ticket;
  TagTable::insert_return_type inserted;
  TagEntry replaced;
  Admission admission;
  {
    CallbackTable& table = CallbackTable::Get();
    std::lock_guard<std::mutex> guard(table.lock);
    TagEntry& entry = staged.begin()->second;
    ticket.serial = entry.serial = table.NextTagStore();
    entry.shownUnder = table.NameShownUnder(shownUnder);
    inserted = table.tags.insert(staged.extract(staged.begin()));
    if (!inserted.inserted) {
      replaced = std::exchange(inserted.position->second, std::move(inserted.node.mapped()));
      if (replaced.callback && replaced.owner != environment) admission = replaced.owner->Admit();
    }
  }
  if (replaced.callback) ticket.earlierShownUnder = replaced.shownUnder;
  LetGo(environment, replaced.owner, std::move(admission), std::move(replaced.callback));
  return ticket;
}

void StoreLaunchActivationCallback(napi_env env, napi_value callback) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  auto* launch = new LaunchCallback{
      environment, KeepHeld(environment, callback, "OnActivatedAfterAppLaunch")};

  LaunchCallback* replaced = nullptr;
  {
    CallbackTable& table = CallbackTable::Get();
    std::lock_guard<std::mutex> guard(table.lock);
    Member& member = table.members[environment];
    if (LaunchCallback* current = member.Current(); current != nullptr) {
      current->current = false;
      // One that queued clicks carry is let go after the last of them.
      if (current->carried == 0) {
        member.launches.pop_back();
        replaced = current;
      }
    }
    member.launches.push_back(launch);
    launch->order = ++table.launchStores;
    if (!member.ending) table.serving = launch;
    // The held clicks are queued under the lock, so that a click arriving
    // now runs after them; this path is rare, and it is this thread's own
    // dispatcher, which cannot be ending while its JavaScript runs.
    if (table.serving == launch && launch->callback) {
      Admission own = environment->Admit();
      while (ActivationItemPtr held = table.held.Pop()) {
        held->launch = launch;
        ++launch->carried;
        if (!own.Queue(held)) --launch->carried;
      }
    }
  }
  LetGoLaunch(environment, replaced);
}

void ToastNotShown(napi_env env, std::string_view tag, const TagTicket& ticket) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  TagTable::node_type taken;
  {
    CallbackTable& table = CallbackTable::Get();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.tags.find(tag);
    if (found == table.tags.end() || found->second.serial != ticket.serial) return;
    if (ticket.earlierShownUnder) {
      found->second.shownUnder = *ticket.earlierShownUnder;
      return;
    }
    taken = table.tags.extract(found);
  }
  LetGo(environment, environment, {}, std::move(taken.mapped().callback));
}

void NameShownToast(napi_env env, std::string_view tag, const TagTicket& ticket,
                    const std::shared_ptr<const std::u16string>& shownUnder,
                    const std::optional<std::u16string>& windowsTag, const std::u16string& group) {
  Environment* environment = Known(env);
  if (environment == nullptr || ticket.serial == 0) return;
  NamedToast named{0, windowsTag, group, TagKey(tag), ticket.serial};
  Departures departures(environment);
  {
    CallbackTable& table = CallbackTable::Get();
    std::lock_guard<std::mutex> guard(table.lock);
    named.shownUnder = table.NameShownUnder(shownUnder);
    if (windowsTag) {
      auto earlier = std::find_if(table.named.begin(), table.named.end(), [&](const NamedToast& record) {
        return record.shownUnder == named.shownUnder && record.windowsTag == windowsTag &&
               record.group == group;
      });
      if (earlier != table.named.end()) {
        TakeNamed(table, *earlier, &departures);
        table.named.erase(earlier);
      }
    }
    table.SweepNamed();
    table.named.push_back(std::move(named));
  }
}

void ReleaseNamedCallbacks(napi_env env, const std::u16string& removedId,
                           const std::optional<std::u16string>& windowsTag, const std::u16string& group) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  Departures departures(environment);
  CallbackTable& table = CallbackTable::Get();
  std::lock_guard<std::mutex> guard(table.lock);
  std::optional<uint32_t> removed = table.FindShownUnder(removedId);
  if (!removed) return;  // no toast was shown under it
  std::erase_if(table.named, [&](const NamedToast& record) {
    if (record.shownUnder != *removed || record.group != group) return false;
    if (windowsTag && record.windowsTag != windowsTag) return false;
    TakeNamed(table, record, &departures);
    return true;
  });
}

void ReleaseTagCallbacks(napi_env env, const std::u16string& clearedId) {
  ReleaseCallbacks(env, &clearedId);
}

void ReleaseAllCallbacks(napi_env env) { ReleaseCallbacks(env, nullptr); }

void DispatchToastEvent(uint32_t watch, ToastEvent event, int32_t value) {
  ActivationItemPtr item = ActivationItem::ForToastEvent(
      event == ToastEvent::kDismissed ? ActivationItem::Purpose::kDismissed : ActivationItem::Purpose::kFailed,
      watch, value);
  if (item == nullptr) return;
  CallbackTable& table = CallbackTable::Get();
  Admission target;
  {
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.stopped) return;
    auto found = table.watches.find(watch);
    if (found == table.watches.end() || table.IsEnding(found->second.owner)) return;
    target = found->second.owner->Admit();
  }
  // An event is for its own environment only: one that is ending drops it.
  target.Queue(item);
}

bool WatchToast(napi_env env, std::string_view tag, const TagTicket& ticket,
                const std::shared_ptr<const std::u16string>& shownUnder, napi_value onDismissed,
                napi_value onFailed, WatchHandlers* handlers) {
  Environment* environment = Known(env);
  if (environment == nullptr || ticket.serial == 0) return true;
  ToastWatch watch{environment, {}, {}, 0, TagKey(tag), {}};
  // Not held: the application's process may end while its toasts are watched.
  if (onDismissed != nullptr) watch.onDismissed = StoredCallback::Keep(*environment, onDismissed, "OnDismissed");
  if (onFailed != nullptr) watch.onFailed = StoredCallback::Keep(*environment, onFailed, "OnFailed");
  handlers->dismissed = NewDismissedHandler(ticket.serial);
  handlers->failed = NewFailedHandler(ticket.serial);
  if ((onDismissed != nullptr && !watch.onDismissed) || (onFailed != nullptr && !watch.onFailed) ||
      !handlers->dismissed || !handlers->failed) {
    bool pending = false;
    if (napi_is_exception_pending(env, &pending) == napi_ok && !pending) {
      napi_throw_error(env, nullptr, "Out of memory");
    }
    watch.onDismissed.Release(*environment);
    watch.onFailed.Release(*environment);
    *handlers = {};
    return false;
  }
  CallbackTable& table = CallbackTable::Get();
  std::lock_guard<std::mutex> guard(table.lock);
  watch.shownUnder = table.NameShownUnder(shownUnder);
  table.watches.emplace(ticket.serial, std::move(watch));
  return true;
}

void ToastWatched(napi_env env, const TagTicket& ticket, AttachedHandlers attached) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  {
    CallbackTable& table = CallbackTable::Get();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.watches.find(ticket.serial);
    if (found != table.watches.end()) {
      found->second.attached = std::move(attached);
      return;
    }
  }
  DetachHandlers(std::move(attached));  // its watch has ended already
}

void ToastNotWatched(napi_env env, const TagTicket& ticket) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  Departures departures(environment);
  CallbackTable& table = CallbackTable::Get();
  std::lock_guard<std::mutex> guard(table.lock);
  TakeWatch(table, ticket.serial, &departures);
}

void StopDispatching() {
  CallbackTable& table = CallbackTable::Get();
  std::lock_guard<std::mutex> guard(table.lock);
  table.stopped = true;
  for (const auto& [environment, member] : table.members) environment->WaitForAdmittedCallers();
}

}  // namespace bramlith
