#include "activation/dispatch.h"

#include <array>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "activation/activation_item.h"
#include "activation/environment.h"
#include "platform/trace.h"

namespace bramlith {

// A launch callback lives while it is its environment's, and after that for
// as long as queued clicks carry it: a click reaches the callback that was
// stored when it arrived, even when another is stored before it runs.
struct LaunchCallback {
  Environment* owner = nullptr;  // null once its environment has ended
  StoredCallback callback;       // empty when appLaunchedViaToast was given none
  uint64_t order = 0;            // when it was stored
  uint32_t carried = 0;          // queued clicks that will call it
  bool current = true;           // still its environment's
};

namespace {

struct TagEntry {
  Environment* owner = nullptr;
  StoredCallback callback;  // empty when the toast was given none
  std::shared_ptr<const std::u16string> shownUnder;  // the id its toast was shown under
};

// Tags are byte strings; only exact equality matters. Looked up by view, so
// that a click's bytes are not copied.
struct TagHash {
  using is_transparent = void;
  size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
};
using TagTable = std::unordered_map<std::string, TagEntry, TagHash, std::equal_to<>>;

// An environment as the table knows it.
struct Member {
  // Its launch callbacks: the current one last; before it, earlier ones
  // that queued clicks still carry.
  std::vector<LaunchCallback*> launches;
  bool ending = false;  // it refused a click: none goes to it any more

  LaunchCallback* Current() const {
    return !launches.empty() && launches.back()->current ? launches.back() : nullptr;
  }
};

// Clicks that no callback could take yet, oldest first, in a fixed ring: a
// click's path allocates nothing under the lock.
class HeldClicks {
 public:
  // Returns the oldest click when the ring was full: it is the caller's.
  ActivationItem* Push(ActivationItem* item) {
    ActivationItem* dropped = nullptr;
    if (count_ == ring_.size()) {
      dropped = Pop();
    }
    ring_[(first_ + count_++) % ring_.size()] = item;
    return dropped;
  }
  ActivationItem* Pop() {
    if (count_ == 0) return nullptr;
    ActivationItem* oldest = ring_[first_];
    first_ = (first_ + 1) % ring_.size();
    --count_;
    return oldest;
  }

