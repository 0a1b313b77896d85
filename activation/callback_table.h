#pragma once
// The table that every click consults, on any thread: the callbacks stored
// under toast tags, each environment's launch callbacks, and the clicks held
// for want of one, with the one lock that guards them all. Private to
// activation/; every field and method is used with `lock` held.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "activation/activation_item.h"
#include "activation/environment.h"
#include "activation/stored_callback.h"
#include "activation/tag_key.h"
#include "toast/show_toast.h"

namespace bramlith {

// Clicks that arrive while no launch callback is stored are held for the
// next one, this many at most; beyond that the oldest is dropped.
inline constexpr size_t kHeldClicksLimit = 64;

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

struct TagEntry {
  Environment* owner = nullptr;
  StoredCallback callback;  // empty when the toast was given none
  uint32_t shownUnder = 0;  // the id its toast was shown under, as the table names ids
  uint32_t serial = 0;      // which store made it, so that a failed show finds its own
};

// Tags are byte strings; only exact equality matters. Looked up by view, so
// that a click's bytes are not copied.
struct TagHash {
  using is_transparent = void;
  size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
};
using TagTable = std::unordered_map<TagKey, TagEntry, TagHash, std::equal_to<>>;

// A toast shown with a Windows tag or group, so that removing it by them
// releases its callback: the entry of `tag`, while that is still the one
// store `serial` made.
struct NamedToast {
  uint32_t shownUnder = 0;
  std::optional<std::u16string> windowsTag;
  std::u16string group;
  TagKey tag{std::string_view()};
  uint32_t serial = 0;
};

// A shown toast whose Dismissed or Failed events the application asked for:
// its callbacks (which do not hold the event loop), the tag whose entry its
// store made, and the handlers to remove when it is done. Keyed by that
// store's serial, which the handlers carry.
struct ToastWatch {
  Environment* owner = nullptr;
  StoredCallback onDismissed;
  StoredCallback onFailed;
  uint32_t shownUnder = 0;
  TagKey tag{std::string_view()};
  AttachedHandlers attached;  // empty until the toast is shown
};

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
  // Returns the oldest click when the ring was full.
  ActivationItemPtr Push(ActivationItemPtr item);
  ActivationItemPtr Pop();  // null when none is held

 private:
  std::array<ActivationItemPtr, kHeldClicksLimit> ring_;
  size_t first_ = 0;
  size_t count_ = 0;
};

struct CallbackTable {
  // Never destroyed: COM threads may click while the process exits, after
  // static destructors have run.
  static CallbackTable& Get();

  // Held for lookups and updates only: no system call, allocation, free or
  // JavaScript runs under it on a click's path.
  std::mutex lock;
  TagTable tags;
  uint32_t tagStores = 0;
  // The ids toasts were shown under, each once: few in a process, named by
  // their index in each entry.
  std::vector<std::shared_ptr<const std::u16string>> shownUnderIds;
  std::unordered_map<Environment*, Member> members;
  // The current launch callback stored last by an environment that is not
  // ending; null when there is none.
  LaunchCallback* serving = nullptr;
  uint64_t launchStores = 0;
  HeldClicks held;
  // Named toasts, oldest first. Records whose entry has gone (clicked,
  // replaced, its environment ended) are swept out as the list grows.
  std::vector<NamedToast> named;
  size_t namedAfterSweep = 0;
  std::unordered_map<uint32_t, ToastWatch> watches;
  bool stopped = false;  // the add-on is unloading: nothing is reached any more

  // The serial of a new store of a tag's callback; never 0.
  uint32_t NextTagStore() { return ++tagStores != 0 ? tagStores : ++tagStores; }
  // The index of an id toasts are shown under, added when it is new.
  uint32_t NameShownUnder(const std::shared_ptr<const std::u16string>& id);
  // The index of the id, if any toast was shown under it.
  std::optional<uint32_t> FindShownUnder(const std::u16string& id) const;

  // Whether the record's entry is still the one its store made.
  bool StillStored(const NamedToast& record) const;
  // Drops the records whose entries have gone, once they have doubled since
  // the last sweep: a bounded cost per toast.
  void SweepNamed();

  bool IsEnding(Environment* environment) const;
  // Serves the newest current launch callback of the environments that are
  // not ending.
  void Elect();
  void MarkEnding(Environment* environment);
  // A click that no tag takes goes to the launch callback serving now, which
  // it then carries, or is held while none is stored. Returns the admission
  // to queue it with, or none when it was held; `dropped` receives a held
  // click pushed out.
  Admission RouteToLaunch(ActivationItemPtr& item, ActivationItemPtr* dropped);
  // A click no longer carries `launch`. Returns it when nothing keeps it any
  // more and it may be let go on this thread (that of `current`, or of no
  // environment), taken out of its environment's list; a retired callback of
  // another environment stays listed, and that environment, which is
  // ending, lets it go when it ends.
  LaunchCallback* Uncarry(LaunchCallback* launch, Environment* current);
};

// Frees a held click that was pushed out, and says so under BRAMLITH_TRACE.
void DropHeld(ActivationItemPtr dropped);

}  // namespace bramlith
