/*
 * Turns the fluent calls on a handle into changes on the tween behind it. A setter looks the tween
 * up through the manager, writes the setting if the tween is still there, and returns the same
 * handle so that calls chain. Playback and sequence building are passed on to the manager. A
 * handle keeps a plain pointer to its manager, so the manager must outlive the calls made through
 * it.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace platform {

// Gives null without a log when the tween is gone, and with one when it is too late. A delay that
// has begun to count is already too late, though nothing has moved yet.
template <class Self>
detail::TweenCore* BasicTween<Self>::TimingCore(const char* what) const {
  detail::TweenCore* t = Core();
  if (!t) return nullptr;
  if (t->parent || t->started || t->delayElapsed > 0.0f) {
    LogWarning("tween: %s is set before the tween plays and outside sequences; ignored", what);
    return nullptr;
  }
  return t;
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease) {
  if (auto* t = Core()) t->ease = ease;
  return self();
}

template <class Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
  if (auto* t = TimingCore("a delay")) t->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  return self();
}

// Refused inside a sequence because the entry's span was worked out from the loop count when the
// tween was added.
template <class Self>
Self& BasicTween<Self>::SetLoops(int count, LoopType type) {
  auto* t = Core();
  if (!t) return self();
  if (t->parent) {
    LogWarning("tween: loops of a tween inside a sequence cannot change; ignored");
    return self();
  }
  // -5 becomes -1 (endless) and 0 becomes 1.
  t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
  t->loopType = type;
  return self();
}

template <class Self>
Self& BasicTween<Self>::SetUpdate(UpdateClock clock) {
  if (auto* t = Core()) {
    if (t->parent) LogWarning("tween: a tween inside a sequence follows the sequence's clock; ignored");
    else t->clock = clock;
  }
  return self();
}

// Read after onComplete has run, so that callback can still decide whether the tween stays.
template <class Self>
Self& BasicTween<Self>::SetAutoKill(bool autoKill) {
  if (auto* t = Core()) t->autoKill = autoKill;
  return self();
}

template <class Self>
Self& BasicTween<Self>::SetRelative(bool relative) {
  if (auto* t = TimingCore("relative")) t->relative = relative;
  return self();
}

template <class Self>
Self& BasicTween<Self>::SetSnapping(bool snapping) {
  if (auto* t = Core()) t->snapping = snapping;
  return self();
}

// Keeps the id, not the pointer. Null clears it, and then no target's removal stops the tween.
template <class Self>
Self& BasicTween<Self>::SetTarget(const Object* target) {
  if (auto* t = Core()) t->target = target ? target->Id() : ObjectId{};
  return self();
}

template <class Self>
Self& BasicTween<Self>::SetLink(const Object* link) {
  if (auto* t = Core()) t->link = link ? link->Id() : ObjectId{};
  return self();
}

// Each event holds one callback, so a later call replaces the earlier one.
template <class Self>
Self& BasicTween<Self>::OnStart(std::function<void()> callback) {
  if (auto* t = Core()) t->onStart = std::move(callback);
  return self();
}

template <class Self>
Self& BasicTween<Self>::OnUpdate(std::function<void()> callback) {
  if (auto* t = Core()) t->onUpdate = std::move(callback);
  return self();
}

template <class Self>
Self& BasicTween<Self>::OnStepComplete(std::function<void()> callback) {
  if (auto* t = Core()) t->onStepComplete = std::move(callback);
  return self();
}

template <class Self>
Self& BasicTween<Self>::OnComplete(std::function<void()> callback) {
  if (auto* t = Core()) t->onComplete = std::move(callback);
  return self();
}

template <class Self>
Self& BasicTween<Self>::OnRewind(std::function<void()> callback) {
  if (auto* t = Core()) t->onRewind = std::move(callback);
  return self();
}

template <class Self>
void BasicTween<Self>::Kill(bool complete) const {
  if (manager_) manager_->Kill(handle_, complete);
}
template <class Self>
void BasicTween<Self>::Pause() const {
  if (manager_) manager_->Pause(handle_);
}
template <class Self>
void BasicTween<Self>::Play() const {
  if (manager_) manager_->Play(handle_);
}
template <class Self>
void BasicTween<Self>::PlayForward() const {
  if (manager_) manager_->PlayForward(handle_);
}
template <class Self>
void BasicTween<Self>::PlayBackwards() const {
  if (manager_) manager_->PlayBackwards(handle_);
}
template <class Self>
void BasicTween<Self>::Restart() const {
  if (manager_) manager_->Restart(handle_);
}
template <class Self>
void BasicTween<Self>::Complete() const {
  if (manager_) manager_->Complete(handle_);
}

// Also false once auto-kill has removed a finished tween.
template <class Self>
bool BasicTween<Self>::IsComplete() const noexcept {
  const auto* t = Core();
  return t && t->complete;
}

template <class Self>
float BasicTween<Self>::Elapsed() const noexcept {
  const auto* t = Core();
  return t ? static_cast<float>(t->position) : 0.0f;
}

// With 0.5 seconds and 4 loops this gives 2, or 0.5 without the loops.
template <class Self>
float BasicTween<Self>::Duration(bool includeLoops) const noexcept {
  const auto* t = Core();
  if (!t) return 0.0f;
  return includeLoops ? static_cast<float>(t->FullDuration()) : t->duration;
}

// The member bodies are defined in this file, so each handle type needs its instantiation here to
// link.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

Sequence& Sequence::Place(TweenManager* childManager, TweenHandle child, TweenManager::Placement where, double at) {
  if (!manager_) return *this;
  // A handle is only an index and a generation, which in another manager could match an unrelated
  // tween.
  if (childManager != manager_) {
    LogWarning("tween: a sequence takes tweens of its own manager only; ignored");
    return *this;
  }
  manager_->AddToSequence(handle_, child, where, at);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // NaN and infinity become 0 here; the manager raises negative values to 0.
  if (manager_) manager_->AddIntervalToSequence(handle_, std::isfinite(seconds) ? seconds : 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (manager_) manager_->AddCallbackToSequence(handle_, std::move(callback), true, 0.0);
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (manager_) manager_->AddCallbackToSequence(handle_, std::move(callback), false, atSeconds);
  return *this;
}

}  // namespace platform
