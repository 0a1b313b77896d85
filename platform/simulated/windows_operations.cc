// The Windows operations answered by the simulated Windows.
#include "platform/windows_operations.h"
#include "platform/event_loop.h"
#include "platform/fresh_start.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string_view>
#include <thread>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "platform/registry_names.h"
#include "platform/simulated/simulated_windows.h"
#include "platform/step_names.h"

namespace bramlith::simulated {
namespace {

// A failure a test has ordered for one operation. TakeFailure lets `skip` calls through, counting
// it down, then hands out `code` once and drops the entry.
struct Failure {
  int32_t code;
  unsigned skip;
};

// `classObject` carries the reference that CoRegisterClassObject took. Whoever removes the entry,
// CoRevokeClassObject or StartAfresh, must release it exactly once.
struct Registration {
  ClassRegistration record;
  IUnknown* classObject;
};

// Plain Node.js, as a test runs: a desktop runtime's executable is set.
constexpr char16_t kDefaultExecutablePath[] = u"C:\\Program Files\\nodejs\\node.exe";
constexpr DWORD kDefaultSessionId = 1;  // the first interactive session
constexpr int32_t kMultithreadedApartment = 1;
constexpr int32_t kMainSingleThreadedApartment = 3;
constexpr HRESULT kChangedMode = static_cast<HRESULT>(0x80010106);  // RPC_E_CHANGED_MODE

// A Windows path as Windows compares them: without regard to case or the
// kind of slash.
std::u16string FoldedPath(std::u16string_view path) {
  // Only the letters A to Z change case; other letters compare as they are. "C:/Tmp/A.wav" and
  // "c:\tmp\a.wav" both become "c:\tmp\a.wav", so they name the same entry in State::files.
  std::u16string folded(path);
  for (char16_t& unit : folded) {
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    if (unit == u'/') unit = u'\\';
  }
  return folded;
}

// The main thread of plain node.exe is in no COM apartment; a desktop
// runtime puts its main thread into one before any script runs.
int32_t DefaultApartment(std::u16string_view executablePath) {
  // Either kind of slash ends the folder part, and a path without one is a name as a whole.
  // "C:\Program Files\nodejs\node.exe" gives "node.exe" and thus CO_E_NOTINITIALIZED;
  // "C:\App\App.exe" gives the multithreaded apartment.
  const size_t slash = executablePath.find_last_of(u"\\/");
  std::u16string name(executablePath.substr(slash == std::u16string_view::npos ? 0 : slash + 1));
  for (char16_t& unit : name) {
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  }
  return name == u"node.exe" ? CO_E_NOTINITIALIZED : kMultithreadedApartment;
}

// The simulated machine as a whole, guarded by `lock`. The mutex is not recursive, so a function
// that holds it must not call TakeFailure, GetClassObject or another function that locks; the
// operations below call TakeFailure first and lock afterwards. References into the state are good
// only while the lock is held.
struct State {
  std::mutex lock;
  bool packaged = false;
  std::u16string executablePath = kDefaultExecutablePath;
  bool elevated = false;
  DWORD sessionId = kDefaultSessionId;
  int32_t userNotificationState = platform::kAcceptsNotifications;
  // Either an apartment type, which is not negative, or a failing HRESULT, which is. Code that
  // reads this field tells the two apart by the sign.
  int32_t apartment = CO_E_NOTINITIALIZED;  // DefaultApartment(executablePath)
  bool apartmentSet = false;                 // by the test or the opt-in, not by the executable
  uint32_t lastError = 0;
  std::map<std::string, Failure> failures;
  std::map<std::string, unsigned> calls;
  std::vector<RegistryValue> registry;
  std::vector<Registration> classes;
  // StartAfresh does not reset this, so a cookie kept from before a reset cannot revoke a class
  // registered after it.
  DWORD nextCookie = 1;
  std::vector<Click> heldClicks;
  std::vector<ServerStart> starts;
  std::vector<std::u16string> openedUris;  // by ShellExecuteW, in order
  // The process's windows, by handle: whether each is minimized.
  std::map<uint64_t, bool> windows;
  // Not reset by StartAfresh either: a handle from before a reset does not come to mean a newer
  // window.
  uint64_t nextWindow = 0x10010;
  uint64_t foregroundWindow = 0;  // none of the process's
  // A count and not a flag, so that when callbacks overlap the right lasts until the last of them
  // has ended.
  int clickCallbacks = 0;         // running now: the foreground right is the process's meanwhile
  std::vector<uint32_t> allowedProcesses;
  std::map<std::u16string, std::vector<uint8_t>> files;  // by FoldedPath
  // The sounds played, and what Windows reads of the one playing now: the
  // image the add-on handed over (which must stay as it was) and the toast
  // shown last before it.
  std::vector<PlayedSound> sounds;
  // Borrowed, not owned; null while nothing plays. While it is set, the playing sound is the last
  // entry of `sounds`, which holds a copy of the bytes to compare with.
  const uint8_t* playingImage = nullptr;
  // An index for ShownToastAt, without a value if no toast had been shown. It has meaning only
  // while `playingImage` is set.
  std::optional<size_t> playingAfterToast;
  platform::FreshStartHandler freshStart = nullptr;
};

// Gives access without locking: the caller takes `lock` before it touches a field. The instance is
// never deleted, because a detached thread from CoResumeClassObjects may still use it while the
// process ends.
State& state() {
  static State* instance = new State();  // outlives every static destructor
  return *instance;
}

// The length of the WAV image at `wav` by its RIFF header, 0 for what is not
// one: Windows plays nothing else, and reads no further than that.
size_t WaveImageLength(const uint8_t* wav) {
  // Reads the first 12 bytes without knowing how many there are, so the caller must pass at least
  // that many.
  if (std::memcmp(wav, "RIFF", 4) != 0 || std::memcmp(wav + 8, "WAVE", 4) != 0) return 0;
  uint32_t length = 0;
  std::memcpy(&length, wav + 4, sizeof length);
  // The RIFF length field counts what follows its own first 8 bytes: a field of 36 means an image
  // of 44 bytes. The sum is made in size_t, so that where that is 64 bits wide a large field does
  // not wrap around.
  return size_t{length} + 8;
}

// As winmm goes on reading the image of the sound that plays: the add-on
// must not have let it go or changed it. Under the state's lock.
void ReadPlayingImage() {
  State& s = state();
  if (s.playingImage == nullptr) return;
  const std::vector<uint8_t>& played = s.sounds.back().bytes;
  // Compares the caller's memory with the copy made when the sound began. A difference ends the
  // process at once, so a test cannot pass over it.
  if (std::memcmp(s.playingImage, played.data(), played.size()) != 0) {
    std::fprintf(stderr, "the image of a playing sound changed under winmm\n");
    std::abort();
  }
}

// These three are atomics outside State, so they can be read and changed without the lock.
// StartAfresh sets only the first of them back.
std::atomic<long> serverProcessCount{0};
std::atomic<bool> storedCallbacksHoldTheLoop{false};
std::atomic<long> itemsInFlight{0};

// What COM would start for a click now: the activator that the registry
// names last, and its LocalServer32 command. Under the state's lock.
ServerStart StartForClick() {
  const std::vector<RegistryValue>& registry = state().registry;
  ServerStart start;
  // "Last" means last in the vector. Overwriting a value keeps its place there, so rewriting an
  // older activator does not make it the newest; deleting it and setting it again does.
  for (auto value = registry.rbegin(); value != registry.rend(); ++value) {
    if (value->name == registry_name::kCustomActivator) {
      start.clsid = value->Text();
      break;
    }
  }
  // Without an activator there is no key to look up. DeliverClick still records this empty start,
  // so the click shows up in ServerStarts.
  if (start.clsid.empty()) return start;
  const std::u16string serverKey = registry_name::LocalServerKey(start.clsid);
  for (const RegistryValue& value : registry) {
    // The value without a name is the key's default value, where COM looks for the command. If
    // there is none, the start has a class but no command line.
    if (value.key == serverKey && value.name.empty()) start.commandLine = value.Text() + u" -Embedding";
  }
  return start;
}

// Takes the way a real click takes, through the class factory, so a class that is missing or still
// suspended fails here with what GetClassObject returns.
HRESULT ActivateThroughCom(REFCLSID clsid, const Click& click) {
  ComPtr<IClassFactory> factory;
  HRESULT hr = GetClassObject(clsid, IidOf<IClassFactory>, factory.PutVoid());
  if (FAILED(hr)) return hr;
  return clicks::ClickThrough(factory.Get(), click, u"Simulated.Toast.Sender");
}

}  // namespace

// Puts the simulated machine back to its defaults between tests. The fresh-start handler runs
// first, on the old state, so whatever operations it calls are counted before the counts are
// cleared. Handler and final releases run without the lock, since either may lead back into
// functions that take it.
void StartAfresh(napi_env env, bool keepRegistry, bool keepCentre) {
  platform::FreshStartHandler freshStart = nullptr;
  {
    std::lock_guard guard(state().lock);
    freshStart = state().freshStart;
  }
  if (freshStart != nullptr) freshStart(env);

  std::vector<Registration> classes;
  {
    std::lock_guard guard(state().lock);
    State& s = state();
    // Moved out under the lock and released after it: a last Release can run a destructor, which
    // must not find the mutex held.
    classes.swap(s.classes);
    s.packaged = false;
    s.executablePath = kDefaultExecutablePath;
    s.elevated = false;
    s.sessionId = kDefaultSessionId;
    s.userNotificationState = platform::kAcceptsNotifications;
    // Must follow the reset of `executablePath`, from which it is derived; the default path gives
    // CO_E_NOTINITIALIZED.
    s.apartment = DefaultApartment(s.executablePath);
    s.apartmentSet = false;
    s.lastError = 0;
    s.failures.clear();
    s.calls.clear();
    s.heldClicks.clear();
    s.starts.clear();
    s.openedUris.clear();
    s.files.clear();
    s.windows.clear();
    s.foregroundWindow = 0;
    s.allowedProcesses.clear();
    s.sounds.clear();
    s.playingImage = nullptr;
    if (!keepRegistry) s.registry.clear();
  }
  for (const Registration& registration : classes) registration.classObject->Release();
  serverProcessCount = 0;
  ResetToasts(keepCentre);
}

// With no class registered, suspended ones included, the click is held for CoResumeClassObjects,
// the start COM would make is noted, and S_FALSE tells the caller that nothing ran yet. Otherwise
// the class registered last gets the click on the calling thread, and the result is the
// activation's own.
HRESULT DeliverClick(const Click& click) {
  CLSID clsid;
  {
    std::lock_guard guard(state().lock);
    if (state().classes.empty()) {
      state().starts.push_back(StartForClick());
      state().heldClicks.push_back(click);
      return S_FALSE;
    }
    // Copied so that the lock can go before the activation: GetClassObject takes it again, and the
    // callback may call any operation.
    clsid = state().classes.back().record.clsid;
  }
  return ActivateThroughCom(clsid, click);
}

std::vector<ServerStart> ServerStarts() {
  std::lock_guard guard(state().lock);
  return state().starts;
}

void SetPackaged(bool packaged) {
  std::lock_guard guard(state().lock);
  state().packaged = packaged;
}

void SetExecutablePath(std::u16string path) {
  std::lock_guard guard(state().lock);
  // An apartment set by SetApartment or EnterMultithreadedApartment wins over the one the
  // executable implies. This line must come before the move below, which empties `path`.
  if (!state().apartmentSet) state().apartment = DefaultApartment(path);
  state().executablePath = std::move(path);
}

void SetStoredCallbacksHoldTheLoop(bool hold) { storedCallbacksHoldTheLoop = hold; }

long ItemsInFlight() { return itemsInFlight.load(); }

void SetElevated(bool elevated) {
  std::lock_guard guard(state().lock);
  state().elevated = elevated;
}

void SetSessionId(DWORD sessionId) {
  std::lock_guard guard(state().lock);
  state().sessionId = sessionId;
}

// A negative value is taken as a failing HRESULT, which QueryUserNotificationState then returns
// instead of a state.
void SetUserNotificationState(int32_t stateOrFailure) {
  std::lock_guard guard(state().lock);
  state().userNotificationState = stateOrFailure;
}

// No value removes the file; an empty vector leaves a file of no bytes, which ReadFileStart reads
// with success.
void SetFile(const std::u16string& path, std::optional<std::vector<uint8_t>> bytes) {
  std::lock_guard guard(state().lock);
  if (bytes) {
    state().files.insert_or_assign(FoldedPath(path), std::move(*bytes));
  } else {
    state().files.erase(FoldedPath(path));
  }
}

uint64_t AddWindow(bool minimized) {
  std::lock_guard guard(state().lock);
  // Incremented before use, so the first window is 0x10020 and the next 0x10030.
  const uint64_t window = state().nextWindow += 0x10;
  state().windows.emplace(window, minimized);
  return window;
}

WindowState Windows() {
  std::lock_guard guard(state().lock);
  WindowState windows;
  windows.foreground = state().foregroundWindow;
  // The map is ordered by handle and handles only grow, so the windows come out in the order in
  // which they were added.
  for (const auto& [handle, minimized] : state().windows) windows.all.push_back({handle, minimized});
  windows.allowedProcesses = state().allowedProcesses;
  return windows;
}

std::vector<PlayedSound> PlayedSounds() {
  std::lock_guard guard(state().lock);
  return state().sounds;
}

std::vector<std::u16string> OpenedUris() {
  std::lock_guard guard(state().lock);
  return state().openedUris;
}

// Takes a type or a failing HRESULT, and pins it: a later SetExecutablePath no longer changes the
// apartment, until StartAfresh.
void SetApartment(int32_t typeOrFailure) {
  std::lock_guard guard(state().lock);
  state().apartment = typeOrFailure;
  state().apartmentSet = true;
}

HRESULT EnterMultithreadedApartment() {
  std::lock_guard guard(state().lock);
  State& s = state();
  // The order of the tests matters: the multithreaded apartment is itself not negative and would
  // otherwise be refused below. A negative value, such as CO_E_NOTINITIALIZED, passes both tests
  // and is replaced by the multithreaded apartment.
  if (s.apartment == kMultithreadedApartment) return S_FALSE;
  if (s.apartment >= 0) return kChangedMode;  // a single-threaded apartment stays one
  s.apartment = kMultithreadedApartment;
  s.apartmentSet = true;
  return S_OK;
}

// Lets through a thread in an apartment of either kind. In none, the stored failure is what
// CoRegisterClassObject returns.
HRESULT ApartmentRefusal() {
  std::lock_guard guard(state().lock);
  return state().apartment < 0 ? state().apartment : S_OK;
}

void SetRegistryText(const std::u16string& key, const std::u16string& name, std::optional<std::u16string> text) {
  std::lock_guard guard(state().lock);
  std::vector<RegistryValue>& registry = state().registry;
  auto existing = std::find_if(registry.begin(), registry.end(),
                               [&](const RegistryValue& value) { return value.key == key && value.name == name; });
  // No text means delete, and deleting a value that is not there does nothing.
  if (!text) {
    if (existing != registry.end()) registry.erase(existing);
    return;
  }
  RegistryValue value{key, name, REG_SZ, {}};
  // REG_SZ data includes its terminator, so it is stored too: "ab" becomes 3 units, 6 bytes.
  text->push_back(u'\0');
  const auto* bytes = reinterpret_cast<const uint8_t*>(text->data());
  value.data.assign(bytes, bytes + text->size() * sizeof(char16_t));
  // Replaced in its place and not moved to the end, which keeps the order that StartForClick goes
  // by.
  if (existing != registry.end()) {
    *existing = std::move(value);
  } else {
    registry.push_back(std::move(value));
  }
}

// An operation has one pending failure at most; a second order replaces the first. With a skip of
// 2, the next two calls pass, the third fails with `code`, and the fourth passes again.
void FailOperation(const std::string& operation, int32_t code, unsigned skip) {
  std::lock_guard guard(state().lock);
  state().failures[operation] = {code, skip};
}

unsigned CallCount(const std::string& operation) {
  std::lock_guard guard(state().lock);
  auto found = state().calls.find(operation);
  return found == state().calls.end() ? 0 : found->second;
}

// Called at the start of an operation, before it takes the lock, because this function takes it
// itself. The call is counted whether or not it fails, so CallCount includes the failed ones.
std::optional<int32_t> TakeFailure(const std::string& operation) {
  std::lock_guard guard(state().lock);
  ++state().calls[operation];
  auto found = state().failures.find(operation);
  if (found == state().failures.end()) return std::nullopt;
  if (found->second.skip > 0) {
    --found->second.skip;
    return std::nullopt;
  }
  int32_t code = found->second.code;
  state().failures.erase(found);
  return code;
}

std::vector<RegistryValue> RegistryValues() {
  std::lock_guard guard(state().lock);
  return state().registry;
}

std::vector<ClassRegistration> ClassRegistrations() {
  std::lock_guard guard(state().lock);
  std::vector<ClassRegistration> records;
  for (const auto& registration : state().classes) records.push_back(registration.record);
  return records;
}

long ServerProcessCount() { return serverProcessCount.load(); }

// The newest registration that is not suspended wins when several have the same class.
HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  IUnknown* classObject = nullptr;
  {
    std::lock_guard guard(state().lock);
    for (auto it = state().classes.rbegin(); it != state().classes.rend(); ++it) {
      if (SameGuid(it->record.clsid, clsid) && !it->record.suspended) {
        classObject = it->classObject;
        // Taken under the lock, so that a CoRevokeClassObject on another thread cannot destroy the
        // object before QueryInterface has run. The Release below gives back this reference; the
        // caller keeps the one from QueryInterface.
        classObject->AddRef();
        break;
      }
    }
  }
  *object = nullptr;
  if (classObject == nullptr) return REGDB_E_CLASSNOTREG;
  HRESULT hr = classObject->QueryInterface(iid, object);
  classObject->Release();
  return hr;
}

}  // namespace bramlith::simulated

