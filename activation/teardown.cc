// What ends with an environment, with the add-on's fresh start, and with its
// unload.
#include "activation/teardown.h"

#include <cassert>
#include <utility>

#include "activation/callback_table.h"
#include "activation/dispatch.h"

namespace bramlith {

Departures CallbackTable::ReleaseOf(Environment& environment) {
  assert(environment.OnItsThread());
  Departures departures;
  std::lock_guard<std::mutex> guard(lock_);
  std::erase_if(names_, [&](const auto& name) {
    auto record = toasts_.find(name.second);
    return record != toasts_.end() && record->second.owner == &environment;
  });
  for (auto record = toasts_.begin(); record != toasts_.end();) {
    if (record->second.owner != &environment) {
      ++record;
      continue;
    }
    UnlinkFromGroup(record->second, nullptr);  // its group may hold other environments' toasts
    departures.Add(record->first, std::move(record->second));
    record = toasts_.erase(record);
  }
  for (auto entry = tags_.begin(); entry != tags_.end();) {
    if (entry->second.owner != &environment) {
      ++entry;
      continue;
    }
    departures.Add(std::move(entry->second.callback));
    entry = tags_.erase(entry);
  }
  if (auto entry = environments_.find(&environment); entry != environments_.end()) {
    // Clicks queued for its launch callback still hold it.
    departures.Add(std::move(entry->second.launch));
    departures.Add(std::move(entry->second.handler));
    environments_.erase(entry);
  }
  ChooseServed();
  return departures;
}

Departures CallbackTable::ReleaseAll(Environment& environment) {
  assert(environment.OnItsThread());
  Departures departures;
  std::lock_guard<std::mutex> guard(lock_);
  names_.clear();
  groups_.clear();
  for (auto& [serial, record] : toasts_) departures.Add(serial, std::move(record));
  toasts_.clear();
  for (auto& [tag, entry] : tags_) departures.Add(std::move(entry.callback));
  tags_.clear();
  for (auto& [owner, entry] : environments_) {
    departures.Add(std::move(entry.launch));
    departures.Add(std::move(entry.handler));
  }
  served_ = nullptr;
  return departures;
}

std::vector<EnvironmentRef> CallbackTable::Stop() {
  std::vector<EnvironmentRef> environments;
  std::lock_guard<std::mutex> guard(lock_);
  stopped_ = true;
  for (const auto& [environment, entry] : environments_) environments.emplace_back(environment);
  return environments;
}

void ReleaseEnvironment(Environment& environment) {
  const Departures released = CallbackTable::Get().ReleaseOf(environment);
}  // let go here, after the table's lock

void ReleaseAllCallbacks(napi_env env) {
  if (Environment* environment = EnsureEnvironment(env)) {
    const Departures released = CallbackTable::Get().ReleaseAll(*environment);
  }
}

void StopDispatching() {
  // The admissions are waited out after the table's lock is released: a
  // click that is sent on takes the lock while it holds one.
  for (const EnvironmentRef& environment : CallbackTable::Get().Stop()) environment->WaitForAdmitted();
}

}  // namespace bramlith
