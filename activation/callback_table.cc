/*
 * Keeps clicks that no launch callback could take in a ring, and chooses which environment's
 * launch callback serves the others. RouteToLaunch either counts a click against the serving
 * callback or holds it; Uncarry takes that count back. Nothing here takes the table's lock, so
 * callers must hold it around the table's state.
 */
#include "activation/callback_table.h"

#include <cstdio>
#include <utility>

#include "platform/trace.h"

namespace bramlith {

ActivationItemPtr HeldClicks::Push(ActivationItemPtr item) {
  ActivationItemPtr dropped;
  // Popping first frees the slot written next: in a full ring of 4 with first_ 1, Pop leaves
  // first_ 2 and count_ 3, and (2 + 3) % 4 is slot 1 again.
  if (count_ == ring_.size()) dropped = Pop();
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

CallbackTable& CallbackTable::Get() {
  static CallbackTable* table = new CallbackTable();
  return *table;
}

uint32_t CallbackTable::NameShownUnder(const std::shared_ptr<const std::u16string>& id) {
  for (uint32_t i = 0; i < shownUnderIds.size(); ++i) {
    // Comparing pointers first spares the text comparison when the same string object comes back.
    if (shownUnderIds[i] == id || *shownUnderIds[i] == *id) return i;
  }
  shownUnderIds.push_back(id);  // a new id: rare, and not on a click's path
  return static_cast<uint32_t>(shownUnderIds.size() - 1);
}

std::optional<uint32_t> CallbackTable::FindShownUnder(const std::u16string& id) const {
  for (uint32_t i = 0; i < shownUnderIds.size(); ++i) {
    if (*shownUnderIds[i] == id) return i;
  }
  return std::nullopt;
}

bool CallbackTable::StillStored(const NamedToast& record) const {
  auto found = tags.find(std::string_view(record.tag));
  return found != tags.end() && found->second.serial == record.serial;
}

void CallbackTable::SweepNamed() {
  // Waiting until the list has doubled, plus 16, spreads the cost of a sweep over the additions:
  // after one that leaves 20 records, the next runs at 56.
  if (named.size() < 2 * namedAfterSweep + 16) return;
  std::erase_if(named, [this](const NamedToast& record) { return !StillStored(record); });
  namedAfterSweep = named.size();
}

bool CallbackTable::IsEnding(Environment* environment) const {
  auto found = members.find(environment);
  // An environment that is not listed counts as ending.
  return found == members.end() || found->second.ending;
}

// Picks the highest order among environments that are not ending, or null: with 5 ending, 3 and 4
// alive, 4 serves.
void CallbackTable::Elect() {
  serving = nullptr;
  for (const auto& [environment, member] : members) {
    LaunchCallback* current = member.Current();
    if (member.ending || current == nullptr) continue;
    if (serving == nullptr || current->order > serving->order) serving = current;
  }
}

void CallbackTable::MarkEnding(Environment* environment) {
  auto found = members.find(environment);
  if (found == members.end() || found->second.ending) return;
  // Set before Elect, which skips environments by this flag.
  found->second.ending = true;
  if (serving != nullptr && serving->owner == environment) Elect();
}

// When a callback serves, the item stays with the caller to be queued; otherwise it moves into the
// ring, and the admission returned is empty.
Admission CallbackTable::RouteToLaunch(ActivationItemPtr& item, ActivationItemPtr* dropped) {
  item->purpose = ActivationItem::Purpose::kCallLaunch;
  if (serving != nullptr && serving->callback) {
    item->launch = serving;
    ++serving->carried;
    return serving->owner->Admit();
  }
  *dropped = held.Push(std::move(item));
  return {};
}

// Returns the launch callback once no click carries it and it is no longer current, else null. If
// another environment asks, it stays in its owner's list.
LaunchCallback* CallbackTable::Uncarry(LaunchCallback* launch, Environment* current) {
  if (--launch->carried != 0 || launch->current) return nullptr;
  if (launch->owner == nullptr) return launch;  // its callback went with its environment
  auto member = members.find(launch->owner);
  if (launch->owner != current || member == members.end()) return nullptr;
  std::erase(member->second.launches, launch);
  return launch;
}

// Taken by value, so the click is freed on return, traced or not.
void DropHeld(ActivationItemPtr dropped) {
  if (dropped == nullptr || !TracingEnabled()) return;
  char note[96];
  std::snprintf(note, sizeof note,
                "no launch callback is stored and %zu clicks are held: the oldest was dropped",
                kHeldClicksLimit);
  WriteTraceNote(note);
}

}  // namespace bramlith
