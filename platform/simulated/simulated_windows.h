#pragma once
// The in-memory Windows that the add-on runs on away from Windows, and the
// controls with which tests set its inputs, read its state and make any of
// its operations fail. Every function here is safe to call from any thread.
#include <js_native_api_types.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk.h"
#include "platform/clicks/click.h"

namespace bramlith::simulated {

using clicks::Click;

// Starts the process afresh, as each of an application's tests wants: the
// add-on lets go of its callbacks and its identity (on this JavaScript
// thread), and the simulated Windows forgets its toasts, held clicks,
// starts, class registrations, failures, call counts, and what it was told
// of the process (packaged flag, executable path, elevation, session,
// apartment, the user's notification state), and its registry unless
// `keepRegistry` (a new process of an application that has run before).
// With `keepCentre` the notification centre's toasts and the schedule stay
// too, as Windows keeps them while the application restarts; the handlers
// attached to them went with the process.
void StartAfresh(napi_env env, bool keepRegistry, bool keepCentre = false);

// Inputs.
// Whether stored callbacks hold the event loop, as on Windows: not until set,
// for nothing outside the process clicks here; for the tests of the holding.
void SetStoredCallbacksHoldTheLoop(bool hold);
// Clicks and events the add-on has queued for a JavaScript thread and not yet run.
long ItemsInFlight();
void SetPackaged(bool packaged);
void SetExecutablePath(std::u16string path);
// What the process's token and session say: not elevated, session 1, until set.
void SetElevated(bool elevated);
void SetSessionId(DWORD sessionId);
// What SHQueryUserNotificationState answers: a state (1 to 7), or, when
// negative, the HRESULT it fails with. 5 (accepts notifications) until set.
void SetUserNotificationState(int32_t stateOrFailure);
// The calling thread's COM apartment: an APTTYPE (1, the multithreaded
// apartment), or, when negative, the HRESULT that CoGetApartmentType fails
// with (CO_E_NOTINITIALIZED: in no apartment). Until set, that of the
// executable: none for node.exe, the multithreaded one for any other (a
// desktop runtime's). In no apartment, registering a class object and every
// Windows Runtime call fail with that HRESULT, as on Windows.
void SetApartment(int32_t typeOrFailure);
// A local file as the process reads it (an icon), by its Windows path; none
// to delete it. A fresh start forgets them.
void SetFile(const std::u16string& path, std::optional<std::vector<uint8_t>> bytes);
// A window of the application's process (minimized or not), by its handle.
uint64_t AddWindow(bool minimized);
struct WindowState {
  struct Window {
    uint64_t handle;
    bool minimized;
  };
  std::vector<Window> all;
  uint64_t foreground = 0;  // 0: none of the process's
  std::vector<uint32_t> allowedProcesses;  // given the right by AllowSetForegroundWindow
};
WindowState Windows();
// Each sound the process played (PlaySoundW from memory), in order: its
// WAV image, whether it looped, and, once the add-on stopped it, what had
// become of the toast shown last before it (its `ending`, or "shown" while
// it still showed); empty while it plays or after another sound replaced it.
struct PlayedSound {
  std::vector<uint8_t> bytes;
  bool loop;
  std::string stoppedBy;
};
std::vector<PlayedSound> PlayedSounds();
// The URIs the add-on opened (pages of Settings), in order.
std::vector<std::u16string> OpenedUris();
// What CoInitializeEx(COINIT_MULTITHREADED) does to it: S_OK when it was in
// none, S_FALSE when it was in that one, RPC_E_CHANGED_MODE in another.
HRESULT EnterMultithreadedApartment();
// The HRESULT a call that needs an apartment fails with, or S_OK.
HRESULT ApartmentRefusal();

// The next call of the named operation, after `skip` successful ones, fails
// with `code` (a Win32 code for Win32 operations, else an HRESULT). Names are
// the Windows functions ("RegSetKeyValueW", "CoResumeClassObjects", ...) and
// the runtime methods ("LoadXml", "Show", "QueryInterface:IXmlDocumentIO", ...).
void FailOperation(const std::string& operation, int32_t code, unsigned skip = 0);
unsigned CallCount(const std::string& operation);

// The per-user registry (HKEY_CURRENT_USER). An empty name is the default value.
struct RegistryValue {
  std::u16string key;
  std::u16string name;
  DWORD type;
  std::vector<uint8_t> data;

  // The data as UTF-16 units, with its terminating NUL as stored.
  std::u16string Units() const {
    std::u16string units(data.size() / 2, u'\0');
    std::memcpy(units.data(), data.data(), units.size() * 2);
    return units;
  }
  // A REG_SZ value's text, up to its terminator.
  std::u16string Text() const {
    std::u16string units = Units();
    return units.substr(0, units.find(u'\0'));
  }
};
std::vector<RegistryValue> RegistryValues();
// Writes a REG_SZ value as another program would, or with no text deletes it.
void SetRegistryText(const std::u16string& key, const std::u16string& name, std::optional<std::u16string> text);

// COM's class table and server-process count.
struct ClassRegistration {
  CLSID clsid;
  DWORD cookie;
  DWORD context;
  DWORD flags;
  bool suspended;
};
std::vector<ClassRegistration> ClassRegistrations();
long ServerProcessCount();
// CoGetClassObject(clsid, CLSCTX_LOCAL_SERVER, ...): the newest resumed registration.
HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);

