#include "activation/toast_event_handlers.h"

#include <new>

#include "activation/dispatch.h"
#include "platform/com_object.h"

namespace bramlith {
namespace {

class DismissedHandler final : public ComObject<IToastDismissedHandler, ServerShare::kNone, Agility::kAgile> {
 public:
  explicit DismissedHandler(uint32_t watch) : watch_(watch) {}
  HRESULT STDMETHODCALLTYPE Invoke(IToastNotification*, IToastDismissedEventArgs* args) override {
    ToastDismissalReason reason = ToastDismissalReason::kUserCanceled;
    if (args == nullptr || FAILED(args->get_Reason(&reason))) return E_INVALIDARG;
    DispatchToastEvent(watch_, ToastEvent::kDismissed, static_cast<int32_t>(reason));
    return S_OK;
  }

 private:
  const uint32_t watch_;
};

class FailedHandler final : public ComObject<IToastFailedHandler, ServerShare::kNone, Agility::kAgile> {
 public:
  explicit FailedHandler(uint32_t watch) : watch_(watch) {}
  HRESULT STDMETHODCALLTYPE Invoke(IToastNotification*, IToastFailedEventArgs* args) override {
    HRESULT error = E_FAIL;
    if (args == nullptr || FAILED(args->get_ErrorCode(&error))) return E_INVALIDARG;
    DispatchToastEvent(watch_, ToastEvent::kFailed, error);
    return S_OK;
  }

 private:
  const uint32_t watch_;
};

}  // namespace

ComPtr<IToastDismissedHandler> NewDismissedHandler(uint32_t watch) {
  ComPtr<IToastDismissedHandler> handler;
  *handler.Put() = new (std::nothrow) DismissedHandler(watch);
  return handler;
}

ComPtr<IToastFailedHandler> NewFailedHandler(uint32_t watch) {
  ComPtr<IToastFailedHandler> handler;
  *handler.Put() = new (std::nothrow) FailedHandler(watch);
  return handler;
}

}  // namespace bramlith
