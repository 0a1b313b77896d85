#include "registration/activator_server.h"

#include <string>

#include "platform/com_object.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "platform/windows_operations.h"
#include "registration/activator_clsid.h"
#include "registration/registration.h"
#include "registration/registry_values.h"
#include "registration/server_module.h"

namespace bramlith {
namespace {

constexpr uint32_t kMaxPath = 260;

// CommandLineToArgvW's rules: backslashes are literal except before a
// quote, where each pair gives one and an odd one escapes the quote.
std::u16string Quoted(const std::u16string& argument) {
  std::u16string quoted = u"\"";
  size_t backslashes = 0;
  for (char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, u'\\');
  quoted.push_back(u'"');
  return quoted;
}

// The command line with which COM starts the application for a click when
// no running instance has registered the class.
std::u16string ActivationCommandLine(const std::u16string& exePath,
                                     const std::vector<std::u16string>& launchArguments) {
  std::u16string commandLine = u"\"" + exePath + u"\"";
  for (const std::u16string& argument : launchArguments) commandLine += u" " + Quoted(argument);
  return commandLine + u" -ToastActivated";
}

// For an unpackaged process, writes the values under which Windows finds
// the application's name and icon; a packaged one has its package's.
HRESULT RegisterAppUserModelId(const std::u16string& appId, const char16_t* displayName,
                               const char16_t* iconUri) {
  if (IsPackagedProcess()) return S_OK;
  BRAMLITH_RETURN_IF_FAILED(WriteIdentityValues(appId, displayName, iconUri));
  MarkIdentityReady();
  return S_OK;
}

}  // namespace

bool UsableAsAppIdKey(std::u16string_view appId) {
  return !appId.empty() && appId.find(u'\\') == std::u16string_view::npos;
}

// GetModuleFileNameW truncates silently, so a buffer it fills completely is
// grown until the whole path fits: a truncated path in the command line
// would start some other program, or none.
HRESULT ReadExecutablePath(std::u16string* path) {
  for (uint32_t capacity = kMaxPath;; capacity *= 2) {
    path->assign(capacity, u'\0');
    uint32_t length = platform::GetExecutablePath(path->data(), capacity);
    if (length == 0) {
      HRESULT hr = FoldWin32Error(static_cast<int32_t>(platform::GetLastError()));
      // A failure without a last error is still a failure, not an empty path.
      return FAILED(hr) ? hr : E_FAIL;
    }
    if (length < capacity) {
      path->resize(length);
      return S_OK;
    }
    if (capacity >= 0x8000) return FoldWin32Error(ERROR_INSUFFICIENT_BUFFER);
  }
}

HRESULT RegisterApplication(const char16_t* appId, const char16_t* displayName,
                            const char16_t* iconUri, const ActivatorSettings& settings) {
  if (!IsPackagedProcess() && !UsableAsAppIdKey(appId)) {
    return Traced(E_INVALIDARG, "the application id is empty or holds a backslash", appId);
  }
  std::u16string id = IsPackagedProcess() ? u"" : appId;
  BRAMLITH_RETURN_IF_FAILED(RegisterAppUserModelId(id, displayName, iconUri));
  std::u16string command;
  BRAMLITH_RETURN_IF_FAILED(RegisterActivator(id, settings, &command));
  RecordRegistration(std::move(id), settings.clsid, std::move(command));
  return S_OK;
}

HRESULT RegisterActivator(const std::u16string& appId, const ActivatorSettings& settings,
                          std::u16string* command) {
  // A packaged application declares its activator in its manifest.
  if (!IsPackagedProcess()) {
    if (!CurrentIdentity().identityReady) return kIllegalMethodCall;
    std::u16string path;
    BRAMLITH_RETURN_IF_FAILED(ReadExecutablePath(&path), step::kGetModuleFileName);
    std::u16string clsidText;
    BRAMLITH_RETURN_IF_FAILED(platform::StringFromCLSID(settings.clsid, &clsidText), step::kStringFromClsid);
    std::u16string written = ActivationCommandLine(path, settings.launchArguments);
    BRAMLITH_RETURN_IF_FAILED(WriteActivatorValues(appId, clsidText, written));
    if (command != nullptr) *command = std::move(written);
  }

  // Never given back: the process stays a COM server for the rest of its life.
  AddServerObject();
  return ServerModule::Obtain().RegisterClassObject(settings.clsid);
}

}  // namespace bramlith
