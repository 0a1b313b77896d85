#include "toast/remove_toasts.h"

#include "platform/com_ptr.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "toast/string_reference.h"
#include "toast/toast_manager.h"

namespace bramlith {

// A packaged process's calls take no id: Windows knows the package's own.

HRESULT ClearToasts(const Identity& identity) {
  BRAMLITH_RETURN_IF_FAILED(CheckReadyForToasts(identity));
  return ClearToastsOf(*identity.appUserModelId);
}

HRESULT ClearToastsOf(const std::u16string& appUserModelId) {
  ComPtr<IToastNotificationHistory> history;
  BRAMLITH_RETURN_IF_FAILED(GetAnyToastHistory(&history));
  if (appUserModelId.empty()) return Traced(history->Clear(), step::kClear);
  StringReference id(appUserModelId.c_str());
  return Traced(history->ClearWithId(id.Get()), step::kClearWithId,
                appUserModelId);
}

HRESULT RemoveToast(const Identity& identity, const WindowsName& name) {
  ComPtr<IToastNotificationHistory> history;
  BRAMLITH_RETURN_IF_FAILED(GetToastHistory(identity, &history));
  StringReference tag{std::u16string_view(name.tag)};
  StringReference group{std::u16string_view(name.group)};
  const std::u16string& appUserModelId = *identity.appUserModelId;
  if (appUserModelId.empty()) {
    return Traced(history->RemoveGroupedTag(tag.Get(), group.Get()),
                  step::kRemoveGroupedTag, name.tag);
  }
  StringReference id(appUserModelId.c_str());
  return Traced(history->RemoveGroupedTagWithId(tag.Get(), group.Get(), id.Get()),
                step::kRemoveGroupedTagWithId, name.tag);
}

HRESULT RemoveToastGroup(const Identity& identity, const std::u16string& group) {
  ComPtr<IToastNotificationHistory> history;
  BRAMLITH_RETURN_IF_FAILED(GetToastHistory(identity, &history));
  StringReference groupText{std::u16string_view(group)};
  const std::u16string& appUserModelId = *identity.appUserModelId;
  if (appUserModelId.empty()) {
    return Traced(history->RemoveGroup(groupText.Get()), step::kRemoveGroup, group);
  }
  StringReference id(appUserModelId.c_str());
  return Traced(history->RemoveGroupWithId(groupText.Get(), id.Get()),
                step::kRemoveGroupWithId, group);
}

}  // namespace bramlith
