#pragma once
// A sound of the application's own, played for a toast that Windows shows
// silent: Windows plays no sound file of an application without package
// identity. The process plays one sound at a time, as PlaySound does: a new
// one takes the place of the one playing.
#include <cstdint>
#include <span>

#include "registration/registration.h"

namespace bramlith {

struct ToastSound {
  std::span<const uint8_t> wav;  // a WAV file's image, copied when it plays
  bool loop = false;             // until its toast is gone
  bool always = false;           // whatever Windows says of the banner
};

// What became of a toast's sound, by the reason it did not play.
enum class SoundOutcome { kPlayed, kDisabled, kUserBusy, kDoNotDisturb, kPopupSuppressed, kPlaybackFailed };
// "played", "disabled", "user-busy", "do-not-disturb", "popup-suppressed", "playback-failed".
const char* SoundOutcomeName(SoundOutcome outcome);

// Whether a WAV image's RIFF header keeps Windows within its bytes: Windows
// reads as far as the header says.
bool WavImageFits(std::span<const uint8_t> wav);

// Once Windows has shown the toast of store `serial`: plays its sound if
// Windows pops its banner up now (or `always`), as the notifier's setting,
// the user's notification mode and state, and the toast's own popup say. A
// reading that fails does not hold the sound back: Windows shows banners
// unless something says it does not.
SoundOutcome PlayToastSound(const Identity& identity, uint32_t serial, const ToastSound& sound,
                            bool popupSuppressed);

// The toast of store `serial` is gone (clicked, dismissed, failed, removed,
// replaced): a loop playing for it stops. Any thread; cheap for any other.
void EndToastSound(uint32_t serial) noexcept;

// Whatever plays stops (the simulated process starting afresh).
void StopToastSounds() noexcept;

}  // namespace bramlith
