/*
 * Turns Windows' toast events into calls of DispatchToastEvent, each carrying the serial its
 * handler was made with and one integer: the dismissal reason, the error code, or 0 for a click.
 * WatchHandlers::For gives one handler of each kind the same serial, by which the table finds the
 * toast's record again. An event that comes after its watch has ended therefore finds no watch
 * there and goes nowhere.
 */
#include "activation/toast_event_handlers.h"

#include <new>

#include "activation/dispatch.h"
#include "platform/com_object.h"

namespace bramlith {
namespace {

class DismissedHandler final : public ComObject<IToastDismissedHandler, ServerShare::kNone, Agility::kAgile> {
 public:
  explicit DismissedHandler(uint32_t serial) : serial_(serial) {}
  HRESULT STDMETHODCALLTYPE Invoke(IToastNotification*, IToastDismissedEventArgs* args) override {
    ToastDismissalReason reason = ToastDismissalReason::kUserCanceled;
    // A reason that cannot be read is not passed on: kTimedOut keeps the watch and any other
    // reason ends it, so a guess could be wrong either way.
    if (args == nullptr || FAILED(args->get_Reason(&reason))) return E_INVALIDARG;
    DispatchToastEvent(serial_, ToastEvent::kDismissed, static_cast<int32_t>(reason));
    return S_OK;
  }

 private:
  const uint32_t serial_;
};

class FailedHandler final : public ComObject<IToastFailedHandler, ServerShare::kNone, Agility::kAgile> {
 public:
  explicit FailedHandler(uint32_t serial) : serial_(serial) {}
  HRESULT STDMETHODCALLTYPE Invoke(IToastNotification*, IToastFailedEventArgs* args) override {
    HRESULT error = E_FAIL;
    if (args == nullptr || FAILED(args->get_ErrorCode(&error))) return E_INVALIDARG;
    DispatchToastEvent(serial_, ToastEvent::kFailed, error);
    return S_OK;
  }

 private:
  const uint32_t serial_;
};

// A click on the toast: it has left the screen and the centre, and Windows
// raises no other event for it. Its arguments reach the application through
// the activator; this only ends the watch.
class ActivatedHandler final : public ComObject<IToastActivatedHandler, ServerShare::kNone, Agility::kAgile> {
 public:
  explicit ActivatedHandler(uint32_t serial) : serial_(serial) {}
  HRESULT STDMETHODCALLTYPE Invoke(IToastNotification*, IInspectable*) override {
    DispatchToastEvent(serial_, ToastEvent::kActivated, 0);
    return S_OK;
  }

 private:
  const uint32_t serial_;
};

template <typename Interface, typename Handler>
ComPtr<Interface> Make(uint32_t serial) {
  // With nothrow, a failed allocation leaves this null for Made() to tell, instead of throwing.
  ComPtr<Interface> handler;
  *handler.Put() = new (std::nothrow) Handler(serial);
  return handler;
}

}  // namespace

WatchHandlers WatchHandlers::For(uint32_t serial) {
  return {Make<IToastDismissedHandler, DismissedHandler>(serial),
          Make<IToastFailedHandler, FailedHandler>(serial),
          Make<IToastActivatedHandler, ActivatedHandler>(serial)};
}

}  // namespace bramlith
