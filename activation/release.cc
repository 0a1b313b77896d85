/*
 * Releases callbacks directly on their own environment's thread, or sends them there as a queued
 * item.
 */
#include "activation/release.h"

#include <utility>

namespace bramlith {

void LetGo(Environment* current, Environment* owner, Admission admission, StoredCallback callback,
           bool held) {
  if (!callback) return;
  if (owner == current) {
    callback.Release(*current);
    if (held) current->Unhold();
    return;
  }
  // An environment that is ending refuses; Node frees the callback with it.
  ActivationItemPtr item = ActivationItem::ForRelease(std::move(callback), held);
  if (item != nullptr && !admission.Queue(item)) item->callback.Abandon();
}

// `current` is dereferenced only when a callback is stored, so it may be null for an empty launch,
// which is just freed.
void LetGoLaunch(Environment* current, LaunchCallback* launch) {
  if (launch == nullptr) return;
  if (launch->callback) {
    launch->callback.Release(*current);
    current->Unhold();
  }
  delete launch;
}

}  // namespace bramlith
