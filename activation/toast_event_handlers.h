#pragma once
// The handlers the add-on registers with a watched toast's Dismissed, Failed
// and Activated events. Agile, so that Windows calls them on its own threads
// instead of marshalling them to the apartment that registered them (an
// Electron main thread is single-threaded); each hands its event on to the
// callback table and holds nothing of the toast.
#include <cstdint>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "toast/event_registration.h"

namespace bramlith {

// The three handlers of the toast of the tag store `serial`.
struct WatchHandlers {
  ComPtr<IToastDismissedHandler> dismissed;
  ComPtr<IToastFailedHandler> failed;
  ComPtr<IToastActivatedHandler> activated;

  // Null handlers when memory ran out.
  static WatchHandlers For(uint32_t serial);
  bool Made() const { return dismissed && failed && activated; }
  ToastEventHandlers Get() const { return {dismissed.Get(), failed.Get(), activated.Get()}; }
};

}  // namespace bramlith
