#pragma once
// A toast on its way to the screen, as one transaction: its click callback
// stored under its tag and its events watched before Show (a click or a
// failure can arrive as soon as Windows has it), committed once Windows has
// shown it, and taken back by itself otherwise.
#include <node_api.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "activation/callback_table.h"
#include "activation/toast_event_handlers.h"
#include "toast/event_registration.h"

namespace bramlith {

class PendingToast {
 public:
  // Stores `callback` (a function, or null for none) under the tag, replacing
  // the one stored there before, for a toast about to be shown under
  // `shownUnderId`; with `onDismissed` or `onFailed` (null for none), watches
  // its events. Empty, with an exception pending, when Node-API or memory
  // refused: nothing is kept then.
  static std::optional<PendingToast> Begin(napi_env env, std::string_view tag, napi_value callback,
                                           napi_value onDismissed, napi_value onFailed,
                                           const std::shared_ptr<const std::u16string>& shownUnderId);

  // Stores Toast `number`'s one callback (a function) for the clicks on its
  // `places` and for its events, watching it: the Toast lives as long as its
  // toast, and a press on one of `keepingPlaces` leaves it for its update.
  static std::optional<PendingToast> BeginToast(napi_env env, uint32_t number, uint32_t places,
                                                uint32_t keepingPlaces, napi_value callback,
                                                const std::shared_ptr<const std::u16string>& shownUnderId);

  PendingToast(PendingToast&& other) noexcept;
  PendingToast& operator=(PendingToast&&) = delete;
  ~PendingToast();

  // The store that names this showing of the toast.
  uint32_t Serial() const { return ticket_.serial; }

  // The handlers to register before Show: none for an unwatched toast.
  ToastEventHandlers Handlers() const { return handlers_.Get(); }

  // Windows showed the toast, with the handlers registered, named by
  // `windowsTag` and `group` when given.
  void Commit(const std::optional<std::u16string>& windowsTag, const std::optional<std::u16string>& group,
              ToastEventRegistrations registrations);

 private:
  PendingToast(Environment& environment, std::string_view tag, TagTicket ticket)
      : environment_(&environment), tag_(tag), ticket_(ticket) {}
  static std::optional<PendingToast> Store(Environment& environment, std::string_view tag,
                                           StoredCallback clicked, std::shared_ptr<WatchCallbacks> watch,
                                           const std::shared_ptr<const std::u16string>& shownUnderId,
                                           uint32_t places, uint32_t keepingPlaces);

  Environment* environment_;  // null once committed or moved from
  TagKey tag_;
  TagTicket ticket_;
  WatchHandlers handlers_;
};

}  // namespace bramlith
