// The callback table through the verbs the add-on calls, in a fake
// JavaScript environment whose thread is the test's: what each click, event,
// store and release leaves called, kept and held. Clicks and events arrive
// on threads of their own, as Windows sends them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "activation/dispatch.h"
#include "activation/pending_toast.h"
#include "platform/com_object.h"
#include "platform/simulated/simulated_windows.h"
#include "test/native/fake_node_api.h"

namespace bramlith {
namespace {

using fake::Call;

class DismissedArgs final : public ComObject<IToastDismissedEventArgs> {
 public:
  explicit DismissedArgs(ToastDismissalReason reason) : reason_(reason) {}
  HRESULT STDMETHODCALLTYPE get_Reason(ToastDismissalReason* reason) override {
    *reason = reason_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }

 private:
  ToastDismissalReason reason_;
};

// The handlers a watched toast was given, kept to raise its events later.
struct RaisedHandlers {
  ComPtr<IToastDismissedHandler> dismissed;
  ComPtr<IToastActivatedHandler> activated;

  void Dismiss(ToastDismissalReason reason) const {
    std::thread([&] {
      ComPtr<IToastDismissedEventArgs> args;
      *args.Put() = new DismissedArgs(reason);
      dismissed->Invoke(nullptr, args.Get());
    }).join();
  }
  void Activate() const {
    std::thread([&] { activated->Invoke(nullptr, nullptr); }).join();
  }
};

class CallbackTableTest : public ::testing::Test {
 protected:
  // As on Windows, where stored callbacks hold the event loop.
  void SetUp() override { simulated::SetStoredCallbacksHoldTheLoop(true); }
  void TearDown() override {
    if (!env_.ended) env_.End();
  }

  napi_env Env() { return &env_; }
  napi_value Fn(int name) { return env_.Function(name); }

  // Shows a toast whose click calls `callback` (and whose dismissal calls
  // `onDismissed`), named when `windowsTag` is given.
  RaisedHandlers Show(const char* tag, int callback, int onDismissed = 0,
                      std::optional<std::u16string> windowsTag = std::nullopt) {
    std::optional<PendingToast> pending = PendingToast::Begin(
        Env(), tag, Fn(callback), onDismissed != 0 ? Fn(onDismissed) : nullptr, nullptr, id_);
    EXPECT_TRUE(pending.has_value());
    RaisedHandlers raised;
    ToastEventHandlers handlers = pending->Handlers();
    if (handlers.dismissed != nullptr) {
      handlers.dismissed->AddRef();
      *raised.dismissed.Put() = handlers.dismissed;
      handlers.activated->AddRef();
      *raised.activated.Put() = handlers.activated;
    }
    std::optional<std::u16string> group;
    if (windowsTag) group = u"bramlith";
    pending->Commit(windowsTag, group, {});
    return raised;
  }

  // A click with these launch arguments, from a thread of COM's.
  static void Click(const char16_t* arguments) {
    std::thread([arguments] { DispatchActivation(arguments, nullptr, 0); }).join();
  }

