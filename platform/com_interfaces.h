/*
 * Lets the add-on call Windows' toast, XML and activation objects through plain C++ vtables, with
 * a compile-time table from each interface type to its IID. A caller asks an object for IidOf<X>
 * and then uses the pointer as an X, so the IID, the struct and the table's line have to agree; a
 * new interface needs all three. Later features of a Windows class sit in separate numbered
 * interfaces, reached by QueryInterface on the same object and not by C++ inheritance. Methods
 * return an HRESULT and hand their results back through pointers.
 */
#pragma once
// COM and Windows Runtime interfaces that the cross toolchain's headers lack,
// declared from their documented identifiers and method order. Each one holds
// only the slots up to the last method the add-on calls; a slot in the wrong
// place calls the wrong method, so the order here is the documented one.
#include "platform/sdk.h"

namespace bramlith {

// The names matter as well as the values: the identity macro below builds each one from kIid and
// the interface's name. In the braces the first three groups are numbers and the last eight bytes
// stand in text order, so 997e2675-059e-4e60-8b06-1760917c8b80 is written as in
// kIidIToastNotification.
inline constexpr IID kIidIUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID kIidIClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID kIidIInspectable = {0xAF86E2E0, 0xB12D, 0x4C6A, {0x9C, 0x5A, 0xD7, 0xAA, 0x65, 0x10, 0x1E, 0x90}};
inline constexpr IID kIidIMarshal = {0x00000003, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// What a free-threaded marshaller answers as its unmarshal class.
inline constexpr CLSID kClsidInProcFreeMarshaler = {0x0000033A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// An object that answers a query for this marker declares that it may be called directly from any
// apartment, without a proxy.
inline constexpr IID kIidIAgileObject = {0x94EA2B94, 0xE9CC, 0x49E0, {0xC0, 0xFF, 0xEE, 0x64, 0xCA, 0x8F, 0x5B, 0x90}};
inline constexpr IID kIidIActivationFactory = {0x00000035, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID kIidINotificationActivationCallback = {0x53E31837, 0x6600, 0x4A81, {0x93, 0x95, 0x75, 0xCF, 0xFE, 0x74, 0x6F, 0x94}};
inline constexpr IID kIidIXmlDocument = {0xF7F3A506, 0x1E87, 0x42D6, {0xBC, 0xFB, 0xB8, 0xC8, 0x09, 0xFA, 0x54, 0x94}};
inline constexpr IID kIidIXmlDocumentIO = {0x6CD0E74E, 0xEE65, 0x4489, {0x9E, 0xBF, 0xCA, 0x43, 0xE8, 0x7B, 0xA6, 0x37}};
inline constexpr IID kIidIToastNotificationManagerStatics = {0x50AC103F, 0xD235, 0x4598, {0xBB, 0xEF, 0x98, 0xFE, 0x4D, 0x1A, 0x3A, 0xD4}};
inline constexpr IID kIidIToastNotificationManagerStatics2 = {0x7AB93C52, 0x0E48, 0x4750, {0xBA, 0x9D, 0x1A, 0x41, 0x13, 0x98, 0x18, 0x47}};
inline constexpr IID kIidIToastNotificationManagerStatics5 = {0xD6F5F569, 0xD40D, 0x407C, {0x89, 0x89, 0x88, 0xCA, 0xB4, 0x2C, 0xFD, 0x14}};
inline constexpr IID kIidIToastNotificationManagerForUser3 = {0x3EFCB176, 0x6CC1, 0x56DC, {0x97, 0x3B, 0x25, 0x1F, 0x7A, 0xAC, 0xB1, 0xC5}};
inline constexpr IID kIidIToastNotificationFactory = {0x04124B20, 0x82C6, 0x4229, {0xB1, 0x09, 0xFD, 0x9E, 0xD4, 0x66, 0x2B, 0x53}};
inline constexpr IID kIidIToastNotifier = {0x75927B93, 0x03F3, 0x41EC, {0x91, 0xD3, 0x6E, 0x5B, 0xAC, 0x1B, 0x38, 0xE7}};
inline constexpr IID kIidIToastNotification = {0x997E2675, 0x059E, 0x4E60, {0x8B, 0x06, 0x17, 0x60, 0x91, 0x7C, 0x8B, 0x80}};
inline constexpr IID kIidIToastNotificationHistory = {0x5CADDC63, 0x01D3, 0x4C97, {0x98, 0x6F, 0x05, 0x33, 0x48, 0x3F, 0xEE, 0x14}};
inline constexpr IID kIidIToastNotification2 = {0x9DFB9FD1, 0x143A, 0x490E, {0x90, 0xBF, 0xB9, 0xFB, 0xA7, 0x13, 0x2D, 0xE7}};
inline constexpr IID kIidIToastNotification4 = {0x15154935, 0x28EA, 0x4727, {0x88, 0xE9, 0xC5, 0x86, 0x80, 0xE2, 0xD1, 0x18}};
inline constexpr IID kIidIToastNotifier2 = {0x354389C6, 0x7C01, 0x4BD5, {0x9C, 0x20, 0x60, 0x43, 0x40, 0xCD, 0x2B, 0x74}};
inline constexpr IID kIidIToastDismissedEventArgs = {0x3F89D935, 0xD9CB, 0x4538, {0xA0, 0xF0, 0xFF, 0xE7, 0x65, 0x99, 0x38, 0xF8}};
inline constexpr IID kIidIToastFailedEventArgs = {0x35176862, 0xCFD4, 0x44F8, {0xAD, 0x64, 0xF5, 0x00, 0xFD, 0x89, 0x6C, 0x3B}};
inline constexpr IID kIidINotificationData = {0x9FFD2312, 0x9D6A, 0x4AAF, {0xB6, 0xAC, 0xFF, 0x17, 0xF0, 0xC1, 0xF2, 0x80}};
inline constexpr IID kIidIXmlNodeSerializer = {0x5CC5B382, 0xE6DD, 0x4991, {0xAB, 0xEF, 0x06, 0xD8, 0xD2, 0xE7, 0xBD, 0x0C}};
inline constexpr IID kIidIToastNotificationHistory2 = {0x3BC3D253, 0x2F31, 0x4092, {0x91, 0x29, 0x8A, 0xD5, 0xAB, 0xF0, 0x67, 0xDA}};
inline constexpr IID kIidIScheduledToastNotification = {0x79F577F8, 0x0DE7, 0x48CD, {0x97, 0x40, 0x9B, 0x37, 0x04, 0x90, 0xC8, 0x38}};
inline constexpr IID kIidIScheduledToastNotification2 = {0xA66EA09C, 0x31B4, 0x43B0, {0xB5, 0xDD, 0x7A, 0x40, 0xE8, 0x53, 0x63, 0xB1}};
inline constexpr IID kIidIScheduledToastNotificationFactory = {0xE7BED191, 0x0BB9, 0x4189, {0x83, 0x94, 0x31, 0x76, 0x1B, 0x47, 0x6F, 0xD7}};

// Instances of parameterised interfaces: each IID is derived from the
// instance's signature (a version-5 UUID of it in the Windows Runtime's
// namespace {11F47AD5-7B73-42C0-ABAE-878B1E16ADEE}); the signatures are kept
// beside them so that a test can derive each one again.
// IMap<String, String>
inline constexpr IID kIidIMapStringString = {0xF6D1F700, 0x49C2, 0x52AE, {0x81, 0x54, 0x82, 0x6F, 0x99, 0x08, 0x77, 0x3C}};
// The generic interface's own GUID comes first, then the signature of each type argument. Being
// version-5 UUIDs, the derived IIDs have a third group that starts with 5, here 0x52AE, which is a
// quick check on a newly added one.
inline constexpr const char* kSignatureIMapStringString =
    "pinterface({3c2925fe-8519-45c1-aa79-197b6718c1c1};string;string)";
// IReference<DateTime>
inline constexpr IID kIidIReferenceDateTime = {0x5541D8A7, 0x497C, 0x5AA4, {0x86, 0xFC, 0x77, 0x13, 0xAD, 0xBF, 0x2A, 0x2C}};
// A struct's signature spells out its fields, so the single i8 here has to agree with the one
// int64_t of DateTime below.
inline constexpr const char* kSignatureIReferenceDateTime =
    "pinterface({61c17706-2d65-11e0-9ae8-d48564015472};struct(Windows.Foundation.DateTime;i8))";
// IVectorView<ToastNotification>
inline constexpr IID kIidIToastNotificationView = {0xA819F3DE, 0x60AA, 0x5159, {0x84, 0x07, 0xF0, 0xA7, 0xFB, 0x1F, 0x68, 0x32}};
// The element is the runtime class, written as rc with the class name and its default interface's
// IID, the same value as kIidIToastNotification. The C++ alias below names that default interface
// instead, because it is what the view's methods hand out.
inline constexpr const char* kSignatureIToastNotificationView =
    "pinterface({bbe1fa4c-b0e3-4583-baef-1f1b2e483e56};"
    "rc(Windows.UI.Notifications.ToastNotification;{997e2675-059e-4e60-8b06-1760917c8b80}))";
// IVectorView<ScheduledToastNotification>
inline constexpr IID kIidIScheduledToastNotificationView = {0xBA0AFF1F, 0x6A8A, 0x5A7E, {0xA9, 0xF7, 0x50, 0x5B, 0x62, 0x66, 0xA4, 0x36}};
// The same generic GUID as the view above; only the element differs, yet the IID shares nothing
// with the other. A view of one kind cannot be asked for with the IID of the other.
inline constexpr const char* kSignatureIScheduledToastNotificationView =
    "pinterface({bbe1fa4c-b0e3-4583-baef-1f1b2e483e56};"
    "rc(Windows.UI.Notifications.ScheduledToastNotification;{79f577f8-0de7-48cd-9740-9b370490c838}))";
// TypedEventHandler<ToastNotification, ToastDismissedEventArgs>
inline constexpr IID kIidIToastDismissedHandler = {0x61C2402F, 0x0ED0, 0x5A18, {0xAB, 0x69, 0x59, 0xF4, 0xAA, 0x99, 0xA3, 0x68}};
// The arguments stand in the order of Invoke's parameters, sender first and event arguments
// second. Swapping them would derive a different IID.
inline constexpr const char* kSignatureIToastDismissedHandler =
    "pinterface({9de1c534-6ae1-11e0-84e1-18a905bcc53f};"
    "rc(Windows.UI.Notifications.ToastNotification;{997e2675-059e-4e60-8b06-1760917c8b80});"
    "rc(Windows.UI.Notifications.ToastDismissedEventArgs;{3f89d935-d9cb-4538-a0f0-ffe7659938f8}))";
// TypedEventHandler<ToastNotification, ToastFailedEventArgs>
inline constexpr IID kIidIToastFailedHandler = {0x95E3E803, 0xC969, 0x5E3A, {0x97, 0x53, 0xEA, 0x2A, 0xD2, 0x2A, 0x9A, 0x33}};
inline constexpr const char* kSignatureIToastFailedHandler =
    "pinterface({9de1c534-6ae1-11e0-84e1-18a905bcc53f};"
    "rc(Windows.UI.Notifications.ToastNotification;{997e2675-059e-4e60-8b06-1760917c8b80});"
    "rc(Windows.UI.Notifications.ToastFailedEventArgs;{35176862-cfd4-44f8-ad64-f500fd896c3b}))";
// TypedEventHandler<ToastNotification, Object>
inline constexpr IID kIidIToastActivatedHandler = {0xAB54DE2D, 0x97D9, 0x5528, {0xB6, 0xAD, 0x10, 0x5A, 0xFE, 0x15, 0x65, 0x30}};
// Object has no class name or GUID of its own in a signature; it is written as
// cinterface(IInspectable), which matches the second parameter of the handler's Invoke.
inline constexpr const char* kSignatureIToastActivatedHandler =
    "pinterface({9de1c534-6ae1-11e0-84e1-18a905bcc53f};"
    "rc(Windows.UI.Notifications.ToastNotification;{997e2675-059e-4e60-8b06-1760917c8b80});"
    "cinterface(IInspectable))";

// objidl.h: a marker, with no methods of its own.
#ifndef _WIN32
struct IAgileObject : IUnknown {};
#endif

// notificationactivationcallback.h
struct NOTIFICATION_USER_INPUT_DATA {
  // Both strings are borrowed from whoever calls Activate. Click::Input, for one, points them into
  // the click itself, so text needed after Activate returns must be copied. Either pointer may be
  // null.
  const char16_t* Key;
  const char16_t* Value;
};

// Classic COM, so it derives from IUnknown and Activate is the fourth slot, straight after
// Release. Deriving it from IInspectable would move it three slots down.
struct INotificationActivationCallback : IUnknown {
  // With no user input, data may be null and count 0, as ClickThrough sends it, so the count
  // decides whether data may be read. The launch arguments may be a null pointer too.
  virtual HRESULT STDMETHODCALLTYPE Activate(const char16_t* appUserModelId,
                                             const char16_t* invokedArgs,
                                             const NOTIFICATION_USER_INPUT_DATA* data,
                                             ULONG count) = 0;
};

// Windows.Data.Xml.Dom
struct IXmlDocument : IInspectable {};  // only reached through QueryInterface

// The XML of a node (a whole document) as text.
struct IXmlNodeSerializer : IInspectable {
  // The string handed back belongs to the caller, who releases it with WindowsDeleteString.
  virtual HRESULT STDMETHODCALLTYPE GetXml(HSTRING* xml) = 0;
};

// The way in for toast XML: the text is loaded through this interface, then the same object is
// queried for IXmlDocument, which is the type that the toast factories accept.
struct IXmlDocumentIO : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE LoadXml(HSTRING xml) = 0;
};

// Windows.Foundation
struct EventToken {  // EventRegistrationToken
  // Means nothing by itself: it is the value an add_ method hands out, and goes back to the
  // matching remove_ method of the same object to end that subscription.
  int64_t value;
};

// Unix time needs both a shift and a scale: 1970 begins 11,644,473,600 seconds after 1601, so a
// time of ms milliseconds becomes ms * 10,000 + 116,444,736,000,000,000.
struct DateTime {
  int64_t UniversalTime;  // 100-nanosecond intervals since 1601-01-01 UTC
};

// A DateTime that may be absent: no expiration is a null pointer to this interface, not a special
// date inside it.
struct IReferenceDateTime : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Value(DateTime* value) = 0;
};

// The string map behind a toast's data. Its booleans are one byte wide, as in the Windows Runtime
// ABI, hence uint8_t and not the four-byte BOOL.
struct IMapStringString : IInspectable {
  // A missing key is a failed HRESULT (E_BOUNDS), not an empty string; HasKey tells the two apart
  // without a failure.
  virtual HRESULT STDMETHODCALLTYPE Lookup(HSTRING key, HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE HasKey(HSTRING key, uint8_t* found) = 0;
  // The view's type is left as IInspectable, but the slot itself has to stay, or Insert would move
  // up and a call to it would reach GetView.
  virtual HRESULT STDMETHODCALLTYPE GetView(IInspectable** view) = 0;
  // Writes over the value of a key that is already there, and sets replaced to nonzero in that
  // case.
  virtual HRESULT STDMETHODCALLTYPE Insert(HSTRING key, HSTRING value, uint8_t* replaced) = 0;
};

// Windows.UI.Notifications
enum class NotificationSetting : int32_t {
  // Zero is also what a value-initialized setting holds, as in Reading, whose hr starts as E_FAIL.
  // The HRESULT must be checked first, or a failed read passes for enabled.
  kEnabled = 0,
  kDisabledForApplication = 1,
  kDisabledForUser = 2,
  kDisabledByGroupPolicy = 3,
  kDisabledByManifest = 4,
};

// The outcome of an update whose call went through. It comes beside the HRESULT, so a successful
// call may still carry kNotificationNotFound, for instance when the toast has already gone.
enum class NotificationUpdateResult : int32_t {
  kSucceeded = 0,
  kFailed = 1,
  kNotificationNotFound = 2,
};

// How Windows delivers a toast while the device is in connected standby.
enum class ToastNotificationPriority : int32_t { kDefault = 0, kHigh = 1 };

// As zero is kUserCanceled, a reason that could not be read looks like the user's own dismissal
// unless get_Reason's HRESULT is checked.
enum class ToastDismissalReason : int32_t {
  kUserCanceled = 0,
  kApplicationHidden = 1,
  kTimedOut = 2,
};

struct IToastDismissedEventArgs : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Reason(ToastDismissalReason* reason) = 0;
};

struct IToastFailedEventArgs : IInspectable {
  // Two HRESULTs meet here: the returned one says whether the code could be read, and errorCode
  // says why the toast failed.
  virtual HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* errorCode) = 0;
};

// Declared ahead because the handlers take a toast as sender, while the toast's add_ methods take
// the handlers.
struct IToastNotification;

// Delegates derive from IUnknown alone.
struct IToastDismissedHandler : IUnknown {
  // The fourth slot, after IUnknown's three. Sender and args are lent for the length of the call;
  // a handler that keeps either must AddRef it.
  virtual HRESULT STDMETHODCALLTYPE Invoke(IToastNotification* sender, IToastDismissedEventArgs* args) = 0;
};

// Same shape as the dismissed handler but a different IID. An object that serves both events has
// to answer each IID with the matching base's pointer.
struct IToastFailedHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(IToastNotification* sender, IToastFailedEventArgs* args) = 0;
};

