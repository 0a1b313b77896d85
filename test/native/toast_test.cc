/*
 * Shows and clears toasts against the simulated Windows Runtime, checking which notifier or
 * history call was reached and under which application id. Tests register first where an identity
 * is needed, then pass CurrentIdentity to the call. A live object count of zero afterwards means
 * that each reference taken on the way was released, on failing paths too. The registered identity
 * and the packaged answer last for the whole process, so a test relies on starting in a fresh one.
 */
#include <gtest/gtest.h>

#include "platform/simulated/simulated_windows.h"
#include "registration/activator_server.h"
#include "registration/registration.h"
#include "toast/remove_toasts.h"
#include "toast/show_toast.h"

namespace bramlith {
namespace {

const char16_t kToast[] = u"<toast launch=\"t1\"><visual><binding template=\"ToastGeneric\">"
                          u"<text>Hello</text></binding></visual></toast>";

// A failed assertion here returns from this helper only; the test itself continues and fails again
// at its own checks.
void RegisterAs(const char16_t* appId) {
  ASSERT_EQ(RegisterApplication(appId, u"Example", u""), S_OK);
}

// The text is parsed before the identity is checked: malformed XML yields the parser's error even
// when unregistered, and only well-formed XML gets as far as the refusal.
TEST(ShowToast, BeforeRegistrationRefusesWellFormedXmlButReportsParseErrors) {
  EXPECT_EQ(ShowToast(kToast, CurrentIdentity()), kIllegalMethodCall);
  HRESULT malformed = ShowToast(u"<toast><visual></toast>", CurrentIdentity());
  EXPECT_LT(malformed, 0);
  EXPECT_NE(malformed, kIllegalMethodCall);
  EXPECT_TRUE(simulated::ShownToasts().empty());
  EXPECT_EQ(simulated::LiveRuntimeObjects(), 0);
}

TEST(ShowToast, ShowsUnderTheRegisteredIdThroughTheNotifierById) {
  RegisterAs(u"com.example.app");
  ASSERT_EQ(ShowToast(kToast, CurrentIdentity()), S_OK);
  ASSERT_EQ(ShowToast(kToast, CurrentIdentity()), S_OK);
  auto shown = simulated::ShownToasts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].applicationId, u"com.example.app");
  EXPECT_FALSE(shown[0].defaultNotifier);
  EXPECT_EQ(shown[0].xml, kToast);
  EXPECT_EQ(simulated::CallCount("CreateToastNotifierWithId"), 2u) << "a notifier per call";
  EXPECT_EQ(simulated::LiveRuntimeObjects(), 0);
}

TEST(ShowToast, APackagedProcessUsesTheDefaultNotifier) {
  simulated::SetPackaged(true);
  RegisterAs(u"ignored for a package");
  ASSERT_EQ(ShowToast(kToast, CurrentIdentity()), S_OK);
  ASSERT_EQ(simulated::ShownToasts().size(), 1u);
  EXPECT_TRUE(simulated::ShownToasts()[0].defaultNotifier);
  EXPECT_EQ(simulated::CallCount("CreateToastNotifierWithId"), 0u);
}

// Being packaged settles the identity but not the activator, and showing needs both. Registering
// supplies the second; the id passed to it goes unused.
TEST(ShowToast, PackagedProcessIsReadyOnlyOnceTheActivatorIsRegistered) {
  simulated::SetPackaged(true);
  EXPECT_EQ(ShowToast(kToast, CurrentIdentity()), kIllegalMethodCall);
  EXPECT_TRUE(CurrentIdentity().identityReady) << "a packaged process has its package's identity";
  EXPECT_FALSE(CurrentIdentity().activatorRegistered);
  RegisterAs(u"ignored.when.packaged");
  ASSERT_EQ(ShowToast(kToast, CurrentIdentity()), S_OK);
  EXPECT_TRUE(simulated::ShownToasts()[0].defaultNotifier);
}

