#pragma once
// A toast's name in the notification centre (Windows' tag and group) and its
// popup, set and read through the second interface of a toast or of a
// scheduled one (IToastNotification2, IScheduledToastNotification2), which
// have the same methods for them.
#include <optional>
#include <string>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "toast/string_reference.h"

namespace bramlith {

// The names in traces of the reads, which no test makes fail
// ("IToastNotification2::get_Tag"); the rest are step_names.h's.
template <typename Named>
struct ReadSteps {
  static inline const std::string kGetTag = std::string(InterfaceIdentity<Named>::name) + "::get_Tag";
  static inline const std::string kGetGroup = std::string(InterfaceIdentity<Named>::name) + "::get_Group";
};

// Sets what is given; the empty group is Windows' own default and is never
// set. Asks for `Named` only when there is something to set.
template <typename Named, typename Toast>
HRESULT SetToastName(const ComPtr<Toast>& toast, const std::optional<std::u16string>& windowsTag,
                     const std::optional<std::u16string>& group, std::optional<bool> suppressPopup) {
  using Steps = step::OfNamed<Named>;
  const bool grouped = group && !group->empty();
  if (!windowsTag && !grouped && !suppressPopup) return S_OK;
  ComPtr<Named> named;
  BRAMLITH_RETURN_IF_FAILED(toast.QueryTo(&named), step::kQueryInterface<Named>.c_str());
  if (windowsTag) {
    StringReference tag{std::u16string_view(*windowsTag)};
    BRAMLITH_RETURN_IF_FAILED(named->put_Tag(tag.Get()), Steps::kPutTag.c_str(), *windowsTag);
  }
  if (grouped) {
    StringReference name{std::u16string_view(*group)};
    BRAMLITH_RETURN_IF_FAILED(named->put_Group(name.Get()), Steps::kPutGroup.c_str(), *group);
  }
  if (suppressPopup) {
    BRAMLITH_RETURN_IF_FAILED(named->put_SuppressPopup(*suppressPopup ? 1 : 0), Steps::kPutSuppressPopup.c_str());
  }
  return S_OK;
}

// The tag and group Windows holds for the toast; empty where none was set.
template <typename Named, typename Toast>
HRESULT ReadToastName(const ComPtr<Toast>& toast, std::u16string* windowsTag, std::u16string* group) {
  using Steps = ReadSteps<Named>;
  ComPtr<Named> named;
  BRAMLITH_RETURN_IF_FAILED(toast.QueryTo(&named), step::kQueryInterface<Named>.c_str());
  ReceivedString tag;
  ReceivedString name;
  BRAMLITH_RETURN_IF_FAILED(named->get_Tag(tag.Put()), Steps::kGetTag.c_str());
  BRAMLITH_RETURN_IF_FAILED(named->get_Group(name.Put()), Steps::kGetGroup.c_str());
  windowsTag->assign(tag.View());
  group->assign(name.View());
  return S_OK;
}

}  // namespace bramlith
