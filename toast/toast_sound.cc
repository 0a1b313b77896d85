#include "toast/toast_sound.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/step_names.h"
#include "platform/trace.h"
#include "platform/windows_operations.h"
#include "toast/notifier_state.h"

namespace bramlith {
namespace {

struct Player {
  std::mutex lock;
  std::vector<uint8_t> image;  // what Windows reads while the sound plays
  // The store whose toast a playing loop lasts for, 0 for none: read first
  // without the lock, for every click and event asks.
  std::atomic<uint32_t> loopingFor{0};
};

Player& ThePlayer() {
  static Player* player = new Player();  // a click may end a toast while the process exits
  return *player;
}

// Stops what plays, under the player's lock: its image goes to `released`,
// to be freed once the lock is let go.
void StopPlaying(Player& player, std::vector<uint8_t>* released) {
  platform::StopSound();
  player.loopingFor.store(0);
  released->swap(player.image);
}

SoundOutcome BannerOutcome(const Identity& identity, bool popupSuppressed) {
  if (popupSuppressed) return SoundOutcome::kPopupSuppressed;
  NotificationSetting setting = NotificationSetting::kEnabled;
  if (SUCCEEDED(ReadNotificationSetting(identity, &setting)) && setting != NotificationSetting::kEnabled) {
    return SoundOutcome::kDisabled;
  }
  std::optional<ToastNotificationMode> mode;
  if (SUCCEEDED(ReadNotificationMode(&mode)) && mode && *mode != ToastNotificationMode_Unrestricted) {
    return SoundOutcome::kDoNotDisturb;
  }
  int32_t state = platform::kAcceptsNotifications;
  if (SUCCEEDED(ReadUserNotificationState(&state)) && state != platform::kAcceptsNotifications) {
    return SoundOutcome::kUserBusy;
  }
  return SoundOutcome::kPlayed;
}

}  // namespace

const char* SoundOutcomeName(SoundOutcome outcome) {
  switch (outcome) {
    case SoundOutcome::kPlayed: return "played";
    case SoundOutcome::kDisabled: return "disabled";
    case SoundOutcome::kUserBusy: return "user-busy";
    case SoundOutcome::kDoNotDisturb: return "do-not-disturb";
    case SoundOutcome::kPopupSuppressed: return "popup-suppressed";
    case SoundOutcome::kPlaybackFailed: return "playback-failed";
  }
  return "playback-failed";
}

bool WavImageFits(std::span<const uint8_t> wav) {
  constexpr size_t kHeader = 12;  // "RIFF", the length of what follows, "WAVE"
  if (wav.size() < kHeader || std::memcmp(wav.data(), "RIFF", 4) != 0 || std::memcmp(wav.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  uint32_t length = 0;
  std::memcpy(&length, wav.data() + 4, sizeof length);
  return size_t{length} + 8 <= wav.size();
}

SoundOutcome PlayToastSound(const Identity& identity, uint32_t serial, const ToastSound& sound,
                            bool popupSuppressed) {
  if (!sound.always) {
    if (const SoundOutcome outcome = BannerOutcome(identity, popupSuppressed); outcome != SoundOutcome::kPlayed) {
      return outcome;
    }
  }
  if (!WavImageFits(sound.wav)) return SoundOutcome::kPlaybackFailed;
  std::vector<uint8_t> image(sound.wav.begin(), sound.wav.end());
  Player& player = ThePlayer();
  std::lock_guard guard(player.lock);
  if (!platform::PlaySoundFromMemory(image.data(), sound.loop)) {
    Traced(E_FAIL, step::kPlaySound);
    return SoundOutcome::kPlaybackFailed;  // what played goes on, from its own image
  }
  // Windows stopped the sound before this one: its image goes when `image` does.
  player.image.swap(image);
  player.loopingFor.store(sound.loop ? serial : 0);
  return SoundOutcome::kPlayed;
}

void EndToastSound(uint32_t serial) noexcept {
  Player& player = ThePlayer();
  if (serial == 0 || player.loopingFor.load() != serial) return;
  std::vector<uint8_t> image;
  std::lock_guard guard(player.lock);
  if (player.loopingFor.load() != serial) return;  // another sound took its place meanwhile
  StopPlaying(player, &image);
}

void StopToastSounds() noexcept {
  Player& player = ThePlayer();
  std::vector<uint8_t> image;
  std::lock_guard guard(player.lock);
  if (!player.image.empty()) StopPlaying(player, &image);
}

}  // namespace bramlith
