#pragma once
// What the callback table holds, and what it hands out: its entries, the
// toasts it knows beyond their tag, and what leaves it under its lock, to be
// let go after the lock is released.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "activation/activation_item.h"
#include "activation/environment.h"
#include "activation/stored_callback.h"
#include "activation/tag_key.h"
#include "generated/argument_rules.h"
#include "toast/event_registration.h"
#include "toast/toast_sound.h"

namespace bramlith {

// Clicks that arrive while no launch callback is stored are held for the
// next one, kHeldClicksLimit at most; beyond that the oldest is dropped.

struct TagEntry {
  Environment* owner = nullptr;  // listed in the table while the entry is
  StoredCallback callback;       // empty when the toast was given none
  uint32_t shownUnderIndex = 0;  // the id its toast was shown under, as the table numbers ids
  uint32_t serial = 0;           // which store made it; names the toast it was made for
  // A Toast's (whose callback is its watch's): the places its clicks come
  // from, and those whose press leaves the toast for an update
  // (afterActivationBehavior="pendingUpdate").
  uint32_t places = 0;
  uint32_t keepingPlaces = 0;
};

// A Toast's entry is found by its number under a key that no tag can be: a
// tag is UTF-8, in which no byte is 0xFF.
class ToastKey {
 public:
  explicit ToastKey(uint32_t number) {
    bytes_[0] = '\xFF';
    std::memcpy(bytes_ + 1, &number, sizeof number);
  }
  operator std::string_view() const { return {bytes_, sizeof bytes_}; }  // NOLINT(google-explicit-constructor)
  static bool Is(std::string_view tag) { return tag.size() == sizeof bytes_ && tag[0] == '\xFF'; }

 private:
  char bytes_[1 + sizeof(uint32_t)];
};

// Tags are byte strings; only exact equality matters. Looked up by view, so
// that a click's bytes are not copied.
struct TagHash {
  using is_transparent = void;
  size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
};
using TagTable = std::unordered_map<TagKey, TagEntry, TagHash, std::equal_to<>>;

// A toast known beyond its tag's entry: named by Windows' tag and group, so
// that removing it by them releases its callback, or watched for its events.
// Kept while its tag's entry is the one its store made, or while watched.
struct ToastRecord {
  Environment* owner = nullptr;
  uint32_t shownUnderIndex = 0;
  TagKey tag{std::string_view()};
  std::optional<std::u16string> windowsTag;
  std::optional<std::u16string> group;    // set when it is named
  std::shared_ptr<WatchCallbacks> watch;  // null when not watched
  ToastEventRegistrations registrations;  // its handlers, once shown
  // The other toasts of its group under its id, by serial (0 for none):
  // removing a group walks its own toasts, not the table.
  bool inGroup = false;
  uint32_t previousInGroup = 0;
  uint32_t nextInGroup = 0;
};
using ToastRecords = std::unordered_map<uint32_t, ToastRecord>;  // by serial

// Windows' own name of a toast shown under an id: one toast at a time. Looked
// up by view, so that a click copies no text.
struct ToastNameView {
  uint32_t shownUnderIndex;
  std::u16string_view windowsTag;
  std::u16string_view group;
  bool operator==(const ToastNameView&) const = default;
};
struct ToastName {
  uint32_t shownUnderIndex;
  std::u16string windowsTag;
  std::u16string group;
  // NOLINTNEXTLINE(google-explicit-constructor): a name reads as its view
  operator ToastNameView() const { return {shownUnderIndex, windowsTag, group}; }
};
struct ToastNameHash {
  using is_transparent = void;
  size_t operator()(const ToastNameView& name) const;
};
struct ToastNameEqual {
  using is_transparent = void;
  bool operator()(const ToastNameView& a, const ToastNameView& b) const { return a == b; }
};
using ToastNames = std::unordered_map<ToastName, uint32_t, ToastNameHash, ToastNameEqual>;  // to the serial

// A group of toasts shown under an id, to the serial of the first of its
// toasts' list. Looked up by view, as the names are.
struct ToastGroupView {
  uint32_t shownUnderIndex;
  std::u16string_view group;
  bool operator==(const ToastGroupView&) const = default;
};
struct ToastGroup {
  uint32_t shownUnderIndex;
  std::u16string group;
  // NOLINTNEXTLINE(google-explicit-constructor): a group reads as its view
  operator ToastGroupView() const { return {shownUnderIndex, group}; }
};
struct ToastGroupHash {
  using is_transparent = void;
  size_t operator()(const ToastGroupView& group) const {
    return std::hash<std::u16string_view>{}(group.group) * 31 + group.shownUnderIndex;
  }
};
struct ToastGroupEqual {
  using is_transparent = void;
  bool operator()(const ToastGroupView& a, const ToastGroupView& b) const { return a == b; }
};
using ToastGroups = std::unordered_map<ToastGroup, uint32_t, ToastGroupHash, ToastGroupEqual>;

// The stores whose toasts left the table with their records: a loop that
// plays for one of them stops when this goes.
class EndedToasts {
 public:
  EndedToasts() = default;
  EndedToasts(EndedToasts&& other) noexcept : serials_(std::exchange(other.serials_, {})) {}
  EndedToasts& operator=(EndedToasts&&) = delete;
  ~EndedToasts() {
    for (uint32_t serial : serials_) EndToastSound(serial);
  }
  void Add(uint32_t serial) { serials_.push_back(serial); }