// A user's click, as Windows delivers it: through COM to the activator class
// the application registered last, on the calling thread. Returns the first
// failing HRESULT, or that of Activate. While no class is registered, COM
// starts the application and holds the click: it is recorded as a start and
// delivered on a native thread of its own once a class object is registered
// and resumed, and S_FALSE is returned.
HRESULT DeliverClick(const Click& click);

// The application starts that held clicks asked for: the activator's CLSID
// and the command line COM runs (the registered LocalServer32 command with
// " -Embedding"), each empty while the registry names none.
struct ServerStart {
  std::u16string clsid;
  std::u16string commandLine;
};
std::vector<ServerStart> ServerStarts();

// The toast centre.
using BindingValues = std::vector<std::pair<std::u16string, std::u16string>>;

struct ShownToast {
  std::u16string applicationId;  // empty: the process's default notifier
  bool defaultNotifier;
  std::u16string xml;
  // What was set on the toast before Show; each unset when the add-on set none.
  std::optional<std::u16string> windowsTag;
  std::optional<std::u16string> group;
  std::optional<BindingValues> data;  // as updates have left them
  std::optional<bool> suppressPopup;
  std::optional<int64_t> expirationTime;  // a Windows DateTime: 100 ns since 1601
  std::optional<int32_t> priority;        // a ToastNotificationPriority
  // Still on screen or in the centre: not removed, cleared or replaced by a
  // toast of the same tag and group.
  bool present = true;
  // What last took it off the screen: "activated", "dismissed" (into the
  // centre, when it timed out), "failed", "removed" or "replaced"; empty
  // while it shows.
  std::string ending;
};
std::vector<ShownToast> ShownToasts();
// One of them, without copying the others: a test's clicks read them one at a time.
size_t ShownToastCount();
std::optional<ShownToast> ShownToastAt(size_t index);

struct HistoryClearing {
  bool withId;
  std::u16string applicationId;
};
std::vector<HistoryClearing> HistoryClearings();

// RemoveGroupedTag[WithId] (a tag and its group) and RemoveGroup[WithId] (a
// group alone), in order.
struct HistoryRemoval {
  bool withId;
  std::u16string applicationId;
  std::optional<std::u16string> windowsTag;  // unset: the whole group
  std::u16string group;
};
std::vector<HistoryRemoval> HistoryRemovals();

// Each UpdateWithTagAndGroup, and what came of it.
struct ToastUpdate {
  std::u16string applicationId;
  std::u16string windowsTag;
  std::u16string group;
  BindingValues data;
  uint32_t sequenceNumber;
  enum class Outcome { kApplied, kIgnoredAsOlder, kNotFound } outcome;
};
std::vector<ToastUpdate> ToastUpdates();

// The toasts scheduled for later and not yet delivered or removed, in the
// order they were added.
struct ScheduledToast {
  std::u16string applicationId;  // empty: the process's default notifier
  std::u16string xml;
  int64_t deliveryTime;  // a Windows DateTime: 100 ns since 1601
  std::u16string id;
  std::optional<std::u16string> windowsTag;
  std::optional<std::u16string> group;
  std::optional<bool> suppressPopup;
};
std::vector<ScheduledToast> ScheduledToasts();
// Shows the scheduled toast at `index` now, as Windows does at its time: it
// leaves the schedule and is shown, with its popup unless suppressed.
// E_INVALIDARG for no such toast.
HRESULT DeliverScheduled(size_t index);

// A shown toast's Dismissed event (with a ToastDismissalReason) or Failed
// event (with the error), raised to the handler attached to it on a native
// thread of its own, as Windows raises them; returns what the handler
// returned, S_FALSE when none is attached, E_INVALIDARG for no such toast. A
// failed toast is no longer present. A dismissal may also be raised on the
// calling thread, as Windows may raise it on the thread of an application's
// single-threaded apartment.
HRESULT DismissShown(size_t index, int32_t reason, bool onCallingThread = false);
HRESULT FailShown(size_t index, HRESULT error);
// A user's click on a shown toast, as its Activated event: the toast leaves
// the centre. The click itself reaches the application through COM.
HRESULT ActivateShown(size_t index);

// What IToastNotifier::get_Setting answers: a NotificationSetting (0 to 4),
// or, when negative, the HRESULT it fails with. 0 (Enabled) until set.
void SetNotificationSetting(int32_t settingOrFailure);
// What the user lets through, as ToastNotificationManagerForUser's
// NotificationMode reads it: a ToastNotificationMode (0, Unrestricted, until
// set), a negative HRESULT it fails with, or none (a Windows before 10.0.23504,
// whose manager lacks the interface).
void SetNotificationMode(std::optional<int32_t> modeOrFailure);

// Runtime objects (documents, statics, notifiers, toasts, histories) alive now.
long LiveRuntimeObjects();
// Strings the runtime made and handed over, not yet released.
long LiveStrings();
// Empties the records of the toasts shown, clearings, removals, updates and
// the schedule (unless `keepCentre`: then only the handlers go), and enables
// notifications again.
void ResetToasts(bool keepCentre = false);

// Counts a call of the operation and answers the failure injected for it, if any.
std::optional<int32_t> TakeFailure(const std::string& operation);

}  // namespace bramlith::simulated
