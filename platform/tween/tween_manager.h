#pragma once
// TweenManager: every running tween, stepped by the frame loop. (Being built.)
namespace platform {

enum class TweenUpdate { Normal, PhysicsStep };

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  // Steps the tweens that run on `kind`: scaled ones by scaledDt, unscaled ones by unscaledDt (seconds).
  void Update(TweenUpdate kind, float scaledDt, float unscaledDt);
};

}  // namespace platform