 private:
  std::vector<uint32_t> serials_;
};

// What left the table under its lock, let go when this goes, after the lock
// is released: each callback on its own thread (handed there from another),
// each record's handlers removed from its toast, and its sound's loop
// stopped. Held by name where it is taken, so that a reader sees where it goes.
class [[nodiscard]] Departures {
 public:
  void Add(StoredCallback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
  }
  void Add(std::shared_ptr<LaunchCallback> launch) {
    if (launch) launches_.push_back(std::move(launch));
  }
  // The record of store `serial`.
  void Add(uint32_t serial, ToastRecord record) {
    records_.push_back(std::move(record));
    ended_.Add(serial);
  }

 private:
  std::vector<StoredCallback> callbacks_;
  std::vector<std::shared_ptr<LaunchCallback>> launches_;
  std::vector<ToastRecord> records_;
  EndedToasts ended_;
};

// A held click pushed out of the full ring, said so under
// NODE_DEBUG=bramlith as it goes (after the table's lock).
class DroppedClick {
 public:
  DroppedClick() = default;
  explicit DroppedClick(ActivationItemPtr click) : click_(std::move(click)) {}
  DroppedClick(DroppedClick&&) = default;
  DroppedClick& operator=(DroppedClick&& other) noexcept {
    Report();
    click_ = std::move(other.click_);
    return *this;
  }
  ~DroppedClick() { Report(); }

 private:
  void Report();

  ActivationItemPtr click_;
};

// Clicks that no callback could take yet, oldest first, in a fixed ring: a
// click's path allocates nothing under the lock.
class HeldClicks {
 public:
  // Pushes out the oldest click when the ring is full.
  DroppedClick Push(ActivationItemPtr item);
  ActivationItemPtr Pop();  // null when none is held

 private:
  std::array<ActivationItemPtr, kHeldClicksLimit> ring_;
  size_t first_ = 0;
  size_t count_ = 0;
};

// Where a click goes, and what it left behind: freed by the caller after the
// lock. No admission: it was held (or the add-on is unloading).
struct ClickRoute {
  Admission target;
  ActivationItem::Work previous;   // what the item carried before
  TagTable::node_type tag;         // the entry the click took
  ToastRecords::node_type record;  // the clicked toast's record
  ToastNames::node_type name;
  ToastGroups::node_type group;    // its group, when it was the group's last toast
  DroppedClick dropped;
};

// Where a toast's event goes, and the watch it ended, if it did.
struct EventRoute {
  Admission target;
  std::shared_ptr<WatchCallbacks> watch;
  ToastEventRegistrations registrations;
  ToastRecords::node_type record;
  ToastNames::node_type name;
  ToastGroups::node_type group;
  TagTable::node_type unshown;  // the entry of a toast that failed
};

// One store of a tag's callback, for the show that follows it.
struct TagTicket {
  uint32_t serial = 0;
  // The store whose entry this one replaced, 0 for none, and that toast's id.
  uint32_t earlierSerial = 0;
  uint32_t earlierShownUnderIndex = 0;
};

}  // namespace bramlith
