/*
 * Carries out each platform operation by handing it to the real Windows function. The operations
 * often share a Windows function's name, so calls out are written with a leading `::`; without it
 * the name would resolve to the operation in this namespace. Most calls go straight to a linked
 * function, while those into shell32, user32 and winmm go through a pointer that FunctionOf looks
 * up on first use and a static keeps. Registry, token and session operations return Win32 codes;
 * the others that can fail mostly return an HRESULT, folding a Win32 code into one where needed.
 */
#include "platform/windows_operations.h"

#include <roapi.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/event_loop.h"
#include "platform/fresh_start.h"

// Exported by kernel32 and combase, but not declared by the cross toolchain.
extern "C" LONG WINAPI GetPackageFamilyName(HANDLE process, UINT32* length, PWSTR familyName);
extern "C" BOOL WINAPI RoOriginateError(HRESULT error, HSTRING message);

namespace bramlith::platform {
namespace {

// On Windows char16_t and wchar_t are both 16 bits wide but distinct types, so the pointer is only
// recast: nothing is copied, and null stays null, which is how a null value name reaches the
// registry calls.
const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
wchar_t* Wide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }

}  // namespace

void SetFreshStartHandler(FreshStartHandler /*handler*/) {}

bool StoredCallbacksHoldTheLoop() { return true; }
void ItemQueued() {}
void ItemRun() {}

int32_t GetPackageFamilyName(uint32_t* length, char16_t* familyName) {
  return ::GetPackageFamilyName(::GetCurrentProcess(), length, Wide(familyName));
}

int32_t SetUserRegistryValue(const char16_t* subKey, const char16_t* valueName, DWORD type, const void* data,
                             DWORD size) {
  return ::RegSetKeyValueW(HKEY_CURRENT_USER, Wide(subKey), Wide(valueName), type, data, size);
}

// Asks for the size first, then reads into a buffer of that size, starting over with a fresh size
// if the value grew in between. Once the first query has succeeded `*text` is overwritten, so its
// old content is gone even when the second read fails.
int32_t ReadUserRegistryText(const char16_t* subKey, const char16_t* valueName, std::u16string* text) {
  constexpr DWORD kFlags = RRF_RT_REG_SZ;
  for (;;) {
    DWORD size = 0;
    LSTATUS status =
        ::RegGetValueW(HKEY_CURRENT_USER, Wide(subKey), Wide(valueName), kFlags, nullptr, nullptr, &size);
    if (status != ERROR_SUCCESS) return status;
    // The size is in bytes and counts the NUL. For "abc" it is 8, so the buffer gets 8 / 2 + 1 = 5
    // units and the second read is offered 10 bytes; cutting at the first NUL then leaves 3 units.
    // If no NUL were found, find gives npos and min keeps the whole buffer.
    text->assign(size / sizeof(char16_t) + 1, u'\0');
    DWORD filled = static_cast<DWORD>(text->size() * sizeof(char16_t));
    status = ::RegGetValueW(HKEY_CURRENT_USER, Wide(subKey), Wide(valueName), kFlags, nullptr, text->data(),
                            &filled);
    if (status == ERROR_MORE_DATA) continue;  // it grew between the two reads
    if (status != ERROR_SUCCESS) return status;
    // RegGetValueW ends the text with a NUL; the buffer has room for one more.
    text->resize(std::min(text->find(u'\0'), text->size()));
    return ERROR_SUCCESS;
  }
}

int32_t DeleteUserRegistryValue(const char16_t* subKey, const char16_t* valueName) {
  return ::RegDeleteKeyValueW(HKEY_CURRENT_USER, Wide(subKey), Wide(valueName));
}

int32_t DeleteEmptyUserRegistryKey(const char16_t* subKey, bool* deleted) {
  *deleted = false;
  HKEY key = nullptr;
  LSTATUS status = ::RegOpenKeyExW(HKEY_CURRENT_USER, Wide(subKey), 0, KEY_QUERY_VALUE, &key);
  if (status != ERROR_SUCCESS) return status;
  DWORD subkeys = 0;
  DWORD values = 0;
  status = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                              nullptr, nullptr, nullptr);
  ::RegCloseKey(key);
  // A key that still holds something is not an error: the status returned is ERROR_SUCCESS with
  // `*deleted` false, so a caller has to look at both.
  if (status != ERROR_SUCCESS || subkeys != 0 || values != 0) return status;
  // The counts above are what protect values: RegDeleteKeyW refuses a key with subkeys, but
  // deletes one with values together with them.
  status = ::RegDeleteKeyW(HKEY_CURRENT_USER, Wide(subKey));
  *deleted = status == ERROR_SUCCESS;
  return status;
}

