#pragma once
// Tween and Sequence: small copyable handles to tweens in a TweenManager, with a fluent builder so
// game code reads as one sentence:
//   Tweens::Move(transform(), goal, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f)
//       .SetUpdate(UpdateClock::Unscaled).OnComplete([this] { Arrived(); });
// A handle owns nothing; once its tween is finished or killed every call on it does nothing and every
// query answers "not active". Timing settings (delay, loops, clock) are taken only before the tween
// has played and while it is not inside a sequence; a refused setting is logged. Main thread only.
#include <functional>

#include "platform/tween/tween_manager.h"

namespace platform {

class Object;

template <class Self>
class BasicTween {
 public:
  BasicTween() = default;
  BasicTween(TweenManager* manager, TweenHandle handle) noexcept : manager_(manager), handle_(handle) {}

  Self& SetEase(Ease ease);
  Self& SetDelay(float seconds);                                  // seconds of the tween's clock
  Self& SetLoops(int count, LoopType type = LoopType::Restart);  // count >= 1, or -1 for endless
  Self& SetUpdate(UpdateClock clock);
  Self& SetAutoKill(bool autoKill);  // false: stays (complete) after its end, to be restarted or replayed
  Self& SetRelative(bool relative = true);  // the end value is added to the start value
  Self& SetSnapping(bool snapping = true);  // positions and numbers rounded to whole units
  // The identity used by KillTweensOf and for the quiet stop when it is removed (set by the creators).
  Self& SetTarget(const Object* target);
  // One more object whose removal stops the tween quietly, such as the behaviour a callback calls into.
  Self& SetLink(const Object* link);

  Self& OnStart(std::function<void()> callback);         // once, when its delay is over
  Self& OnUpdate(std::function<void()> callback);        // after every step that moved it
  Self& OnStepComplete(std::function<void()> callback);  // at the end of each loop
  Self& OnComplete(std::function<void()> callback);      // once, at the end of its last loop
  Self& OnRewind(std::function<void()> callback);        // when playing backwards reaches the start

  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;
  void PlayForward() const;
  void PlayBackwards() const;
  void Restart() const;
  void Complete() const;

  [[nodiscard]] bool IsActive() const noexcept { return Core() != nullptr; }
  [[nodiscard]] bool IsPlaying() const noexcept { return manager_ && manager_->IsPlaying(handle_); }
  [[nodiscard]] bool IsComplete() const noexcept;
  // Seconds played after the delay, loops included.
  [[nodiscard]] float Elapsed() const noexcept;
  // Seconds of one loop, or of all loops (infinity for endless ones); the delay is not counted.
  [[nodiscard]] float Duration(bool includeLoops = true) const noexcept;

  [[nodiscard]] TweenHandle handle() const noexcept { return handle_; }
  [[nodiscard]] TweenManager* manager() const noexcept { return manager_; }

 protected:
  [[nodiscard]] detail::TweenCore* Core() const noexcept { return manager_ ? manager_->Find(handle_) : nullptr; }
  [[nodiscard]] detail::TweenCore* TimingCore(const char* what) const;
  Self& self() noexcept { return static_cast<Self&>(*this); }

  TweenManager* manager_ = nullptr;
  TweenHandle handle_;
};

class Tween final : public BasicTween<Tween> {
 public:
  using BasicTween::BasicTween;
};

// A timeline of tweens and callbacks that plays as one tween; it owns its children (killing it kills
// them; a child whose target is removed is skipped while the rest plays on). Build it in one go before
// it first plays: Append puts a tween after everything so far, Join at the start of the last tween
// added, Insert at a time. Children follow the sequence's clock; their own clock settings are ignored.
class Sequence final : public BasicTween<Sequence> {
 public:
  using BasicTween::BasicTween;

  template <class T>
  Sequence& Append(const BasicTween<T>& tween) {
    return Place(tween.manager(), tween.handle(), TweenManager::Placement::Append, 0.0);
  }
  template <class T>
  Sequence& Join(const BasicTween<T>& tween) {
    return Place(tween.manager(), tween.handle(), TweenManager::Placement::Join, 0.0);
  }
  template <class T>
  Sequence& Insert(float atSeconds, const BasicTween<T>& tween) {
    return Place(tween.manager(), tween.handle(), TweenManager::Placement::Insert, atSeconds);
  }
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  Sequence& Place(TweenManager* childManager, TweenHandle child, TweenManager::Placement where, double at);
};

extern template class BasicTween<Tween>;
extern template class BasicTween<Sequence>;

}  // namespace platform
