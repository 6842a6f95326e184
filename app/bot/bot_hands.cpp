/*
 * Turns gestures into touch events kept in two queues: the first goes out at the coming Feed, the
 * second takes its place afterwards, which puts a tap's release one feed behind its press. A
 * finger id is reserved when its gesture is asked for and freed as its release is fed, so gestures
 * asked for between two feeds get different ids.
 */
#include "app/bot/bot_hands.h"

#include <algorithm>

#include "platform/input/input.h"

namespace app::bot {

int BotHands::FreeFinger() const {
  for (int id = 0;; ++id)
    if (std::find(held_.begin(), held_.end(), id) == held_.end()) return id;
}

void BotHands::Tap(platform::Vec2 pixels) {
  const int finger = FreeFinger();
  held_.push_back(finger);
  now_.push_back({Pending::Kind::TouchDown, finger, pixels});
  releases_.push_back({Pending::Kind::TouchUp, finger, pixels});
}

void BotHands::LookDown(platform::Vec2 pixels) {
  // The lifted finger's id stays held until Feed, so the new press takes another: with only finger
  // 0 down, the queue gets up 0, then down 1.
  if (lookFinger_ >= 0) LookUp();
  lookFinger_ = FreeFinger();
  held_.push_back(lookFinger_);
  lookPosition_ = pixels;
  now_.push_back({Pending::Kind::TouchDown, lookFinger_, pixels});
}

void BotHands::LookMove(platform::Vec2 deltaPixels) {
  if (lookFinger_ < 0) return;
  lookPosition_ += deltaPixels;
  now_.push_back({Pending::Kind::TouchMove, lookFinger_, lookPosition_});
}

void BotHands::LookUp() {
  if (lookFinger_ < 0) return;
  now_.push_back({Pending::Kind::TouchUp, lookFinger_, lookPosition_});
  lookFinger_ = -1;
}

void BotHands::ReleaseAll() { LookUp(); }

void BotHands::Feed(platform::Input& input) {
  for (const Pending& p : now_) {
    switch (p.kind) {
      case Pending::Kind::TouchDown: input.FeedTouch(p.finger, platform::TouchAction::Down, p.position); break;
      case Pending::Kind::TouchMove: input.FeedTouch(p.finger, platform::TouchAction::Move, p.position); break;
      case Pending::Kind::TouchUp:
        input.FeedTouch(p.finger, platform::TouchAction::Up, p.position);
        // The id is free for the next finger once its release has gone out.
        held_.erase(std::remove(held_.begin(), held_.end(), p.finger), held_.end());
        break;
    }
  }
  // Everything in now_ has gone out, so the swap parks it in releases_ for the clear.
  now_.swap(releases_);
  releases_.clear();
}

}  // namespace app::bot