int32_t ListUserRegistrySubkeys(const char16_t* subKey, std::vector<std::u16string>* names) {
  HKEY key = nullptr;
  LSTATUS status = ::RegOpenKeyExW(HKEY_CURRENT_USER, Wide(subKey), 0, KEY_ENUMERATE_SUB_KEYS, &key);
  if (status != ERROR_SUCCESS) return status;
  constexpr DWORD kLongestKeyName = 255;
  wchar_t name[kLongestKeyName + 1];
  for (DWORD index = 0;; ++index) {
    // RegEnumKeyExW takes the capacity here, NUL included, and puts back the name's length without
    // it. It has to be reset each round: left at 2 after a name "ab", it would make the next
    // longer name fail with ERROR_MORE_DATA.
    DWORD length = kLongestKeyName + 1;
    status = ::RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) break;
    names->emplace_back(reinterpret_cast<const char16_t*>(name), length);
  }
  ::RegCloseKey(key);
  // Running out of subkeys is the normal way out of the loop, so it counts as success. On another
  // error the names already appended stay in `*names`, which is not cleared at the start either.
  return status == ERROR_NO_MORE_ITEMS ? ERROR_SUCCESS : status;
}

uint32_t GetExecutablePath(char16_t* buffer, uint32_t capacity) {
  return ::GetModuleFileNameW(nullptr, Wide(buffer), capacity);
}

// Has to be asked right after the call that failed, since later Windows calls on the thread may
// replace the value.
uint32_t GetLastError() { return ::GetLastError(); }

HRESULT StringFromCLSID(REFCLSID clsid, std::u16string* text) {
  // Starts as null so that the CoTaskMemFree below, which ignores null, can run on success and
  // failure alike.
  LPOLESTR buffer = nullptr;
  HRESULT hr = ::StringFromCLSID(clsid, &buffer);
  if (SUCCEEDED(hr)) text->assign(reinterpret_cast<const char16_t*>(buffer));
  ::CoTaskMemFree(buffer);
  return hr;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              DWORD* cookie) {
  return ::CoRegisterClassObject(clsid, classObject, context, flags, cookie);
}

HRESULT CoResumeClassObjects() { return ::CoResumeClassObjects(); }
HRESULT CoRevokeClassObject(DWORD cookie) { return ::CoRevokeClassObject(cookie); }
ULONG CoAddRefServerProcess() { return ::CoAddRefServerProcess(); }
ULONG CoReleaseServerProcess() { return ::CoReleaseServerProcess(); }
HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler) {
  return ::CoCreateFreeThreadedMarshaler(outer, marshaler);
}

HRESULT CoGetApartmentType(int32_t* apartmentType) {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  HRESULT hr = ::CoGetApartmentType(&type, &qualifier);
  // Written on success only; the qualifier is fetched because the function demands a place for it,
  // and is then dropped.
  if (SUCCEEDED(hr)) *apartmentType = static_cast<int32_t>(type);
  return hr;
}

void RoOriginateError(HRESULT error) { ::RoOriginateError(error, nullptr); }

// The string made here refers to the caller's text instead of copying it: text and header must
// both outlive it, and the text needs a NUL at `length`.
HRESULT WindowsCreateStringReference(const char16_t* text, UINT32 length, HSTRING_HEADER* header,
                                     HSTRING* string) {
  return ::WindowsCreateStringReference(Wide(text), length, header, string);
}

// The view points into the string's own buffer, so copy the text before the string is released. A
// null HSTRING is the empty string and gives a length of 0.
std::u16string_view WindowsStringText(HSTRING string) {
  UINT32 length = 0;
  const wchar_t* text = ::WindowsGetStringRawBuffer(string, &length);
  return {reinterpret_cast<const char16_t*>(text), length};
}

void WindowsDeleteString(HSTRING string) { ::WindowsDeleteString(string); }

HRESULT RoActivateInstance(HSTRING className, IInspectable** instance) {
  return ::RoActivateInstance(className, instance);
}

HRESULT RoGetActivationFactory(HSTRING className, REFIID iid, void** factory) {
  return ::RoGetActivationFactory(className, iid, factory);
}