 private:
  std::array<ActivationItem*, kHeldClicksLimit> ring_{};
  size_t first_ = 0;
  size_t count_ = 0;
};

struct CallbackTable {
  // Held for lookups and updates only: no system call, allocation, free or
  // JavaScript runs under it on a click's path.
  std::mutex lock;
  TagTable tags;
  std::unordered_map<Environment*, Member> members;
  // The current launch callback stored last by an environment that is not
  // ending; null when there is none.
  LaunchCallback* serving = nullptr;
  uint64_t launchStores = 0;
  HeldClicks held;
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
void Orphaned(ActivationItem* item);
constexpr Environment::Handlers kHandlers = {Run, Forget, Orphaned};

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
    table.members.emplace(environment, Member{});
    environment->listed = true;
  }
  return environment;
}

bool EndingLocked(const CallbackTable& table, Environment* environment) {
  auto found = table.members.find(environment);
  return found == table.members.end() || found->second.ending;
}

// The newest current launch callback of the environments that are not ending.
void ElectLocked(CallbackTable& table) {
  table.serving = nullptr;
  for (const auto& [environment, member] : table.members) {
    LaunchCallback* current = member.Current();
    if (member.ending || current == nullptr) continue;
    if (table.serving == nullptr || current->order > table.serving->order) table.serving = current;
  }
}

void MarkEndingLocked(CallbackTable& table, Environment* environment) {
  auto found = table.members.find(environment);
  if (found == table.members.end() || found->second.ending) return;
  found->second.ending = true;
  if (table.serving != nullptr && table.serving->owner == environment) ElectLocked(table);
}

// A click that no tag takes goes to the launch callback serving now, which
// it carries, or is held while none is stored. Returns the environment to
// queue it to, admitted, or null; `dropped` receives a held click pushed out.
Environment* RouteToLaunchLocked(CallbackTable& table, ActivationItem* item,
                                 ActivationItem** dropped) {
  item->purpose = ActivationItem::Purpose::kCallLaunch;
  LaunchCallback* launch = table.serving;
  if (launch != nullptr && launch->callback) {
    item->launch = launch;
    ++launch->carried;
    launch->owner->Admit();
    return launch->owner;
  }
  *dropped = table.held.Push(item);
  return nullptr;
}

void DropHeld(ActivationItem* dropped) {
  if (dropped == nullptr) return;
  ActivationItem::Destroy(dropped);
  if (TracingEnabled()) {
    char note[96];
    std::snprintf(note, sizeof note,
                  "no launch callback is stored and %zu clicks are held: the oldest was dropped",
                  kHeldClicksLimit);
    WriteTraceNote(note);
  }
}

// A click no longer carries `launch`. Returns it when nothing keeps it any
// more and it may be let go on this thread (that of `current`, or of no
// environment), taken out of its environment's list; a retired callback of
// another environment stays listed, and that environment lets it go when it
// ends, which it is doing.
LaunchCallback* UncarryLocked(CallbackTable& table, LaunchCallback* launch, Environment* current) {
  if (--launch->carried != 0 || launch->current) return nullptr;
  if (launch->owner == nullptr) return launch;  // its callback went with its environment
  auto member = table.members.find(launch->owner);
  if (launch->owner != current || member == table.members.end()) return nullptr;
  std::erase(member->second.launches, launch);
  return launch;
}

// Lets a launch callback go on its environment's thread.
void Finish(Environment* current, LaunchCallback* launch) {
  if (launch == nullptr) return;
  if (launch->callback) {
    launch->callback.Release(current->Env());
    current->Unhold();
  }
  delete launch;
}

// Sends on a click that an environment did not run (`refusing`, when it is
// known, which is then taken for ending and gets no click any more): to the
// launch callback of an environment that is still alive, or into the held
// clicks. None is lost and none runs twice. `admitted`: the caller was
// admitted to `refusing`, and leaves here once it is marked.
void Redeliver(ActivationItem* item, Environment* refusing, bool admitted) {
  CallbackTable& table = Table();
  // A tag's callback belongs to the environment that refused it: it is let
  // go there, or Node frees it with that environment.
  item->callback = {};
  for (;;) {
    Environment* target = nullptr;
    ActivationItem* dropped = nullptr;
    LaunchCallback* finished = nullptr;
    bool stopped = false;
    {
      std::lock_guard<std::mutex> guard(table.lock);
      if (refusing != nullptr) MarkEndingLocked(table, refusing);
      if (item->launch != nullptr) {
        finished = UncarryLocked(table, std::exchange(item->launch, nullptr), nullptr);
      }
      stopped = table.stopped;
      if (!stopped) target = RouteToLaunchLocked(table, item, &dropped);
    }
    if (admitted) refusing->Leave();
    refusing = nullptr;
    admitted = false;
    delete finished;  // its callback is empty: its environment has ended
    DropHeld(dropped);
    if (stopped) ActivationItem::Destroy(item);
    if (target == nullptr) return;
    if (target->Queue(item)) {
      target->Leave();
      return;
    }
    refusing = target;
    admitted = true;
  }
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

// Each returns whether the callback ran.
bool CallTag(napi_env env, const ActivationItem& item) {
  napi_value input = UserInput(env, item);
  return input != nullptr && item.callback.Call(env, 1, &input);
}

bool CallLaunch(napi_env env, const StoredCallback& launch, const ActivationItem& item) {
  napi_value arguments[2] = {nullptr, UserInput(env, item)};
  return arguments[1] != nullptr &&
         napi_create_string_utf8(env, item.Arguments().data(), item.Arguments().size(),
                                 &arguments[0]) == napi_ok &&
         launch.Call(env, 2, arguments);
}

void Run(Environment* environment, ActivationItem* item) {
  napi_env env = environment->Env();
  bool ran = true;
  switch (item->purpose) {
    case ActivationItem::Purpose::kCallTag:
      ran = CallTag(env, *item);
      [[fallthrough]];
    case ActivationItem::Purpose::kRelease:
      item->callback.Release(env);
      environment->Unhold();
      break;
    case ActivationItem::Purpose::kCallLaunch: {
      // The click keeps its callback from being let go while it runs, even
      // if the callback itself stores another.
      LaunchCallback* launch = std::exchange(item->launch, nullptr);
      ran = CallLaunch(env, launch->callback, *item);
      LaunchCallback* finished = nullptr;
      {
        CallbackTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        finished = UncarryLocked(table, launch, environment);
      }
      Finish(environment, finished);
      break;
    }
  }
  // An environment that can no longer run JavaScript is ending: its click
  // goes on to one that can.
  if (!ran) return Redeliver(item, environment, /*admitted=*/false);
  ActivationItem::Destroy(item);
}

// Its environment has ended: a click goes on to another; what was to be let
// go went with the environment.
void Orphaned(ActivationItem* item) {
  if (item->purpose == ActivationItem::Purpose::kRelease) {
    ActivationItem::Destroy(item);
    return;
  }
  Redeliver(item, nullptr, /*admitted=*/false);
}

// Queues the release of a callback to its environment's thread. The
// environment was admitted under the table's lock.
void QueueRelease(Environment* owner, StoredCallback callback) {
  ActivationItem* item = ActivationItem::ForRelease(callback);
  if (item != nullptr && !owner->Queue(item)) ActivationItem::Destroy(item);
  owner->Leave();
}

// Lets a callback that left the table go, on the thread of `current`.
// Another environment's callback is released on its own thread; it was
// admitted under the lock.
void LetGo(Environment* current, Environment* owner, StoredCallback callback) {
  if (!callback) return;
  if (owner != current) {
    QueueRelease(owner, callback);
    return;
  }
  callback.Release(current->Env());
  current->Unhold();
}

void Forget(Environment* environment) {
  CallbackTable& table = Table();
  std::vector<StoredCallback> forgotten;
  std::vector<LaunchCallback*> freed;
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
    if (auto member = table.members.find(environment); member != table.members.end()) {
      for (LaunchCallback* launch : member->second.launches) {
        forgotten.push_back(std::exchange(launch->callback, {}));
        launch->current = false;
        launch->owner = nullptr;
        // One that queued clicks still carry is freed by the last of them.
        if (launch->carried == 0) freed.push_back(launch);
      }
      table.members.erase(member);
    }
    ElectLocked(table);
  }
  environment->WaitForAdmittedCallers();
  for (StoredCallback& callback : forgotten) {
    if (callback) callback.Release(environment->Env());
  }
  for (LaunchCallback* launch : freed) delete launch;
}

// Empties the table of the callbacks of the toasts shown under `clearedId`
// (of every toast when it is null, and then of every environment's launch
// callback too), and lets them go.
void ReleaseCallbacks(napi_env env, const std::u16string* clearedId) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  std::vector<TagEntry> released;
  std::vector<LaunchCallback*> launches;
  {
    CallbackTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    for (auto entry = table.tags.begin(); entry != table.tags.end();) {
      const auto& shownUnder = entry->second.shownUnder;
      if (clearedId != nullptr && (shownUnder == nullptr || *shownUnder != *clearedId)) {
        ++entry;
        continue;
      }
      released.push_back(std::move(entry->second));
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
        launches.push_back(current);
      }
      table.serving = nullptr;
    }
    for (const TagEntry& entry : released) {
      if (entry.callback && entry.owner != environment) entry.owner->Admit();
    }
    for (const LaunchCallback* launch : launches) {
      if (launch->callback && launch->owner != environment) launch->owner->Admit();
    }
  }
  for (const TagEntry& entry : released) LetGo(environment, entry.owner, entry.callback);
  for (LaunchCallback* launch : launches) {
    LetGo(environment, launch->owner, launch->callback);
    delete launch;
  }
}

}  // namespace

