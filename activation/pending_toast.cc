/*
 * Turns JavaScript functions into stored callbacks, enters them in the shared callback table
 * before the toast is shown, and undoes that entry unless it is committed. Begin and BeginToast
 * differ in which callbacks they keep and whether these hold the event loop; both end in Store,
 * which obtains the ticket that later names the entry. A non-null environment pointer marks the
 * entry as still to be settled: Commit and a move clear it, and the destructor rolls back when it
 * finds it set.
 */
#include "activation/pending_toast.h"

#include <utility>

#include "activation/dispatch.h"

namespace bramlith {

std::optional<PendingToast> PendingToast::Begin(napi_env env, std::string_view tag, napi_value callback,
                                                napi_value onDismissed, napi_value onFailed,
                                                const std::shared_ptr<const std::u16string>& shownUnderId) {
  Environment* environment = EnsureEnvironment(env);
  if (environment == nullptr) return std::nullopt;
  StoredCallback clicked =
      StoredCallback::Keep(*environment, callback, "OnActivated", StoredCallback::Loop::kHeld);
  // An empty result is a failure only if a function was given, since a null callback is allowed.
  // The table is still untouched here, so returning needs no rollback.
  if (callback != nullptr && !clicked) return std::nullopt;
  // Not held: the application's process may end while its toasts are watched.
  std::shared_ptr<WatchCallbacks> watch;
  if (onDismissed != nullptr || onFailed != nullptr) {
    watch = std::make_shared<WatchCallbacks>();
    watch->onDismissed =
        StoredCallback::Keep(*environment, onDismissed, "OnDismissed", StoredCallback::Loop::kNotHeld);
    watch->onFailed =
        StoredCallback::Keep(*environment, onFailed, "OnFailed", StoredCallback::Loop::kNotHeld);
    if ((onDismissed != nullptr && !watch->onDismissed) || (onFailed != nullptr && !watch->onFailed)) {
      return std::nullopt;
    }
  }
  return Store(*environment, tag, std::move(clicked), std::move(watch), shownUnderId, 0, 0);
}

// The one callback travels in the watch, and the tag's own click callback is left empty; the
// number, made into a key, stands in for the tag.
std::optional<PendingToast> PendingToast::BeginToast(napi_env env, uint32_t number, uint32_t places,
                                                     uint32_t keepingPlaces, napi_value callback,
                                                     const std::shared_ptr<const std::u16string>& shownUnderId) {
  Environment* environment = EnsureEnvironment(env);
  if (environment == nullptr) return std::nullopt;
  // Held while a click can reach it, as a tag's callback is.
  auto watch = std::make_shared<WatchCallbacks>();
  // With places at 0 the callback doesn't keep the event loop alive; any other value makes it do
  // so.
  watch->toast = StoredCallback::Keep(*environment, callback, "OnToastEvent",
                                      places != 0 ? StoredCallback::Loop::kHeld : StoredCallback::Loop::kNotHeld);
  if (!watch->toast) return std::nullopt;
  return Store(*environment, ToastKey(number), {}, std::move(watch), shownUnderId, places, keepingPlaces);
}

// The order matters: the handlers need the serial that StoreTag gives out, and the watch is
// entered only once they are made.
std::optional<PendingToast> PendingToast::Store(Environment& environment, std::string_view tag,
                                                StoredCallback clicked, std::shared_ptr<WatchCallbacks> watch,
                                                const std::shared_ptr<const std::u16string>& shownUnderId,
                                                uint32_t places, uint32_t keepingPlaces) {
  CallbackTable& table = CallbackTable::Get();
  const uint32_t shownUnderIndex = table.ShownUnderIndex(shownUnderId);
  // Receives what the new store displaces, and keeps it until this function returns.
  Departures replaced;
  TagTicket ticket =
      table.StoreTag(environment, tag, std::move(clicked), shownUnderIndex, &replaced, places, keepingPlaces);
  PendingToast pending(environment, tag, ticket);  // from here on, taken back unless committed
  if (watch != nullptr) {
    pending.handlers_ = WatchHandlers::For(ticket.serial);
    if (!pending.handlers_.Made()) {
      napi_env env = environment.Env();
      bool exception = false;
      // An exception already pending is left in place; one is thrown only if there is none, so the
      // caller finds an exception with the empty result.
      if (napi_is_exception_pending(env, &exception) == napi_ok && !exception) {
        napi_throw_error(env, nullptr, "Out of memory");
      }
      return std::nullopt;  // the pending toast takes back what it stored
    }
    table.Watch(environment, ticket, tag, shownUnderIndex, std::move(watch));
  }
  return pending;
}

// Clearing the source's environment leaves one owner of the rollback, so returning a pending toast
// from Store doesn't undo it.
PendingToast::PendingToast(PendingToast&& other) noexcept
    : environment_(std::exchange(other.environment_, nullptr)),
      tag_(std::move(other.tag_)),
      ticket_(other.ticket_),
      handlers_(std::move(other.handlers_)) {}

PendingToast::~PendingToast() {
  if (environment_ != nullptr) {
    const Departures taken = CallbackTable::Get().Rollback(*environment_, ticket_, tag_);
  }
}

// May be called once, on a toast neither committed nor moved from, because the environment is
// dereferenced unchecked.
void PendingToast::Commit(const std::optional<std::u16string>& windowsTag,
                          const std::optional<std::u16string>& group, ToastEventRegistrations registrations) {
  // Cleared before the table is called, so the destructor no longer rolls back.
  Environment* environment = std::exchange(environment_, nullptr);
  const Departures replaced =
      CallbackTable::Get().Commit(*environment, ticket_, tag_, windowsTag, group, std::move(registrations));
}

}  // namespace bramlith
