#pragma once
// Whether a stored callback keeps the host's event loop alive. On Windows a
// click may come from outside the process at any moment, so an application
// that waits for one must not end; on the simulated Windows only the process
// itself clicks, so a test that waits for a click awaits it, and a test file
// ends by itself.
namespace bramlith::platform {

bool StoredCallbacksHoldTheLoop();

// The add-on tells of each click or event it queued for a JavaScript thread,
// and of each it has run there (or dropped), so that the simulated Windows
// can hold the loop until what it handed over has run.
void ItemQueued();
void ItemRun();

// One item counted as queued from its making, and as run when it goes:
// unless it is committed (handed to the JavaScript thread, whose run of it
// is then counted by a `QueuedItemRun`).
class QueuedItemCount {
 public:
  QueuedItemCount() { ItemQueued(); }
  ~QueuedItemCount() {
    if (!committed_) ItemRun();
  }
  QueuedItemCount(const QueuedItemCount&) = delete;
  QueuedItemCount& operator=(const QueuedItemCount&) = delete;
  void Commit() { committed_ = true; }

 private:
  bool committed_ = false;
};

// A queued item's run, counted when it ends, however it ends.
class QueuedItemRun {
 public:
  QueuedItemRun() = default;
  ~QueuedItemRun() { ItemRun(); }
  QueuedItemRun(const QueuedItemRun&) = delete;
  QueuedItemRun& operator=(const QueuedItemRun&) = delete;
};

}  // namespace bramlith::platform
