#include "activation/dispatch.h"

#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "activation/activation_item.h"
#include "activation/environment.h"

namespace bramlith {
namespace {

struct TagEntry {
  Environment* owner = nullptr;
  StoredCallback callback;  // empty when the toast was given none
};

// Tags are byte strings; only exact equality matters. Looked up by view, so
// that a click's bytes are not copied.
struct TagHash {
  using is_transparent = void;
  size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
};
using TagTable = std::unordered_map<std::string, TagEntry, TagHash, std::equal_to<>>;

struct CallbackTable {
  // Held for lookups and updates only: no system call, allocation, free or
  // JavaScript runs under it on a click's path.
  std::mutex lock;
  TagTable tags;
  std::vector<Environment*> environments;
  Environment* launchOwner = nullptr;  // stored a launch callback last
  uint64_t launchStores = 0;
  bool stopped = false;
};

// Never destroyed: COM threads may click while the process exits, after
// static destructors have run.
CallbackTable& Table() {
  static CallbackTable* table = new CallbackTable();
  return *table;
}

void Run(Environment* environment, ActivationItem* item);
void Forget(Environment* environment);
constexpr Environment::Handlers kHandlers = {Run, Forget};

// Keeps a callback for the environment (none for a null one), holding the
// environment's event loop while it is kept.
StoredCallback KeepHeld(Environment* environment, napi_value callback, const char* resourceName) {
  if (callback == nullptr) return {};
  StoredCallback stored = StoredCallback::Keep(environment->Env(), callback, resourceName);
  if (stored) environment->Hold();
  return stored;
}

Environment* Known(napi_env env) {
  Environment* environment = Environment::Of(env, kHandlers);
  if (environment != nullptr && !environment->listed) {
    CallbackTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.environments.push_back(environment);
    environment->listed = true;
  }
  return environment;
}

// The user input as a plain object: each id an own data property, even
// "__proto__"; a later entry with the same id wins.
napi_value UserInput(napi_env env, const ActivationItem& item) {
  napi_value object = nullptr;
  if (napi_create_object(env, &object) != napi_ok) return nullptr;
  for (uint32_t i = 0; i < item.InputCount(); ++i) {
    ActivationItem::Input input = item.InputAt(i);
    napi_property_descriptor property{};
    property.attributes = napi_default_jsproperty;
    if (napi_create_string_utf8(env, input.id.data(), input.id.size(), &property.name) != napi_ok ||
        napi_create_string_utf8(env, input.value.data(), input.value.size(), &property.value) !=
            napi_ok ||
        napi_define_properties(env, object, 1, &property) != napi_ok) {
      return nullptr;
    }
  }
  return object;
}

void CallTag(napi_env env, const ActivationItem& item) {
  napi_value input = UserInput(env, item);
  if (input != nullptr) item.callback.Call(env, 1, &input);
}

void CallLaunch(Environment* environment, const ActivationItem& item) {
  napi_env env = environment->Env();
  StoredCallback launch;
  {
    std::lock_guard<std::mutex> guard(Table().lock);
    launch = environment->launchCallback;
  }
  if (!launch) return;
  napi_value arguments[2] = {nullptr, UserInput(env, item)};
  if (arguments[1] == nullptr ||
      napi_create_string_utf8(env, item.Arguments().data(), item.Arguments().size(),
                              &arguments[0]) != napi_ok) {
    return;
  }
  // A callback that stores a new launch callback must not free this one
  // while it runs; the release is queued instead (see LetGo).
  environment->callingLaunch = true;
  launch.Call(env, 2, arguments);
  environment->callingLaunch = false;
}

void Run(Environment* environment, ActivationItem* item) {
  napi_env env = environment->Env();
  switch (item->purpose) {
    case ActivationItem::Purpose::kCallTag:
      CallTag(env, *item);
      [[fallthrough]];
    case ActivationItem::Purpose::kRelease:
      item->callback.Release(env);
      environment->Unhold();
      break;
    case ActivationItem::Purpose::kCallLaunch:
      CallLaunch(environment, *item);
      break;
  }
  ActivationItem::Destroy(item);
}

// Queues the release of a callback to its environment's thread. The
// environment was admitted under the table's lock.
void QueueRelease(Environment* owner, StoredCallback callback) {
  ActivationItem* item = ActivationItem::ForRelease(callback);
  if (item != nullptr && !owner->Queue(item)) ActivationItem::Destroy(item);
  owner->Leave();
}

// Lets a callback that left the table go, on the thread of `current` (null
// when this environment holds none). Another environment's callback is
// released on its own thread; it was admitted under the lock.
void LetGo(Environment* current, Environment* owner, StoredCallback callback) {
  if (!callback) return;
  if (owner != current || current->callingLaunch) {
    if (owner == current) owner->Admit();  // on its own thread: it cannot be ending
    QueueRelease(owner, callback);
    return;
  }
  callback.Release(current->Env());
  current->Unhold();
}

void Forget(Environment* environment) {
  CallbackTable& table = Table();
  std::vector<StoredCallback> forgotten;
  {
    std::lock_guard<std::mutex> guard(table.lock);
    for (auto entry = table.tags.begin(); entry != table.tags.end();) {
      if (entry->second.owner != environment) {
        ++entry;
        continue;
      }
      forgotten.push_back(entry->second.callback);
      entry = table.tags.erase(entry);
    }
    forgotten.push_back(std::exchange(environment->launchCallback, {}));
    std::erase(table.environments, environment);
    if (table.launchOwner == environment) {
      table.launchOwner = nullptr;
      for (Environment* other : table.environments) {
        if (other->launchOrder > 0 &&
            (table.launchOwner == nullptr || other->launchOrder > table.launchOwner->launchOrder)) {
          table.launchOwner = other;
        }
      }
    }
  }
  environment->WaitForAdmittedCallers();
  for (StoredCallback& callback : forgotten) {
    if (callback) callback.Release(environment->Env());
  }
}

// Empties the table of every tag's callback, and of every environment's
// launch callback if asked, and lets them go.
void ReleaseCallbacks(napi_env env, bool launchCallbacksToo) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  TagTable tags;
  std::vector<TagEntry> released;
  {
    CallbackTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    tags.swap(table.tags);
    for (auto& [tag, entry] : tags) released.push_back(entry);
    if (launchCallbacksToo) {
      for (Environment* owner : table.environments) {
        released.push_back({owner, std::exchange(owner->launchCallback, {})});
      }
      table.launchOwner = nullptr;
    }
    for (const TagEntry& entry : released) {
      if (entry.callback && entry.owner != environment) entry.owner->Admit();
    }
  }
  for (const TagEntry& entry : released) LetGo(environment, entry.owner, entry.callback);
}

}  // namespace