  napi_env__ env_;
  std::shared_ptr<const std::u16string> id_ = std::make_shared<const std::u16string>(u"com.example.table");
};

TEST_F(CallbackTableTest, AClickCallsItsTagsCallbackOnceAndLetsItGo) {
  Show("t", 1);
  EXPECT_EQ(env_.KeptFunctions(), 1u);
  EXPECT_TRUE(env_.LoopHeld()) << "a stored callback keeps the event loop alive";
  Click(u"t");
  EXPECT_EQ(env_.RunQueued(), 1u);
  EXPECT_EQ(env_.calls, (std::vector<Call>{{1, {"{}", "t"}}}));
  EXPECT_EQ(env_.KeptFunctions(), 0u);
  EXPECT_EQ(env_.liveAsyncContexts, 0);
  EXPECT_FALSE(env_.LoopHeld());
  Click(u"t");  // no tag takes it and no launch callback is stored: held
  EXPECT_EQ(env_.RunQueued(), 0u);
  EXPECT_EQ(env_.calls.size(), 1u);
}

TEST_F(CallbackTableTest, AStoreUnderATagLetsTheOneBeforeGo) {
  Show("t", 1);
  Show("t", 2);
  EXPECT_EQ(env_.KeptFunctions(), 1u);
  EXPECT_EQ(env_.liveAsyncContexts, 1);
  Click(u"t");
  env_.RunQueued();
  EXPECT_EQ(env_.calls, (std::vector<Call>{{2, {"{}", "t"}}}));
}

TEST_F(CallbackTableTest, AToastNotShownTakesBackWhatItStored) {
  PendingToast::Begin(Env(), "unshown", Fn(1), Fn(2), Fn(3), id_);  // never committed
  EXPECT_EQ(env_.KeptFunctions(), 0u);
  EXPECT_EQ(env_.liveAsyncContexts, 0);
  EXPECT_FALSE(env_.LoopHeld());
  // Over a toast still shown under the tag, the new callback stays for it.
  Show("t", 4);
  PendingToast::Begin(Env(), "t", Fn(5), nullptr, nullptr, id_);
  Click(u"t");
  env_.RunQueued();
  EXPECT_EQ(env_.calls, (std::vector<Call>{{5, {"{}", "t"}}}));
  EXPECT_EQ(env_.KeptFunctions(), 0u);
}

TEST_F(CallbackTableTest, AQueuedClickReachesTheLaunchCallbackStoredWhenItArrived) {
  StoreLaunchActivationCallback(Env(), Fn(1));
  Click(u"first");
  StoreLaunchActivationCallback(Env(), Fn(2));
  EXPECT_EQ(env_.liveAsyncContexts, 2) << "the queued click holds the callback it was routed to";
  Click(u"second");
  env_.RunQueued();
  EXPECT_EQ(env_.calls, (std::vector<Call>{{1, {"first", "{}"}}, {2, {"second", "{}"}}}));
  EXPECT_EQ(env_.liveAsyncContexts, 1);
}

TEST_F(CallbackTableTest, ClicksHeldForWantOfALaunchCallbackGoToTheNextOneNewestSixtyFour) {
  std::thread([] {
    for (int i = 0; i < 70; ++i) {
      const std::string text = "c" + std::to_string(i);
      const std::u16string arguments(text.begin(), text.end());
      DispatchActivation(arguments.c_str(), nullptr, 0);
    }
  }).join();
  EXPECT_EQ(env_.RunQueued(), 0u);
  StoreLaunchActivationCallback(Env(), Fn(1));
  EXPECT_EQ(env_.RunQueued(), 64u);
  EXPECT_EQ(env_.calls.front().arguments[0], "c6") << "the six oldest were dropped";
  EXPECT_EQ(env_.calls.back().arguments[0], "c69");
}

TEST_F(CallbackTableTest, AnEventRaisedBeforeItsToastIsRemovedReachesItsCallbackOnce) {
  RaisedHandlers toast = Show("t", 1, 2, u"w");
  toast.Dismiss(ToastDismissalReason::kUserCanceled);
  ReleaseNamedCallbacks(Env(), *id_, u"w", u"bramlith");
  toast.Dismiss(ToastDismissalReason::kUserCanceled);  // no longer watched: dropped
  EXPECT_EQ(env_.RunQueued(), 1u);
  EXPECT_EQ(env_.calls, (std::vector<Call>{{2, {"0"}}}));
  EXPECT_EQ(env_.KeptFunctions(), 0u) << "the removal let the click callback go, the event its own";
  EXPECT_EQ(env_.liveAsyncContexts, 0);
}

TEST_F(CallbackTableTest, AClickEndsItsToastsWatch) {
  RaisedHandlers clicked = Show("clicked", 1, 2);
  RaisedHandlers activated = Show("activated", 3, 4);
  EXPECT_EQ(env_.KeptFunctions(), 4u);
  Click(u"clicked");
  activated.Activate();  // the toast's own event: its callbacks go to their thread to be let go
  env_.RunQueued();
  EXPECT_EQ(env_.calls, (std::vector<Call>{{1, {"{}", "clicked"}}}));
  EXPECT_EQ(env_.KeptFunctions(), 1u) << "only the click callback of the toast activated without a click";
  clicked.Dismiss(ToastDismissalReason::kUserCanceled);
  activated.Dismiss(ToastDismissalReason::kUserCanceled);
  EXPECT_EQ(env_.RunQueued(), 0u) << "no event reaches a clicked toast";
}

TEST_F(CallbackTableTest, AClickThatTheEndingEnvironmentCannotRunIsHeldNotLost) {
  Show("t", 1);
  Click(u"t");
  env_.canRunJs = false;  // terminated while the click waits
  env_.RunQueued();
  EXPECT_TRUE(env_.calls.empty());
  env_.End();
  Click(u"late");  // after the end: nothing reaches the environment
  EXPECT_TRUE(env_.calls.empty());
}

TEST_F(CallbackTableTest, TheEndOfAnEnvironmentLetsGoOfWhatItStored) {
  Show("t", 1, 2, u"w");
  StoreLaunchActivationCallback(Env(), Fn(3));
  EXPECT_EQ(env_.liveAsyncContexts, 3);
  env_.End();
  EXPECT_EQ(env_.liveAsyncContexts, 0);
  EXPECT_TRUE(env_.calls.empty());
  Click(u"t");
}

TEST_F(CallbackTableTest, AClickQueuedWhenItsEnvironmentEndsGoesWithIt) {
  StoreLaunchActivationCallback(Env(), Fn(1));
  Click(u"queued");
  env_.End();  // Node hands the click back without an environment
  EXPECT_TRUE(env_.calls.empty());
  EXPECT_EQ(env_.liveAsyncContexts, 1) << "the callback it carried is Node's to free with the environment";
}

}  // namespace
}  // namespace bramlith
