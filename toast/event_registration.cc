/*
 * Ties the removal of a toast's event handlers to the lifetime of objects.
 * RegisterToastEventHandlers adds the handlers and pairs each token with a reference to the toast;
 * Remove, run on destruction and before move assignment, uses that pair to take the handler off
 * again.
 */
#include "toast/event_registration.h"

#include "platform/step_names.h"
#include "platform/trace.h"

namespace bramlith {

EventRegistration::EventRegistration(IToastNotification* source, Event event, EventToken token)
    : event_(event), token_(token) {
  // Put only exposes the pointer to be filled, so the reference that source_ will release is taken
  // by hand. `source` must not be null.
  source->AddRef();
  *source_.Put() = source;
}

// Does nothing for a default-constructed or already removed registration. A failed removal is only
// traced, as a destructor has no one to return it to.
void EventRegistration::Remove() {
  if (!source_) return;
  switch (event_) {
    case Event::kDismissed:
      Traced(source_->remove_Dismissed(token_), step::kRemoveDismissed);
      break;
    case Event::kFailed:
      Traced(source_->remove_Failed(token_), step::kRemoveFailed);
      break;
    case Event::kActivated:
      Traced(source_->remove_Activated(token_), step::kRemoveActivated);
      break;
  }
  source_.Reset();
}

HRESULT RegisterToastEventHandlers(IToastNotification* toast, const ToastEventHandlers& handlers,
                                   ToastEventRegistrations* registrations) {
  // Collected locally first: if add_Failed fails, the early return destroys `made`, which removes
  // the dismissed handler, and *registrations stays untouched.
  ToastEventRegistrations made;
  EventToken token{};
  if (handlers.dismissed != nullptr) {
    BRAMLITH_RETURN_IF_FAILED(toast->add_Dismissed(handlers.dismissed, &token), step::kAddDismissed);
    made.dismissed = EventRegistration(toast, EventRegistration::Event::kDismissed, token);
  }
  if (handlers.failed != nullptr) {
    BRAMLITH_RETURN_IF_FAILED(toast->add_Failed(handlers.failed, &token), step::kAddFailed);
    made.failed = EventRegistration(toast, EventRegistration::Event::kFailed, token);
  }
  if (handlers.activated != nullptr) {
    BRAMLITH_RETURN_IF_FAILED(toast->add_Activated(handlers.activated, &token), step::kAddActivated);
    made.activated = EventRegistration(toast, EventRegistration::Event::kActivated, token);
  }
  *registrations = std::move(made);
  return S_OK;
}

}  // namespace bramlith