namespace bramlith::platform {

using simulated::state;
using simulated::TakeFailure;

int32_t GetPackageFamilyName(uint32_t* length, char16_t* familyName) {
  if (auto failure = TakeFailure(step::kGetPackageFamilyName)) return *failure;
  std::lock_guard guard(state().lock);
  if (!state().packaged) return APPMODEL_ERROR_NO_PACKAGE;
  const std::u16string name = u"Simulated.App_8wekyb3d8bbwe";
  // `length` counts the terminator, both in and out. The name has 27 units, so a length below 28
  // gets ERROR_INSUFFICIENT_BUFFER and 28 in return, with `familyName` untouched; a caller can ask
  // with 0 first and then allocate.
  if (*length < name.size() + 1) {
    *length = static_cast<uint32_t>(name.size() + 1);
    return ERROR_INSUFFICIENT_BUFFER;
  }
  std::copy(name.begin(), name.end(), familyName);
  familyName[name.size()] = 0;
  *length = static_cast<uint32_t>(name.size() + 1);
  return ERROR_SUCCESS;
}

int32_t SetUserRegistryValue(const char16_t* subKey, const char16_t* valueName, DWORD type,
                             const void* data, DWORD size) {
  if (auto failure = TakeFailure(step::kRegSetKeyValue)) return *failure;
  // The registry refuses a key whose name has a part of over 255 units.
  constexpr size_t kLongestKeyName = 255;
  // Goes through the key part by part. For "Software\Demo" it checks "Software", then "Demo", and
  // stops there as no backslash follows. The limit holds for each part, not for the whole path.
  for (std::u16string_view rest(subKey);;) {
    size_t end = rest.find(u'\\');
    if (rest.substr(0, end).size() > kLongestKeyName) return ERROR_INVALID_PARAMETER;
    if (end == std::u16string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // A null value name stands for the key's default value, here as in the reading and deleting
  // functions below.
  simulated::RegistryValue value{subKey, valueName != nullptr ? valueName : u"", type, {}};
  const auto* bytes = static_cast<const uint8_t*>(data);
  value.data.assign(bytes, bytes + size);
  std::lock_guard guard(state().lock);
  for (auto& existing : state().registry) {
    // Keys and names are compared unit by unit, so spelling them in another case makes a second
    // value. A match takes over the new type along with the data.
    if (existing.key == value.key && existing.name == value.name) {
      existing = std::move(value);
      return ERROR_SUCCESS;
    }
  }
  state().registry.push_back(std::move(value));
  return ERROR_SUCCESS;
}

int32_t ReadUserRegistryText(const char16_t* subKey, const char16_t* valueName, std::u16string* text) {
  if (auto failure = TakeFailure(step::kRegGetValue)) return *failure;
  const std::u16string_view name = valueName != nullptr ? valueName : u"";
  std::lock_guard guard(state().lock);
  // `text` is written only on success. A value that exists but is not REG_SZ is reported as a
  // wrong type and not as missing.
  for (const simulated::RegistryValue& value : state().registry) {
    if (value.key != subKey || value.name != name) continue;
    if (value.type != REG_SZ) return ERROR_UNSUPPORTED_TYPE;
    *text = value.Text();
    return ERROR_SUCCESS;
  }
  return ERROR_FILE_NOT_FOUND;
}

namespace {

// The registry holds values only: a key is there while a value is in it or
// under it. Under the state's lock.
bool UnderKey(const simulated::RegistryValue& value, std::u16string_view key) {
  // The backslash test keeps a sibling out: for the key "Software\A", "Software\A\B" is under it,
  // while "Software\AB" has 'B' at index 10. A value directly in the key does not count. The size
  // test comes first, so that the index is in range.
  return value.key.size() > key.size() && value.key.compare(0, key.size(), key) == 0 && value.key[key.size()] == u'\\';
}

}  // namespace

int32_t DeleteUserRegistryValue(const char16_t* subKey, const char16_t* valueName) {
  if (auto failure = TakeFailure(step::kRegDeleteKeyValue)) return *failure;
  const std::u16string_view name = valueName != nullptr ? valueName : u"";
  std::lock_guard guard(state().lock);
  auto& registry = state().registry;
  auto found = std::find_if(registry.begin(), registry.end(), [&](const simulated::RegistryValue& value) {
    return value.key == subKey && value.name == name;
  });
  if (found == registry.end()) return ERROR_FILE_NOT_FOUND;
  registry.erase(found);
  return ERROR_SUCCESS;
}

// Success does not mean that the key is gone: a key that still holds values is left alone and
// reported through `deleted`. A key that never held one reports true, like one just emptied.
int32_t DeleteEmptyUserRegistryKey(const char16_t* subKey, bool* deleted) {
  *deleted = false;
  if (auto failure = TakeFailure(step::kRegDeleteKey)) return *failure;
  std::lock_guard guard(state().lock);
  for (const simulated::RegistryValue& value : state().registry) {
    if (value.key == subKey || UnderKey(value, subKey)) return ERROR_SUCCESS;  // not empty: kept
  }
  *deleted = true;  // an empty key is gone with its last value
  return ERROR_SUCCESS;
}

// Appends to `names` and skips what is already in it, so several values below one subkey give one
// name. A key with values but no subkeys succeeds and adds nothing.
int32_t ListUserRegistrySubkeys(const char16_t* subKey, std::vector<std::u16string>* names) {
  if (auto failure = TakeFailure(step::kRegEnumKeyEx)) return *failure;
  const std::u16string_view key(subKey);
  std::lock_guard guard(state().lock);
  bool found = false;
  for (const simulated::RegistryValue& value : state().registry) {
    found = found || value.key == key;
    if (!UnderKey(value, key)) continue;
    found = true;
    std::u16string name = value.key.substr(key.size() + 1);
    // Keeps only the direct child: with the key "Software", "Software\A\B" leaves "A\B" and then
    // "A". With no further backslash, find gives npos and min keeps the whole name.
    name.resize(std::min(name.find(u'\\'), name.size()));
    if (std::find(names->begin(), names->end(), name) == names->end()) names->push_back(std::move(name));
  }
  return found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

uint32_t GetExecutablePath(char16_t* buffer, uint32_t capacity) {
  if (auto failure = TakeFailure(step::kGetModuleFileName)) {
    std::lock_guard guard(state().lock);
    // This operation returns a length, so an ordered failure goes the Win32 way: 0 as the result,
    // and the code by way of GetLastError.
    state().lastError = static_cast<uint32_t>(*failure);
    return 0;
  }
  std::lock_guard guard(state().lock);
  const std::u16string& path = state().executablePath;
  if (capacity == 0) return 0;
  // Like Windows: a path that does not fit is truncated and the full
  // capacity returned.
  size_t copied = std::min<size_t>(path.size(), capacity - 1);
  std::copy_n(path.begin(), copied, buffer);
  buffer[copied] = 0;
  // The terminator needs room as well, so a path as long as the capacity does not fit. The default
  // path has 32 units: a capacity of 33 returns 32, and a capacity of 32 copies 31 units and also
  // returns 32. The caller must compare the result with its capacity to tell them apart.
  if (path.size() >= capacity) {
    state().lastError = ERROR_INSUFFICIENT_BUFFER;
    return capacity;
  }
  return static_cast<uint32_t>(copied);
}

uint32_t GetLastError() {
  std::lock_guard guard(state().lock);
  return state().lastError;
}

HRESULT StringFromCLSID(REFCLSID clsid, std::u16string* text) {
  if (auto failure = TakeFailure(step::kStringFromClsid)) return *failure;
  // Two braces, four dashes and 32 hex digits make 38 characters, and the terminator makes 39. It
  // is left out of `text`.
  char buffer[39];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                clsid.Data1, clsid.Data2, clsid.Data3, clsid.Data4[0], clsid.Data4[1],
                clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5], clsid.Data4[6],
                clsid.Data4[7]);
  text->assign(buffer, buffer + 38);
  return S_OK;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              DWORD* cookie) {
  if (auto failure = TakeFailure(step::kCoRegisterClassObject)) return *failure;
  // Comes after TakeFailure, so a failure ordered by a test wins over the apartment's refusal.
  if (HRESULT refused = simulated::ApartmentRefusal(); FAILED(refused)) return refused;
  // The reference that the registration holds from now on; past this point nothing returns a
  // failure, so it cannot be left over.
  classObject->AddRef();
  std::lock_guard guard(state().lock);
  *cookie = state().nextCookie++;
  bool suspended = (flags & REGCLS_SUSPENDED) != 0;
  state().classes.push_back({{clsid, *cookie, context, flags, suspended}, classObject});
  return S_OK;
}

HRESULT CoResumeClassObjects() {
  if (auto failure = TakeFailure(step::kCoResumeClassObjects)) return *failure;
  std::vector<simulated::Click> held;
  {
    std::lock_guard guard(state().lock);
    for (auto& registration : state().classes) registration.record.suspended = false;
    // Taken out in one step under the lock, so two calls of this function cannot deliver the same
    // click twice.
    held.swap(state().heldClicks);
  }
  // COM hands the clicks it held to the started server, on a thread of its own.
  if (!held.empty()) {
    std::thread([held = std::move(held)] {
      // Each click goes through DeliverClick anew. If the class has been revoked by then, the
      // click is held once more and another start is noted.
      for (const simulated::Click& click : held) simulated::DeliverClick(click);
    }).detach();
  }
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  if (auto failure = TakeFailure(step::kCoRevokeClassObject)) return *failure;
  IUnknown* classObject = nullptr;
  {
    std::lock_guard guard(state().lock);
    auto& classes = state().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
      if (it->record.cookie == cookie) {
        classObject = it->classObject;
        classes.erase(it);
        break;
      }
    }
  }
  if (classObject == nullptr) return E_INVALIDARG;
  // Outside the lock, as this may be the last reference and the object's destructor may call back
  // into the simulation.
  classObject->Release();
  return S_OK;
}

ULONG CoAddRefServerProcess() { return static_cast<ULONG>(++simulated::serverProcessCount); }
ULONG CoReleaseServerProcess() { return static_cast<ULONG>(--simulated::serverProcessCount); }

namespace {

// The free-threaded marshaller as COM aggregates it: an inner unknown of its
// own count, whose IMarshal speaks for the outer object and names the
// in-process free marshaller as its unmarshal class. Nothing is marshalled
// on the simulated Windows; the class is what a test looks at.
class FreeThreadedMarshaler final : public IUnknown {
 public:
  // The outer pointer is not counted. The outer object owns this one, and a reference back would
  // keep both alive for ever.
  explicit FreeThreadedMarshaler(IUnknown* outer) : marshal_(outer) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (SameGuid(iid, IidOf<IUnknown>)) {
      *object = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    if (!SameGuid(iid, IidOf<IMarshal>)) return E_NOINTERFACE;
    *object = static_cast<IMarshal*>(&marshal_);
    // Counts on the outer object, not on this one, as the rules of COM aggregation want it:
    // whoever holds the IMarshal keeps the outer object alive.
    marshal_.AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local, because after `delete this` the member can no longer be read.
    const ULONG remaining = --references_;
    if (remaining == 0) delete this;
    return remaining;
  }