void DispatchActivation(const char16_t* invokedArgs, const NOTIFICATION_USER_INPUT_DATA* input,
                        uint32_t count) {
  ActivationItem* item = ActivationItem::ForClick(invokedArgs, input, count);
  if (item == nullptr) return;
  CallbackTable& table = Table();
  Environment* target = nullptr;
  ActivationItem* dropped = nullptr;
  TagTable::node_type taken;  // freed after the lock is released
  {
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.stopped) {  // nothing is reached any more
      ActivationItem::Destroy(item);
      return;
    }
    auto found = table.tags.find(item->Arguments());
    if (found != table.tags.end() && !EndingLocked(table, found->second.owner)) {
      taken = table.tags.extract(found);
      if (taken.mapped().callback) {
        item->purpose = ActivationItem::Purpose::kCallTag;
        item->callback = taken.mapped().callback;
        target = taken.mapped().owner;
        target->Admit();
      }
    }
    if (target == nullptr) target = RouteToLaunchLocked(table, item, &dropped);
  }
  DropHeld(dropped);
  if (target == nullptr) return;
  // An environment that Node is ending refuses: the click goes on.
  if (!target->Queue(item)) return Redeliver(item, target, /*admitted=*/true);
  target->Leave();
}

StoredTag StoreActivationCallback(napi_env env, std::string tag, napi_value callback,
                                  std::shared_ptr<const std::u16string> shownUnder) {
  Environment* environment = Known(env);
  if (environment == nullptr) return {};
  StoredCallback stored = KeepHeld(environment, callback, "OnActivated");

  // The entry is made before the lock is taken, and what it replaces is
  // freed after the lock is released.
  TagTable staged;
  staged.emplace(std::move(tag), TagEntry{environment, stored, std::move(shownUnder)});
  TagTable::insert_return_type inserted;
  TagEntry replaced;
  {
    CallbackTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    inserted = table.tags.insert(staged.extract(staged.begin()));
    if (!inserted.inserted) {
      replaced = std::exchange(inserted.position->second, std::move(inserted.node.mapped()));
      if (replaced.callback && replaced.owner != environment) replaced.owner->Admit();
    }
  }
  StoredTag result{stored, replaced.callback ? replaced.shownUnder : nullptr};
  LetGo(environment, replaced.owner, replaced.callback);
  return result;
}