// Its arguments are a ToastActivatedEventArgs, which the add-on does not read.
struct IToastActivatedHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(IToastNotification* sender, IInspectable* args) = 0;
};

// The toast's default interface, and so the one that the factory returns and Show takes. Its tag,
// group, data and priority are reached by querying it for the numbered interfaces below.
struct IToastNotification : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Content(IXmlDocument** content) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ExpirationTime(IReferenceDateTime* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExpirationTime(IReferenceDateTime** value) = 0;
  // The toast holds a reference to the handler until remove_Dismissed is called with the token. A
  // handler that in turn holds the toast makes a cycle, which only the removal or letting go of
  // the toast breaks.
  virtual HRESULT STDMETHODCALLTYPE add_Dismissed(IToastDismissedHandler* handler, EventToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_Dismissed(EventToken token) = 0;
  virtual HRESULT STDMETHODCALLTYPE add_Activated(IToastActivatedHandler* handler, EventToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_Activated(EventToken token) = 0;
  virtual HRESULT STDMETHODCALLTYPE add_Failed(IToastFailedHandler* handler, EventToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_Failed(EventToken token) = 0;
};

// Tag and group together name a toast to Windows: a later toast with the same pair replaces the
// earlier one, and updates and removals from history find it by them. They have to be set before
// Show.
struct IToastNotification2 : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE put_Tag(HSTRING value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tag(HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Group(HSTRING value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Group(HSTRING* value) = 0;
  // Nonzero sends the toast straight to the notification center without a popup.
  virtual HRESULT STDMETHODCALLTYPE put_SuppressPopup(uint8_t value) = 0;
};

// There is no setter for the values: get_Values hands out the object's own map, and they are put
// in through its Insert.
struct INotificationData : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Values(IMapStringString** values) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SequenceNumber(UINT32* value) = 0;
  // Orders updates that may arrive late: once number 5 has been applied, an update numbered 4 is
  // dropped. Zero opts out, and such an update is applied whatever came before.
  virtual HRESULT STDMETHODCALLTYPE put_SequenceNumber(UINT32 value) = 0;
};

// The getters come before the setters here, the reverse of IToastNotification2. Both follow
// Windows' own order, so making them uniform would swap slots whose signatures differ.
struct IToastNotification4 : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Data(INotificationData** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Data(INotificationData* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Priority(ToastNotificationPriority* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Priority(ToastNotificationPriority value) = 0;
};

// Content and delivery time have getters only: both are fixed when the factory makes the toast, so
// a change of time means making and scheduling another one.
struct IScheduledToastNotification : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Content(IXmlDocument** content) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DeliveryTime(DateTime* value) = 0;
  // Typed loosely because only its place counts here: without it and the next slot, put_Id would
  // be called at the wrong offset.
  virtual HRESULT STDMETHODCALLTYPE get_SnoozeInterval(IInspectable** value) = 0;  // IReference<TimeSpan>
  virtual HRESULT STDMETHODCALLTYPE get_MaximumSnoozeCount(UINT32* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Id(HSTRING value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Id(HSTRING* value) = 0;
};

// Slot for slot the same as IToastNotification2, but with its own IID; a scheduled toast has to be
// asked for this one.
struct IScheduledToastNotification2 : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE put_Tag(HSTRING value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tag(HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Group(HSTRING value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Group(HSTRING* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SuppressPopup(uint8_t value) = 0;
};

struct IScheduledToastNotificationFactory : IInspectable {
  // The time goes by value, not by pointer. Making the toast does not schedule it; that takes
  // AddToSchedule on a notifier.
  virtual HRESULT STDMETHODCALLTYPE CreateScheduledToastNotification(IXmlDocument* content, DateTime deliveryTime,
                                                                     IScheduledToastNotification** made) = 0;
};

// The collections' views, whose methods come in this order for every T.
template <typename Item>
struct IVectorView : IInspectable {
  // The item comes with a reference that the caller releases. An index at or past the size fails
  // with E_BOUNDS.
  virtual HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, Item** item) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE IndexOf(Item* item, UINT32* index, uint8_t* found) = 0;
  // Copies at most capacity items from start on and reports how many in filled: with 5 items,
  // start 4 and capacity 4, it fills 1. Each pointer filled in is a reference to release.
  virtual HRESULT STDMETHODCALLTYPE GetMany(UINT32 start, UINT32 capacity, Item** items, UINT32* filled) = 0;
};
using IToastNotificationView = IVectorView<IToastNotification>;
using IScheduledToastNotificationView = IVectorView<IScheduledToastNotification>;

// Bound to one application id when it is created, which is why none of its methods takes one.
struct IToastNotifier : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE Show(IToastNotification* notification) = 0;
  // Takes the toast object that was shown, not its tag; a toast known only by tag and group is
  // removed through the history instead.
  virtual HRESULT STDMETHODCALLTYPE Hide(IToastNotification* notification) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Setting(NotificationSetting* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSchedule(IScheduledToastNotification* notification) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSchedule(IScheduledToastNotification* notification) = 0;
  // Hands out the toasts still waiting for delivery, which gives a caller the objects that
  // RemoveFromSchedule needs.
  virtual HRESULT STDMETHODCALLTYPE GetScheduledToastNotifications(IScheduledToastNotificationView** scheduled) = 0;
};

struct IToastNotifier2 : IInspectable {
  // Tag comes before group, and as both are HSTRINGs the compiler would not notice a swap; the
  // likely sign would be kNotificationNotFound. Success needs both a good HRESULT and kSucceeded
  // in result.
  virtual HRESULT STDMETHODCALLTYPE UpdateWithTagAndGroup(INotificationData* data, HSTRING tag,
                                                          HSTRING group,
                                                          NotificationUpdateResult* result) = 0;
};

struct IToastNotificationFactory : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE CreateToastNotification(IXmlDocument* content,
                                                            IToastNotification** notification) = 0;
};

// The form without an id relies on the identity of the process's package; an unpackaged process
// has to name its id through CreateToastNotifierWithId.
struct IToastNotificationManagerStatics : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE CreateToastNotifier(IToastNotifier** notifier) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateToastNotifierWithId(HSTRING applicationId,
                                                              IToastNotifier** notifier) = 0;
};

// Most operations come in two forms, and the WithId ones are for a process without package
// identity. Their order is irregular, with RemoveGroupedTagWithId ahead of RemoveGroupedTag, and
// must stay so.
struct IToastNotificationHistory : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE RemoveGroup(HSTRING group) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveGroupWithId(HSTRING group, HSTRING applicationId) = 0;
  // Three HSTRINGs in a row, from the narrowest to the widest: tag, group, application id. A wrong
  // order compiles and simply names other toasts.
  virtual HRESULT STDMETHODCALLTYPE RemoveGroupedTagWithId(HSTRING tag, HSTRING group,
                                                           HSTRING applicationId) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveGroupedTag(HSTRING tag, HSTRING group) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(HSTRING tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearWithId(HSTRING applicationId) = 0;
};

// Reads the history, where the first interface only removes from it. It is queried from the object
// that get_History returns.
struct IToastNotificationHistory2 : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE GetHistory(IToastNotificationView** toasts) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHistoryWithId(HSTRING applicationId, IToastNotificationView** toasts) = 0;
};

struct IToastNotificationManagerStatics2 : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_History(IToastNotificationHistory** history) = 0;
};

// Windows.UI.Notifications.ToastNotificationMode: what the user lets through
// (from build 10.0.23504).
enum ToastNotificationMode : int32_t {
  ToastNotificationMode_Unrestricted = 0,
  ToastNotificationMode_PriorityOnly = 1,  // "similar to Do Not Disturb"
  ToastNotificationMode_AlarmsOnly = 2,
};

// The ToastNotificationManagerForUser of the signed-in user, as GetDefault
// hands it out: asked for IToastNotificationManagerForUser3.
struct IToastNotificationManagerStatics5 : IInspectable {
  // Typed as IInspectable because the manager's default interface is not declared here. The query
  // for IToastNotificationManagerForUser3 fails on builds that lack it, so that failure means an
  // unknown mode and not an unrestricted one.
  virtual HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** manager) = 0;
};

struct IToastNotificationManagerForUser3 : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_NotificationMode(ToastNotificationMode* mode) = 0;
};

// Each interface paired with its IID (and its name, for traces) once, so
// that a call site asks for an interface by its type.
template <typename Interface>
struct InterfaceIdentity;
// For IToastNotifier this yields kIidIToastNotifier and the text "IToastNotifier". The primary
// template has no body, so asking for the IID of an interface without a line below fails to
// compile. The name must be given without a namespace, since it is pasted into an identifier.
#define BRAMLITH_INTERFACE_IDENTITY(Interface)         \
  template <>                                          \
  struct InterfaceIdentity<Interface> {                \
    static constexpr const IID& iid = kIid##Interface; \
    static constexpr const char* name = #Interface;    \
  }
BRAMLITH_INTERFACE_IDENTITY(IUnknown);
BRAMLITH_INTERFACE_IDENTITY(IClassFactory);
BRAMLITH_INTERFACE_IDENTITY(IInspectable);
BRAMLITH_INTERFACE_IDENTITY(IActivationFactory);
// Under Windows the type comes from the SDK's headers, elsewhere from the marker struct above; the
// IID is this header's constant in both cases.
BRAMLITH_INTERFACE_IDENTITY(IAgileObject);
BRAMLITH_INTERFACE_IDENTITY(IMarshal);
BRAMLITH_INTERFACE_IDENTITY(INotificationActivationCallback);
BRAMLITH_INTERFACE_IDENTITY(IXmlDocument);
BRAMLITH_INTERFACE_IDENTITY(IXmlDocumentIO);
BRAMLITH_INTERFACE_IDENTITY(IToastNotificationManagerStatics);
BRAMLITH_INTERFACE_IDENTITY(IToastNotificationManagerStatics2);
BRAMLITH_INTERFACE_IDENTITY(IToastNotificationManagerStatics5);
BRAMLITH_INTERFACE_IDENTITY(IToastNotificationManagerForUser3);
BRAMLITH_INTERFACE_IDENTITY(IToastNotificationFactory);
BRAMLITH_INTERFACE_IDENTITY(IToastNotifier);
BRAMLITH_INTERFACE_IDENTITY(IToastNotification);
BRAMLITH_INTERFACE_IDENTITY(IToastNotificationHistory);
BRAMLITH_INTERFACE_IDENTITY(IToastNotification2);
BRAMLITH_INTERFACE_IDENTITY(IToastNotification4);
BRAMLITH_INTERFACE_IDENTITY(IToastNotifier2);
BRAMLITH_INTERFACE_IDENTITY(INotificationData);
BRAMLITH_INTERFACE_IDENTITY(IMapStringString);
BRAMLITH_INTERFACE_IDENTITY(IReferenceDateTime);
BRAMLITH_INTERFACE_IDENTITY(IToastDismissedEventArgs);
BRAMLITH_INTERFACE_IDENTITY(IToastFailedEventArgs);
BRAMLITH_INTERFACE_IDENTITY(IToastDismissedHandler);
BRAMLITH_INTERFACE_IDENTITY(IToastFailedHandler);
BRAMLITH_INTERFACE_IDENTITY(IToastActivatedHandler);
BRAMLITH_INTERFACE_IDENTITY(IXmlNodeSerializer);
BRAMLITH_INTERFACE_IDENTITY(IToastNotificationHistory2);
// An alias, so the specialization made here is for IVectorView<IToastNotification>, while the
// pasted IID name and the trace name use the alias's spelling. Writing the template form would not
// paste into a valid identifier.
BRAMLITH_INTERFACE_IDENTITY(IToastNotificationView);
BRAMLITH_INTERFACE_IDENTITY(IScheduledToastNotification);
BRAMLITH_INTERFACE_IDENTITY(IScheduledToastNotification2);
BRAMLITH_INTERFACE_IDENTITY(IScheduledToastNotificationFactory);
BRAMLITH_INTERFACE_IDENTITY(IScheduledToastNotificationView);
#undef BRAMLITH_INTERFACE_IDENTITY

// QueryInterface and CreateInstance write through a void**, which hides the pointer's type from
// the compiler. Naming the same interface here and in the ComPtr that receives it, as ClickThrough
// does, is what keeps the two in step.
template <typename Interface>
inline constexpr const IID& IidOf = InterfaceIdentity<Interface>::iid;

}  // namespace bramlith
