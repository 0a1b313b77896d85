#pragma once
// Stand-ins for the Windows Runtime classes that the add-on uses (the XML
// document, the toast manager with its notifiers and history, toasts,
// scheduled toasts and notification data), recording what they are asked to
// do. The simulated Windows serves them on Linux; a test component serves
// the same classes to the Windows build under Wine, which lacks them.
#include <optional>
#include <string>
#include <string_view>

#include "platform/simulated/simulated_windows.h"

namespace bramlith::simulated {

// The activation factory of a class, or null for a class not offered here.
IActivationFactory* CreateActivationFactory(std::u16string_view className);

// What the classes ask of the Windows they run in, defined by each host of
// them: the text of a string, and the XML check behind LoadXml (a parse-error
// HRESULT of the kind Windows gives, or S_OK).
std::u16string_view StringOf(HSTRING string);
// A new string for a caller to release (WindowsDeleteString).
HRESULT NewString(std::u16string_view text, HSTRING* string);
HRESULT CheckWellFormedXml(std::u16string_view xml);

}  // namespace bramlith::simulated
