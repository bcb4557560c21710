// The playing side of a skeleton: tracks of animations, their queues, and
// the callbacks that time the game (shots on "Fire", bites on "Attack", the
// next step when an attack completes).
//
// Tracks are numbered from 0; each has a current entry and a queue after it.
//   SetAnimation   replaces the track's entry (and its queue) now.
//   AddAnimation   queues after the last entry of the track. With no delay the
//                  entry takes over exactly when the one before reaches its
//                  end; a looping entry first finishes the loop it is in when
//                  the call is made. A positive delay instead counts seconds
//                  of the previous entry's track time from its start (queue
//                  "Idle" 1 s into a looping "Fire"). On an empty track it
//                  starts after the delay.
//   SetEmptyAnimation  mixes the track out over a time, then clears it.
//   ClearTrack / ClearTracks  stop at once.
//
// Timing is exact: Update(delta) takes the delta already scaled by the game's
// clock and the skeleton's time scale; each entry scales it again by its own.
// When an entry hands over inside a frame, the rest of the frame's time goes
// to the next entry, so a chain of queued animations never drifts. One frame
// may step across several loops and several events: every crossing is
// delivered once, in time order. The rules, with d the duration:
//   - an event at time e fires on the update whose step reaches e (+ k*d in
//     loop k): previous time < e <= new time;
//   - an event at time 0 fires as the animation starts (its first update,
//     even at time scale 0) and as each further loop starts, right after the
//     complete of the loop before; an event at d fires as its loop ends, just
//     before that complete;
//   - complete fires when the track time reaches d (each k*d when looping);
//     a zero-length animation therefore completes on its first update, even
//     at time scale 0, and a looping one once per update;
//   - an entry that hands over at the end of a loop does not start another;
//   - the empty animation raises no start or complete, only end;
//   - end fires once per entry when it stops being used.
// Callbacks run the entry's own first, then the state-wide listeners.
//
// Unknown animation names are logged once per name and played as zero-length
// animations under the name asked for, so a missing animation cannot stall a
// sequence that waits for its completion.
//
// Re-entrancy: any callback may call back into the state (set, queue, clear,
// swap data, add or remove listeners). The state stops advancing an entry
// the moment it is no longer the track's current one; an entry set from a
// callback starts from time 0 on the next update, while one queued from a
// callback hands over in the same update when it is due. Ends caused from
// inside a callback are delivered right after that callback round, so every
// listener hears an entry's complete before its end. Entries leave the pool
// only when no callback is running, so a pointer seen inside a callback stays
// valid to its end.
//
// Allocation: entries, listener slots and unknown-name placeholders are
// pooled; a state that has warmed up (its largest number of entries in use,
// its tracks and listeners) allocates nothing per update or per play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