// The two facts are queried in turn, and the second only if the first succeeded. A failure of the
// second leaves `elevated` already set, so the facts count together only with ERROR_SUCCESS.
int32_t ReadProcessToken(ProcessToken* facts) {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
    return static_cast<int32_t>(::GetLastError());
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  int32_t status = ERROR_SUCCESS;
  if (::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size)) {
    facts->elevated = elevation.TokenIsElevated != 0;
    // TOKEN_USER and the SID it points into, in one buffer.
    alignas(TOKEN_USER) BYTE user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    if (::GetTokenInformation(token, TokenUser, user, sizeof user, &size)) {
      facts->localSystem =
          ::IsWellKnownSid(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, WinLocalSystemSid) != FALSE;
    } else {
      // Kept before the handle is closed, because CloseHandle may change the thread's last error.
      status = static_cast<int32_t>(::GetLastError());
    }
  } else {
    status = static_cast<int32_t>(::GetLastError());
  }
  ::CloseHandle(token);
  return status;
}

int32_t GetSessionId(DWORD* sessionId) {
  DWORD session = 0;
  if (!::ProcessIdToSessionId(::GetCurrentProcessId(), &session))
    return static_cast<int32_t>(::GetLastError());
  *sessionId = session;
  return ERROR_SUCCESS;
}

// The shell, user32 and winmm are loaded when first asked, from System32 alone:
// loading them at the add-on's load would cost every application that never
// asks.
HMODULE Shell() {
  // The static is initialized once, even with several threads calling, and a failed load is
  // remembered as null and not tried again. The module is never freed, which keeps the function
  // pointers taken from it valid.
  static const HMODULE shell = ::LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return shell;
}

