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
  {
    std::lock_guard<std::mutex> guard(table.lock);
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

// A callback that left the table, with what it takes to let it go.
struct Leaving {
  Environment* owner;
  Admission admission;  // to the owner, unless that is the caller's own
  StoredCallback callback;
};

// Takes the entry of a named toast out of the table, if it is still the one
// that toast's store made, into `leaving`.
void TakeNamed(CallbackTable& table, Environment* environment, const NamedToast& record,
               std::vector<Leaving>* leaving) {
  auto found = table.tags.find(std::string_view(record.tag));
  if (found == table.tags.end() || found->second.serial != record.serial) return;
  Environment* owner = found->second.owner;
  StoredCallback callback = std::move(found->second.callback);
  table.tags.erase(found);
  if (!callback) return;
  Admission admission = owner != environment ? owner->Admit() : Admission();
  leaving->push_back({owner, std::move(admission), std::move(callback)});
}

void LetAllGo(Environment* environment, std::vector<Leaving>& leaving) {
  for (Leaving& callback : leaving) {
    LetGo(environment, callback.owner, std::move(callback.admission), std::move(callback.callback));
  }
}

// Empties the table of the callbacks of the toasts shown under `clearedId`
// (of every toast when it is null, and then of every environment's launch
// callback too), and lets them go.
void ReleaseCallbacks(napi_env env, const std::u16string* clearedId) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  std::vector<Leaving> leaving;
  {
    CallbackTable& table = CallbackTable::Get();
    std::lock_guard<std::mutex> guard(table.lock);
    std::optional<uint32_t> cleared;
    if (clearedId != nullptr) {
      cleared = table.FindShownUnder(*clearedId);
      if (!cleared) return;  // no toast was shown under it
    }
    auto leave = [&](Environment* owner, StoredCallback callback) {
      if (!callback) return;
      Admission admission = owner != environment ? owner->Admit() : Admission();
      leaving.push_back({owner, std::move(admission), std::move(callback)});
    };
    std::erase_if(table.named,
                  [&](const NamedToast& record) { return !cleared || record.shownUnder == *cleared; });
    for (auto entry = table.tags.begin(); entry != table.tags.end();) {
      if (cleared && entry->second.shownUnder != *cleared) {
        ++entry;
        continue;
      }
      leave(entry->second.owner, std::move(entry->second.callback));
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
        leave(owner, std::move(current->callback));
        delete current;
      }
      table.serving = nullptr;
    }
  }
  LetAllGo(environment, leaving);
}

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
  std::vector<Leaving> leaving;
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
        TakeNamed(table, environment, *earlier, &leaving);
        table.named.erase(earlier);
      }
    }
    table.SweepNamed();
    table.named.push_back(std::move(named));
  }
  LetAllGo(environment, leaving);
}

void ReleaseNamedCallbacks(napi_env env, const std::u16string& removedId,
                           const std::optional<std::u16string>& windowsTag, const std::u16string& group) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  std::vector<Leaving> leaving;
  {
    CallbackTable& table = CallbackTable::Get();
    std::lock_guard<std::mutex> guard(table.lock);
    std::optional<uint32_t> removed = table.FindShownUnder(removedId);
    if (!removed) return;  // no toast was shown under it
    std::erase_if(table.named, [&](const NamedToast& record) {
      if (record.shownUnder != *removed || record.group != group) return false;
      if (windowsTag && record.windowsTag != windowsTag) return false;
      TakeNamed(table, environment, record, &leaving);
      return true;
    });
  }
  LetAllGo(environment, leaving);
}

void ReleaseTagCallbacks(napi_env env, const std::u16string& clearedId) {
  ReleaseCallbacks(env, &clearedId);
}

void ReleaseAllCallbacks(napi_env env) { ReleaseCallbacks(env, nullptr); }

void StopDispatching() {
  CallbackTable& table = CallbackTable::Get();
  std::lock_guard<std::mutex> guard(table.lock);
  table.stopped = true;
  for (const auto& [environment, member] : table.members) environment->WaitForAdmittedCallers();
}

}  // namespace bramlith
