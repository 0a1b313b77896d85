#pragma once
// Handlers registered with a shown toast's events, each removed again when
// its registration is destroyed, on whatever thread that happens (as WIL's
// unique_winrt_event_token). Move-only.
#include <utility>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"

namespace bramlith {

class EventRegistration {
 public:
  enum class Event { kDismissed, kFailed, kActivated };

  EventRegistration() = default;
  EventRegistration(IToastNotification* source, Event event, EventToken token);
  EventRegistration(EventRegistration&& other) noexcept = default;
  EventRegistration& operator=(EventRegistration&& other) noexcept {
    if (this != &other) {
      Remove();
      source_ = std::move(other.source_);
      event_ = other.event_;
      token_ = other.token_;
    }
    return *this;
  }
  ~EventRegistration() { Remove(); }

  explicit operator bool() const { return static_cast<bool>(source_); }

 private:
  void Remove();

  ComPtr<IToastNotification> source_;
  Event event_ = Event::kDismissed;
  EventToken token_{};
};

// The handlers of one toast; empty for a toast without them.
struct ToastEventRegistrations {
  EventRegistration dismissed;
  EventRegistration failed;
  EventRegistration activated;
};

// The handlers a watched toast gets, attached before Show so that no event
// is missed; any may be null.
struct ToastEventHandlers {
  IToastDismissedHandler* dismissed = nullptr;
  IToastFailedHandler* failed = nullptr;
  IToastActivatedHandler* activated = nullptr;

  bool Any() const { return dismissed != nullptr || failed != nullptr || activated != nullptr; }
};

// Registers each handler given with the toast's event. On failure, what was
// registered is removed again.
HRESULT RegisterToastEventHandlers(IToastNotification* toast, const ToastEventHandlers& handlers,
                                   ToastEventRegistrations* registrations);

}  // namespace bramlith