TEST(ShowToast, LoadsOnlyTheTextBeforeA0UnitAndLoadsAnEmptyTextAsItIs) {
  RegisterAs(u"com.example.app");
  // The length 9 counts the leading NUL; without it, the literal would be taken as empty and
  // nothing would follow the toast.
  std::u16string withNul = std::u16string(kToast) + std::u16string(u"\0<garbage", 9);
  ASSERT_EQ(ShowToast(withNul.c_str(), CurrentIdentity()), S_OK);
  EXPECT_EQ(simulated::ShownToasts()[0].xml, kToast);

  HRESULT empty = ShowToast(u"", CurrentIdentity());
  EXPECT_EQ(empty, static_cast<HRESULT>(0xC00CE558)) << "no root element";
  // The second load shows that the empty text reached the parser and wasn't refused beforehand.
  EXPECT_EQ(simulated::CallCount("LoadXml"), 2u);
}

TEST(ShowToast, AFailureAtEachStepIsReturnedAndLeavesNoObject) {
  RegisterAs(u"com.example.app");
  constexpr HRESULT kCode = static_cast<HRESULT>(0x80070020);
  // The number is how many calls of that name succeed before one fails. RoGetActivationFactory
  // runs twice for one toast, so 0 fails the first call and 1 the second. Each failure is used up
  // within its own round, leaving the next step undisturbed.
  const std::pair<const char*, unsigned> steps[] = {
      {"RoActivateInstance", 0},
      {"QueryInterface:IXmlDocument", 0},
      {"QueryInterface:IXmlDocumentIO", 0},
      {"LoadXml", 0},
      {"RoGetActivationFactory", 0},  // the manager's statics
      {"QueryInterface:IToastNotificationManagerStatics", 0},
      {"CreateToastNotifierWithId", 0},
      {"RoGetActivationFactory", 1},  // the toast factory
      {"QueryInterface:IToastNotificationFactory", 0},
      {"CreateToastNotification", 0},
      {"Show", 0},
  };
  for (const auto& [step, skip] : steps) {
    simulated::FailOperation(step, kCode, skip);
    EXPECT_EQ(ShowToast(kToast, CurrentIdentity()), kCode) << step;
    EXPECT_EQ(simulated::LiveRuntimeObjects(), 0) << step;
  }
  EXPECT_TRUE(simulated::ShownToasts().empty());
}

TEST(ClearToasts, BeforeRegistrationClearsNothing) {
  ClearToasts(CurrentIdentity());
  EXPECT_TRUE(simulated::HistoryClearings().empty());
  // ClearToasts returns no result, so the call count is what shows that it stopped before reaching
  // the runtime.
  EXPECT_EQ(simulated::CallCount("RoGetActivationFactory"), 0u);
}

TEST(ClearToasts, ClearsByIdOrForThePackage) {
  RegisterAs(u"com.example.app");
  ClearToasts(CurrentIdentity());
  ClearToasts(CurrentIdentity());
  auto clearings = simulated::HistoryClearings();
  ASSERT_EQ(clearings.size(), 2u);
  EXPECT_TRUE(clearings[0].withId);
  EXPECT_EQ(clearings[0].applicationId, u"com.example.app");
  EXPECT_EQ(simulated::LiveRuntimeObjects(), 0);
}

TEST(ClearToasts, PackagedProcessClearsItsOwnHistory) {
  simulated::SetPackaged(true);
  RegisterAs(u"ignored");
  ClearToasts(CurrentIdentity());
  ASSERT_EQ(simulated::HistoryClearings().size(), 1u);
  EXPECT_FALSE(simulated::HistoryClearings()[0].withId);
}

TEST(ClearToasts, AFailingStepIsSilentAndLeavesNoObject) {
  RegisterAs(u"com.example.app");
  for (const char* step : {"RoGetActivationFactory", "QueryInterface:IToastNotificationManagerStatics2",
                           "get_History", "ClearWithId"}) {
    simulated::FailOperation(step, E_FAIL);
    ClearToasts(CurrentIdentity());
    EXPECT_EQ(simulated::LiveRuntimeObjects(), 0) << step;
  }
  // Also proves that each injected failure was really met: a step that was never called would have
  // let its round record a clearing.
  EXPECT_TRUE(simulated::HistoryClearings().empty());
}

}  // namespace
}  // namespace bramlith