 private:
  class Marshal final : public IMarshal {
   public:
    explicit Marshal(IUnknown* outer) : outer_(outer) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      // Asked through IMarshal, the outer object answers, so both show the same COM identity. Only
      // the inner unknown answers for itself.
      return outer_->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return outer_->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return outer_->Release(); }
    HRESULT STDMETHODCALLTYPE GetUnmarshalClass(REFIID, void*, DWORD, void*, DWORD, CLSID* clsid) override {
      *clsid = kClsidInProcFreeMarshaler;
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMarshalSizeMax(REFIID, void*, DWORD, void*, DWORD, DWORD*) override {
      return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE MarshalInterface(IStream*, REFIID, void*, DWORD, void*, DWORD) override {
      return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE UnmarshalInterface(IStream*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReleaseMarshalData(IStream*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DisconnectObject(DWORD) override { return E_NOTIMPL; }

   private:
    IUnknown* outer_;
  };

  Marshal marshal_;
  // Starts at 1, the reference that CoCreateFreeThreadedMarshaler hands to its caller.
  std::atomic<ULONG> references_{1};
};

}  // namespace

HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler) {
  *marshaler = new (std::nothrow) FreeThreadedMarshaler(outer);
  return *marshaler != nullptr ? S_OK : E_OUTOFMEMORY;
}

bool StoredCallbacksHoldTheLoop() { return simulated::storedCallbacksHoldTheLoop.load(); }
// Must be matched by one ItemRun, or ItemsInFlight does not come back to zero.
void ItemQueued() { ++simulated::itemsInFlight; }
void ItemRun() { --simulated::itemsInFlight; }

void SetFreshStartHandler(FreshStartHandler handler) {
  std::lock_guard guard(state().lock);
  state().freshStart = handler;
}

HRESULT CoGetApartmentType(int32_t* apartmentType) {
  if (auto failure = TakeFailure(step::kCoGetApartmentType)) return *failure;
  std::lock_guard guard(state().lock);
  // A stored failure is returned as the result and `apartmentType` stays unwritten.
  if (state().apartment < 0) return state().apartment;
  *apartmentType = state().apartment;
  return S_OK;
}

int32_t ReadProcessToken(ProcessToken* token) {
  if (auto failure = TakeFailure(step::kGetTokenInformation)) return *failure;
  std::lock_guard guard(state().lock);
  token->elevated = state().elevated;
  token->localSystem = false;
  return ERROR_SUCCESS;
}

int32_t GetSessionId(DWORD* sessionId) {
  if (auto failure = TakeFailure(step::kProcessIdToSessionId)) return *failure;
  std::lock_guard guard(state().lock);
  *sessionId = state().sessionId;
  return ERROR_SUCCESS;
}

HRESULT QueryUserNotificationState(int32_t* notificationState) {
  if (auto failure = TakeFailure(step::kQueryUserNotificationState)) return *failure;
  std::lock_guard guard(state().lock);
  if (state().userNotificationState < 0) return state().userNotificationState;
  *notificationState = state().userNotificationState;
  return S_OK;
}

// Has no result to give, so a failure ordered for it is used up without effect; the call leaves
// its count for CallCount.
void RoOriginateError(HRESULT /*error*/) { TakeFailure(step::kRoOriginateError); }

HRESULT ReadFileStart(const std::u16string& path, size_t size, std::vector<uint8_t>* bytes) {
  bytes->clear();
  if (auto failure = TakeFailure(step::kReadFile)) return FoldWin32Error(*failure);
  std::lock_guard guard(state().lock);
  auto found = state().files.find(simulated::FoldedPath(path));
  if (found == state().files.end()) return FoldWin32Error(ERROR_FILE_NOT_FOUND);
  // `size` is an upper limit: a file of 10 bytes read with a size of 16 gives 10 bytes and S_OK.
  // On a failure `bytes` is empty, since it was cleared first.
  bytes->assign(found->second.begin(), found->second.begin() + std::min(size, found->second.size()));
  return S_OK;
}

HRESULT BringWindowToFront(uint64_t window, bool* foreground) {
  *foreground = false;
  if (auto failure = TakeFailure(step::kSetForegroundWindow)) return FoldWin32Error(*failure);
  std::lock_guard guard(state().lock);
  auto found = state().windows.find(window);
  if (found == state().windows.end()) return E_HANDLE;
  // Restoring needs no foreground right, so it happens even when the window stays behind.
  // `foreground` is also true without the right if the window already was in front.
  found->second = false;  // restored
  // As Windows: only a process with the right takes the foreground.
  if (state().clickCallbacks > 0) state().foregroundWindow = window;
  *foreground = state().foregroundWindow == window;
  return S_OK;
}

HRESULT AllowForeground(uint32_t processId, bool* allowed) {
  std::lock_guard guard(state().lock);
  *allowed = state().clickCallbacks > 0;
  // Only granted requests are noted, so WindowState::allowedProcesses shows what was allowed and
  // not what was asked.
  if (*allowed) state().allowedProcesses.push_back(processId);
  return S_OK;
}

// Calls must come in pairs, true before the callback and false after it; a missing false would
// leave the process with the foreground right.
void ClickCallbacksRunning(bool running) {
  std::lock_guard guard(state().lock);
  state().clickCallbacks += running ? 1 : -1;
}

bool PlaySoundFromMemory(const uint8_t* wav, bool loop) {
  if (TakeFailure(step::kPlaySound)) return false;
  const size_t toasts = simulated::ShownToastCount();
  std::lock_guard guard(state().lock);
  auto& s = state();
  // The last chance to check the earlier image, before the new sound takes its place as the last
  // entry.
  simulated::ReadPlayingImage();
  const size_t length = simulated::WaveImageLength(wav);
  // Not a WAV image: nothing plays, nor the default sound (SND_NODEFAULT),
  // and the sound that played goes on.
  if (length == 0) return false;
  s.sounds.push_back({std::vector<uint8_t>(wav, wav + length), loop, ""});
  // The caller keeps ownership and must leave these bytes unchanged until StopSound or until
  // another sound replaces this one.
  s.playingImage = wav;
  // The toast shown last has the index one below the count: after 3 toasts it is 2. With none
  // there is no index to form.
  s.playingAfterToast = toasts == 0 ? std::nullopt : std::optional<size_t>(toasts - 1);
  return true;
}

void StopSound() {
  std::optional<size_t> toast;
  {
    std::lock_guard guard(state().lock);
    if (state().playingImage == nullptr) return;
    simulated::ReadPlayingImage();
    toast = state().playingAfterToast;
  }
  std::optional<simulated::ShownToast> shown = toast ? simulated::ShownToastAt(*toast) : std::nullopt;
  // Notes how the toast stood when the sound stopped: no toast before the sound, a toast still
  // without an ending, or the ending it had.
  std::string stoppedBy = !shown ? "no toast" : shown->ending.empty() ? "shown" : shown->ending;
  std::lock_guard guard(state().lock);
  state().sounds.back().stoppedBy = std::move(stoppedBy);
  state().playingImage = nullptr;
}

// Only notes the URI for OpenedUris; nothing is opened.
HRESULT OpenUri(const char16_t* uri) {
  if (auto failure = TakeFailure(step::kShellExecute)) return FoldWin32Error(*failure);
  std::lock_guard guard(state().lock);
  state().openedUris.emplace_back(uri);
  return S_OK;
}

// Ends the whole process and cannot be caught, so callers may count on no code running after it.
[[noreturn]] void RaiseNoncontinuableException(HRESULT code) {
  std::fprintf(stderr, "non-continuable exception 0x%08X\n", static_cast<unsigned>(code));
  std::abort();
}

}  // namespace bramlith::platform
