#include "activation/stored_callback.h"

#include <optional>

#include "activation/activation_item.h"
#include "activation/refusal.h"

namespace bramlith {

StoredCallback StoredCallback::Keep(Environment& environment, napi_value function, const char* resourceName,
                                    Loop loop) {
  if (function == nullptr) return {};
  napi_env env = environment.Env();
  napi_value name = nullptr;
  std::optional<uint32_t> slot;
  if (napi_create_string_latin1(env, resourceName, NAPI_AUTO_LENGTH, &name) != napi_ok ||
      !(slot = environment.KeepFunction(function))) {
    ThrowRefusal(env);
    return {};
  }
  napi_async_context context = nullptr;
  if (napi_async_init(env, nullptr, name, &context) != napi_ok) {
    ThrowRefusal(env);
    environment.LetFunctionGo(*slot);
    return {};
  }
  StoredCallback kept;
  kept.owner_ = EnvironmentRef(&environment);
  kept.context_ = context;
  kept.slot_ = *slot;
  kept.loop_ = loop;
  if (loop == Loop::kHeld) environment.Hold();
  return kept;
}

bool StoredCallback::Call(napi_value dispatcher, Shape shape, napi_value first, napi_value second,
                          napi_value third, napi_value fourth) {
  napi_env env = owner_->Env();
  napi_value arguments[6] = {nullptr, nullptr, first, second, third, fourth};
  size_t count = 6;
  while (count > 3 && arguments[count - 1] == nullptr) --count;  // `first` is always given
  napi_value receiver = nullptr;
  if (napi_create_int32(env, static_cast<int32_t>(shape), &arguments[0]) != napi_ok ||
      napi_create_uint32(env, slot_, &arguments[1]) != napi_ok ||
      napi_get_undefined(env, &receiver) != napi_ok) {
    return false;
  }
  // The scope's resource object is not read by Node: the context carries
  // what async hooks see.
  napi_callback_scope scope = nullptr;
  if (napi_open_callback_scope(env, nullptr, context_, &scope) != napi_ok) return false;

  bool ran = true;
  napi_value thrown = nullptr;
  if (napi_call_function(env, receiver, dispatcher, count, arguments, nullptr) !=
      napi_ok) {
    // An environment that is ending refuses the call with nothing pending.
    bool pending = false;
    if (napi_is_exception_pending(env, &pending) == napi_ok && pending) {
      napi_get_and_clear_last_exception(env, &thrown);
    } else {
      ran = false;
    }
  }
  napi_close_callback_scope(env, scope);
  if (ran && shape == Shape::kOnce) slotCleared_ = true;
  // Node's own route for an exception that no JavaScript frame can catch.
  if (thrown != nullptr) napi_fatal_exception(env, thrown);
  return ran;
}

void StoredCallback::ReleaseOnItsThread() {
  napi_async_destroy(owner_->Env(), context_);
  if (slotCleared_) {
    owner_->RecycleSlot(slot_);
  } else {
    owner_->LetFunctionGo(slot_);
  }
  if (loop_ == Loop::kHeld) owner_->Unhold();
}

void StoredCallback::Reset() {
  if (!owner_) return;
  if (owner_->OnItsThread()) {
    if (!owner_->Ended()) ReleaseOnItsThread();
  } else if (Admission admission = owner_->Admit()) {
    // Its release travels to its thread, which lets it go as it runs the item.
    ActivationItemPtr item = ActivationItem::ForRelease(std::move(*this));
    if (item != nullptr && admission.Queue(item)) return;
    if (item != nullptr) item->Abandon();  // refused: the environment is ending
  }
  Abandon();
}

void StoredCallback::Abandon() {
  context_ = nullptr;
  slotCleared_ = false;
  owner_ = EnvironmentRef();
}

}  // namespace bramlith