StoredCallback StoreLaunchActivationCallback(napi_env env, napi_value callback) {
  Environment* environment = Known(env);
  if (environment == nullptr) return {};
  auto* launch = new LaunchCallback{environment, KeepHeld(environment, callback, "OnActivatedAfterAppLaunch")};
  StoredCallback stored = launch->callback;

  LaunchCallback* replaced = nullptr;
  {
    CallbackTable& table = Table();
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
      while (ActivationItem* held = table.held.Pop()) {
        held->launch = launch;
        ++launch->carried;
        if (!environment->Queue(held)) {
          --launch->carried;
          ActivationItem::Destroy(held);
        }
      }
    }
  }
  Finish(environment, replaced);
  return stored;
}

void ToastNotShown(napi_env env, std::string_view tag, const StoredTag& stored) {
  Environment* environment = Known(env);
  if (environment == nullptr) return;
  TagTable::node_type taken;
  std::shared_ptr<const std::u16string> unused;  // freed after the lock is released
  {
    CallbackTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.tags.find(tag);
    if (found == table.tags.end() || found->second.owner != environment ||
        !(found->second.callback == stored.callback)) {
      return;
    }
    if (stored.earlierShownUnder != nullptr) {
      unused = std::exchange(found->second.shownUnder, stored.earlierShownUnder);
      return;
    }
    taken = table.tags.extract(found);
  }
  LetGo(environment, environment, taken.mapped().callback);
}

void ReleaseTagCallbacks(napi_env env, const std::u16string& clearedId) {
  ReleaseCallbacks(env, &clearedId);
}

void ReleaseAllCallbacks(napi_env env) { ReleaseCallbacks(env, nullptr); }

void StopDispatching() {
  CallbackTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  table.stopped = true;
  for (const auto& [environment, member] : table.members) environment->WaitForAdmittedCallers();
}

}  // namespace bramlith