class AnimationState {
 public:
  static constexpr int kMaxTracks = 8;
  using ListenerId = int;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData* Data() const { return data_.get(); }
  const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }
  // New data with every track cleared (end callbacks run). Listeners stay.
  void ResetData(std::shared_ptr<const SkeletonData> data);
  // New data keeping the tracks: every entry looks its animation up again by
  // name (unknown ones become zero-length), times and queues stay.
  void RebindData(std::shared_ptr<const SkeletonData> data);

  // nullptr only for a track index outside [0, kMaxTracks) (logged).
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
  TrackEntry* SetEmptyAnimation(int track, float mixDuration);
  void ClearTrack(int track);
  void ClearTracks();

  TrackEntry* GetCurrent(int track) const;
  // The current animation's name; empty for an empty track or while mixing out.
  std::string_view CurrentAnimationName(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  void Update(float delta);

  // State-wide listeners, for every entry of every track.
  ListenerId AddStartListener(TrackEntry::Callback callback);
  ListenerId AddCompleteListener(TrackEntry::Callback callback);
  ListenerId AddEndListener(TrackEntry::Callback callback);
  ListenerId AddEventListener(TrackEntry::EventCallback callback);
  // Unknown or already removed ids are ignored; removing from inside a callback is safe.
  void RemoveListener(ListenerId id);
  void ClearListeners();
  std::size_t ListenerCount() const;

  // Entries the pool has made so far (for tests and tuning).
  std::size_t PooledEntryCount() const { return entries_.size(); }

 private:
  // Made with the state (see the constructor): what one skeleton of the game
  // holds at once in its usual play (current, queued and the one it mixes
  // from), and one more, because SetAnimation takes the new entry before it
  // lets the old chain go (its end callbacks see the new one in place).
  static constexpr std::size_t kPreparedEntries = 4;
  static constexpr std::size_t kPreparedListeners = 2;

  enum class Kind : std::uint8_t { Start, Complete, End, Event };
  // Removed listeners keep their callback until no dispatch runs (one may be
  // removing itself); then the slot is freed for the next AddListener.
  enum class ListenerState : std::uint8_t { Active, Removed, Free };
  struct Listener {
    Kind kind = Kind::Start;
    ListenerState state = ListenerState::Free;
    ListenerId id = 0;
    TrackEntry::Callback callback;
    TrackEntry::EventCallback eventCallback;
  };

  bool CheckTrack(int track) const;
  TrackEntry* Acquire(int track, const AnimationData& animation, bool loop);
  const AnimationData& Resolve(std::string_view name);
  void EnsureTrack(int track);
  void Install(int track, TrackEntry* entry);
  // Detaches an entry with its queue and its mix chain, then ends them all.
  void Discard(TrackEntry* entry);
  void EndEntry(TrackEntry& entry);
  void UpdateTrack(int track, float delta);
  // Fires the crossings of (from, to]; false when the entry stopped being current meanwhile.
  // handOver: the entry leaves at `to`, so a loop ending there does not start again.
  bool Cross(int track, TrackEntry& entry, double from, double to, bool handOver);
  bool StillCurrent(int track, const TrackEntry& entry, std::uint32_t serial, std::uint64_t epoch) const;
  // Delivers the ends queued by callbacks once the outermost callback round is over.
  void AfterDispatch();
  template <typename Call>
  void Dispatch(Kind kind, Call&& call);
  void DispatchStart(TrackEntry& entry);
  void DispatchComplete(TrackEntry& entry);
  void DispatchEnd(TrackEntry& entry);
  void DispatchEvent(TrackEntry& entry, const EventData& event);
  ListenerId AddListener(Kind kind, TrackEntry::Callback callback, TrackEntry::EventCallback eventCallback);
  // Returns retired entries to the pool and drops removed listeners, when nothing is running.
  void Settle();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<TrackEntry*> tracks_;
  std::vector<std::unique_ptr<TrackEntry>> entries_;
  std::vector<TrackEntry*> free_;
  std::vector<TrackEntry*> retired_;
  std::vector<TrackEntry*> pendingEnds_;
  // Slots stay where they are, so a listener running its callback never moves.
  std::vector<std::unique_ptr<Listener>> listeners_;
  std::vector<std::unique_ptr<AnimationData>> unknown_;
  // Data replaced by ResetData / RebindData, kept until the state settles:
  // from inside a callback, entries of the old data are still reported after
  // the swap returns (the end being delivered, the ends it queued).
  std::vector<std::shared_ptr<const SkeletonData>> heldData_;
  std::uint64_t epoch_ = 0;
  std::uint32_t nextSerial_ = 1;
  ListenerId nextListenerId_ = 1;
  // Entries with a serial from here on were set during the running update.
  std::uint32_t updateSerialLimit_ = 0;
  // busy_: an update, a clear or a callback is running (the pool must not recycle);
  // dispatching_: a callback is running (ends wait for the round to finish).
  int busy_ = 0;
  int dispatching_ = 0;
  bool isDrainingEnds_ = false;
  bool hasRemovedListeners_ = false;
};

}  // namespace engine