HMODULE User() {
  static const HMODULE user = ::LoadLibraryExW(L"user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return user;
}

HMODULE Multimedia() {
  static const HMODULE winmm = ::LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return winmm;
}

// A function of a module loaded that way; null when either is not there.
template <typename Function>
Function FunctionOf(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  // Through a plain function type, the documented way from FARPROC.
  auto found = reinterpret_cast<void (*)()>(::GetProcAddress(module, name));
  return reinterpret_cast<Function>(found);
}

HRESULT QueryUserNotificationState(int32_t* state) {
  using Query = HRESULT(WINAPI*)(QUERY_USER_NOTIFICATION_STATE*);
  static const Query query = FunctionOf<Query>(Shell(), "SHQueryUserNotificationState");
  if (query == nullptr) return FoldWin32Error(ERROR_PROC_NOT_FOUND);
  QUERY_USER_NOTIFICATION_STATE answer{};
  HRESULT hr = query(&answer);
  if (SUCCEEDED(hr)) *state = static_cast<int32_t>(answer);
  return hr;
}

HRESULT ReadFileStart(const std::u16string& path, size_t size, std::vector<uint8_t>* bytes) {
  bytes->clear();
  // Sharing read, write and delete lets other programs go on changing, renaming or deleting the
  // file meanwhile; OPEN_EXISTING never creates one.
  HANDLE file = ::CreateFileW(reinterpret_cast<LPCWSTR>(path.c_str()), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FoldWin32Error(static_cast<int32_t>(::GetLastError()));
  // Sized for the full request, then cut to what arrived: asking for 16 bytes of a 5-byte file
  // gives 16, then 5. After a failed read the vector keeps its full size, so check the result
  // before the bytes.
  bytes->resize(size);
  DWORD read = 0;
  const BOOL done = ::ReadFile(file, bytes->data(), static_cast<DWORD>(size), &read, nullptr);
  // Taken before CloseHandle, which could replace it; it means something only when `done` is
  // false.
  const DWORD error = ::GetLastError();
  ::CloseHandle(file);
  if (!done) return FoldWin32Error(static_cast<int32_t>(error));
  bytes->resize(read);
  return S_OK;
}

HRESULT BringWindowToFront(uint64_t window, bool* foreground) {
  using IsWindowFunction = BOOL(WINAPI*)(HWND);
  using ShowFunction = BOOL(WINAPI*)(HWND, int);
  using GetFunction = HWND(WINAPI*)();
  static const IsWindowFunction isWindow = FunctionOf<IsWindowFunction>(User(), "IsWindow");
  static const IsWindowFunction isIconic = FunctionOf<IsWindowFunction>(User(), "IsIconic");
  static const ShowFunction showAsync = FunctionOf<ShowFunction>(User(), "ShowWindowAsync");
  // Shares IsWindow's pointer type because the signature is the same: an HWND in, a BOOL out.
  static const IsWindowFunction setForeground = FunctionOf<IsWindowFunction>(User(), "SetForegroundWindow");
  static const GetFunction getForeground = FunctionOf<GetFunction>(User(), "GetForegroundWindow");
  *foreground = false;
  // All five are needed before the window is touched, so a missing one cannot leave it restored
  // but not brought forward.
  if (!isWindow || !isIconic || !showAsync || !setForeground || !getForeground) {
    return FoldWin32Error(ERROR_PROC_NOT_FOUND);
  }
  const auto handle = reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
  if (!isWindow(handle)) return E_HANDLE;
  constexpr int kRestore = 9;  // SW_RESTORE
  // Posts the request without waiting for the window's thread, so a window that has stopped
  // responding does not block this call.
  if (isIconic(handle)) showAsync(handle, kRestore);
  // The result is ignored, as the comparison below decides the answer. A refusal by Windows
  // therefore still returns S_OK, with `*foreground` false.
  setForeground(handle);
  *foreground = getForeground() == handle;
  return S_OK;
}

HRESULT AllowForeground(uint32_t processId, bool* allowed) {
  using AllowFunction = BOOL(WINAPI*)(DWORD);
  static const AllowFunction allow = FunctionOf<AllowFunction>(User(), "AllowSetForegroundWindow");
  *allowed = false;
  if (!allow) return FoldWin32Error(ERROR_PROC_NOT_FOUND);
  *allowed = allow(processId) != 0;
  return S_OK;
}

void ClickCallbacksRunning(bool) {}  // Windows grants the right itself

using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);

PlaySoundFunction PlaySoundOfWinmm() {
  static const PlaySoundFunction play = FunctionOf<PlaySoundFunction>(Multimedia(), "PlaySoundW");
  return play;
}

bool PlaySoundFromMemory(const uint8_t* wav, bool loop) {
  // mmsystem.h's values; SND_SYSTEM (Windows Vista on) is missing from
  // mingw-w64's, and is Windows.Win32.Media.Audio.SND_FLAGS' in Microsoft's
  // Win32 metadata. It puts the sound in the session of the system's
  // notification sounds, whose volume the user sets beside Windows' own.
  constexpr DWORD kAsync = 0x0001;
  constexpr DWORD kNoDefault = 0x0002;  // a bad image plays nothing, not the default sound
  constexpr DWORD kMemory = 0x0004;
  constexpr DWORD kLoop = 0x0008;
  constexpr DWORD kSystem = 0x00200000;
  const PlaySoundFunction play = PlaySoundOfWinmm();
  if (play == nullptr) return false;
  // Without looping this comes to 0x00200007, with it to 0x0020000F.
  const DWORD flags = kMemory | kAsync | kNoDefault | kSystem | (loop ? kLoop : 0);
  // With the memory flag, the parameter that otherwise names a sound is the address of the image,
  // hence the cast.
  return play(reinterpret_cast<LPCWSTR>(wav), nullptr, flags) != 0;
}

void StopSound() {
  // Looks the function up as playing does, so stopping before any sound was played still loads
  // winmm.
  if (const PlaySoundFunction play = PlaySoundOfWinmm()) play(nullptr, nullptr, 0);
}

HRESULT OpenUri(const char16_t* uri) {
  using Execute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
  static const Execute execute = FunctionOf<Execute>(Shell(), "ShellExecuteW");
  if (execute == nullptr) return FoldWin32Error(ERROR_PROC_NOT_FOUND);
  // Above 32 it opened; at or below, the value is its error (the small Win32
  // codes, ERROR_FILE_NOT_FOUND and the like, or SE_ERR_NOASSOC, 31).
  const auto result = reinterpret_cast<INT_PTR>(
      execute(nullptr, L"open", reinterpret_cast<LPCWSTR>(uri), nullptr, nullptr, SW_SHOWNORMAL));
  if (result > 32) return S_OK;
  // Zero is ShellExecuteW's value for lack of memory or resources, but as a Win32 code it is
  // ERROR_SUCCESS, so it gets its own HRESULT. A result of 2 is folded as ERROR_FILE_NOT_FOUND,
  // and 42 has already returned S_OK.
  return result == 0 ? E_OUTOFMEMORY : FoldWin32Error(static_cast<int32_t>(result));
}

void RaiseNoncontinuableException(HRESULT code) {
  ::RaiseException(static_cast<DWORD>(code), EXCEPTION_NONCONTINUABLE, 0, nullptr);
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(code));  // not reached
  // Keeps the promise of [[noreturn]] for the compiler, which cannot tell that the calls above do
  // not come back.
  for (;;) {
  }
}

}  // namespace bramlith::platform