void DispatchActivation(const char16_t* invokedArgs, const NOTIFICATION_USER_INPUT_DATA* input,
                        uint32_t count) {
  ActivationItem* item = ActivationItem::ForClick(invokedArgs, input, count);
  if (item == nullptr) return;
  CallbackTable& table = Table();
  Environment* target = nullptr;
  TagTable::node_type taken;  // freed after the lock is released
  {
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.stopped) {  // nothing is reached any more
      ActivationItem::Destroy(item);
      return;
    }
    if (auto found = table.tags.find(item->Arguments()); found != table.tags.end()) {
      taken = table.tags.extract(found);
      if (taken.mapped().callback) {
        item->purpose = ActivationItem::Purpose::kCallTag;
        item->callback = taken.mapped().callback;
        target = taken.mapped().owner;
      }
    }
    if (target == nullptr && table.launchOwner != nullptr && table.launchOwner->launchCallback) {
      target = table.launchOwner;
    }
    if (target != nullptr) target->Admit();
  }
  // An environment that Node is ending refuses: the click is dropped.
  if (target == nullptr || !target->Queue(item)) ActivationItem::Destroy(item);
  if (target != nullptr) target->Leave();
}

StoredCallback StoreActivationCallback(napi_env env, std::string tag, napi_value callback) {
  Environment* environment = Known(env);
  if (environment == nullptr) return {};
  StoredCallback stored = KeepHeld(environment, callback, "OnActivated");

  // The entry is made before the lock is taken, and what it replaces is
  // freed after the lock is released.
  TagTable staged;
  staged.emplace(std::move(tag), TagEntry{environment, stored});
  TagTable::insert_return_type inserted;
  TagEntry replaced;
  {
    CallbackTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    inserted = table.tags.insert(staged.extract(staged.begin()));
    if (!inserted.inserted) {
      replaced = std::exchange(inserted.position->second, inserted.node.mapped());
      if (replaced.callback && replaced.owner != environment) replaced.owner->Admit();
    }
  }
  LetGo(environment, replaced.owner, replaced.callback);
  return stored;
}

StoredCallback StoreLaunchActivationCallback(napi_env env, napi_value callback) {
  Environment* environment = Known(env);
  if (environment == nullptr) return {};
  StoredCallback stored = KeepHeld(environment, callback, "OnActivatedAfterAppLaunch");

  StoredCallback replaced;
  {
    CallbackTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    replaced = std::exchange(environment->launchCallback, stored);
    environment->launchOrder = ++table.launchStores;
    table.launchOwner = environment;
  }
  LetGo(environment, environment, replaced);
  return stored;
}

void ForgetActivationCallback(napi_env env, std::string_view tag, const StoredCallback& stored) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  TagTable::node_type taken;
  {
    CallbackTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.tags.find(tag);
    if (found == table.tags.end() || found->second.owner != environment ||
        !(found->second.callback == stored)) {
      return;
    }
    taken = table.tags.extract(found);
  }
  LetGo(environment, environment, taken.mapped().callback);
}

void ReleaseTagCallbacks(napi_env env) { ReleaseCallbacks(env, /*launchCallbacksToo=*/false); }

void ReleaseAllCallbacks(napi_env env) { ReleaseCallbacks(env, /*launchCallbacksToo=*/true); }

void StopDispatching() {
  CallbackTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  table.stopped = true;
  for (Environment* environment : table.environments) environment->WaitForAdmittedCallers();
}

}  // namespace bramlith
