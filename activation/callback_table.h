#pragma once
// The table that every click and toast event consults, on any thread: the
// callbacks stored under toast tags, the toasts known beyond their tag
// (named by Windows' tag and group, or watched for their events), each
// environment's launch callback, and the clicks held for want of one. It owns
// the one lock that guards them and is the only writer of its entries. What
// leaves it goes out as a value (Departures, or a route's fields) that lets
// it go once the lock is released: no system call, allocation, free or
// JavaScript runs under the lock on a click's path.
#include <cstdint>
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
#include "activation/table_entries.h"
#include "activation/toast_mark.h"
#include "toast/event_registration.h"

namespace bramlith {

class CallbackTable {
 public:
  // Never destroyed: COM threads may click while the process exits, after
  // static destructors have run.
  static CallbackTable& Get();

  // Any thread: Windows' clicks and events.
  //
  // A click goes to the callback of the toast whose tag its arguments equal
  // (the toast is then gone: its watch ends), else to the launch callback
  // serving now, else it is held. A click whose arguments began with
  // `mark` (taken off already) goes to the live Toast of this run that it
  // names, when that Toast has the place, and otherwise to the launch
  // callback: it is no tag's.
  ClickRoute RouteClick(ActivationItemPtr& item, const std::optional<ToastMark>& mark);
  // A click that the environment `refused` did not run, which is from now on
  // taken for ending: to the launch callback of another, or held.
  ClickRoute RouteRefused(ActivationItemPtr& item, Environment* refused);
  // An event of the toast of store `serial`: `item` (none for Activated,
  // which calls nothing) takes the watch's callbacks. An event after which
  // Windows raises none (all but a time-out) ends the watch; a failure also
  // takes the click callback of the toast, which was never shown.
  EventRoute RouteToastEvent(uint32_t serial, ToastEvent event, int32_t value, ActivationItem* item);
  // At unload: nothing is routed any more. Returns the environments, whose
  // admissions the caller waits out after the lock.
  std::vector<EnvironmentRef> Stop();

  // The JavaScript thread of the environment given.
  //
  // Lists the environment, at its first use.
  void Join(Environment& environment);
  uint32_t ShownUnderIndex(const std::shared_ptr<const std::u16string>& shownUnderId);
  // Stores the callback of a toast about to be shown under its tag; the one
  // stored there before departs when the toast is shown (see Commit).
  // A Toast's entry is stored under its ToastKey with the places its clicks
  // come from, and its callback in its watch.
  TagTicket StoreTag(Environment& environment, std::string_view tag, StoredCallback callback,
                     uint32_t shownUnderIndex, Departures* departures, uint32_t places = 0,
                     uint32_t keepingPlaces = 0);
  // Watches the toast of the ticket's store before it is shown.
  void Watch(Environment& environment, const TagTicket& ticket, std::string_view tag,
             uint32_t shownUnderIndex, std::shared_ptr<WatchCallbacks> callbacks);
  // The toast was shown, with its handlers registered, and named by
  // `windowsTag` and `group` when these are given: the toast of the same
  // name shown before under its id was replaced.
  Departures Commit(Environment& environment, const TagTicket& ticket, std::string_view tag,
                    const std::optional<std::u16string>& windowsTag,
                    const std::optional<std::u16string>& group, ToastEventRegistrations registrations);
  // The toast was not shown: its watch ends, and its tag forgets its
  // callback, unless the tag held one before: that toast may still be
  // clicked, and keeps the new callback.
  Departures Rollback(Environment& environment, const TagTicket& ticket, std::string_view tag);
  // Stores the environment's callback for clicks that no tag takes: the
  // application's own (appLaunchedViaToast's, kLaunch), or its onActivated
  // handler (kHandler), which is called instead while one is stored. The
  // environment that stored one last is served; held clicks are queued to it.
  Departures StoreLaunch(Environment& environment, StoredCallback callback,
                         StoredCallback::Shape shape = StoredCallback::Shape::kLaunch);
  // The toasts shown under `shownUnderId` in `group` (with that Windows tag,
  // when one is given), of every environment, were removed.
  Departures ReleaseNamed(Environment& environment, const std::u16string& shownUnderId,
                         const std::optional<std::u16string>& windowsTag, const std::u16string& group);
  // The toasts shown under `shownUnderId`, of every environment, were cleared.
  Departures ReleaseShownUnder(Environment& environment, const std::u16string& shownUnderId);
  // Every callback, launch callbacks too, of every environment.
  Departures ReleaseAll(Environment& environment);
  // The environment is ending (its cleanup hook): what it stored departs.
  Departures ReleaseOf(Environment& environment);

 private:
  struct EnvironmentEntry {
    Environment* environment;
    std::shared_ptr<LaunchCallback> launch;   // the one it stored last
    std::shared_ptr<LaunchCallback> handler;  // onActivated's, the one it stored last
    bool ending = false;                      // it refused a click: none goes to it any more

    // The callback that its clicks go to, or null.
    const std::shared_ptr<LaunchCallback>& Serving() const {
      return handler != nullptr && handler->callback ? handler : launch;
    }
  };

  bool IsEnding(Environment* environment) const;
  // Serves the newest launch callback of the environments that are not ending.
  void ChooseServed();
  void MarkEnding(Environment* environment);
  Admission RouteToLaunch(ActivationItemPtr& item, DroppedClick* dropped);
  // The live Toast that a click of this run names, taking its entry and
  // record unless the pressed place keeps it; empty when none takes it.
  Admission RouteToToast(ActivationItemPtr& item, const ToastMark& mark, ClickRoute* route);
  // Whether the tag's entry is still the one store `serial` made.
  bool IsCurrent(std::string_view tag, uint32_t serial) const;
  // Takes the toast of store `serial` out: its entry, if still its own, and
  // its record with its name.
  void TakeToast(uint32_t serial, Departures* departures);
  // Drops the record of store `serial` once neither its entry nor a watch
  // keeps it.
  void DropRecordIfGone(uint32_t serial, Departures* departures);
  // The name that is the record's own (not a later toast's); end when none.
  ToastNames::iterator NameOf(const ToastRecord& record, uint32_t serial);
  // Takes a record and its name out of the table: into departures, or, on a
  // path that frees nothing under the lock, into node handles.
  void DropRecord(ToastRecords::iterator record, Departures* departures);
  void ExtractRecord(ToastRecords::iterator record, ToastRecords::node_type* taken, ToastNames::node_type* name,
                     ToastGroups::node_type* group);
  // Puts a named record into its group's list, or takes it out (the group's
  // entry too once it was the last: into `emptied`, or freed when null).
  void LinkIntoGroup(uint32_t serial, ToastRecord& record);
  void UnlinkFromGroup(ToastRecord& record, ToastGroups::node_type* emptied);
  std::optional<uint32_t> FindShownUnder(const std::u16string& shownUnderId) const;

  std::mutex lock_;
  TagTable tags_;
  uint32_t tagStores_ = 0;
  // The ids toasts were shown under, each once: few in a process, named by
  // their index in each entry.
  std::vector<std::shared_ptr<const std::u16string>> shownUnderIds_;
  ToastRecords toasts_;
  ToastNames names_;
  ToastGroups groups_;
  std::unordered_map<Environment*, EnvironmentEntry> environments_;
  EnvironmentEntry* served_ = nullptr;  // null when no environment that is not ending stored one
  uint64_t launchStores_ = 0;
  HeldClicks held_;
  bool stopped_ = false;  // the add-on is unloading: nothing is reached any more
};

}  // namespace bramlith
