#pragma once
// The two simulated advertising networks and what of them a player sees.
//
// SimulatedAdNetwork behaves like a phone's advertising SDK: it initialises after a delay, every load
// answers after a delay, and whether an ad fills, fails to load or fails to show follows the run's
// AdOutcomes (`--ads`), per network and format. Its callbacks come the way an SDK's do: as work of the
// ServiceScheduler (the worker thread on desktop, a main-thread timer on the web), never on the caller's
// stack; the game's managers hand them to the main thread themselves.
//
// AdServices owns both networks and the screen they draw on: the banners on show (size in dp at an
// anchor, scaled to the screen) and at most one full-screen advertisement at a time, with its close
// button (an interstitial's or app-open's appears after closeButtonSeconds) and, for rewarded kinds, the
// countdown whose end earns the reward. The front end draws this state on top of the game and the bot
// reads it to tap the close button; while a full-screen advertisement shows, touches are its own
// (TakeInput) and never reach the game's interface.
//
// Threads: requests, the screen state, TakeInput and Update are main-thread only; the record of loaded
// ads is guarded by a mutex because the load answers arrive on the SDK thread.
// Relies on: ServiceScheduler, platform::Input (touches and screen size). Never: calls a game callback on
// the main thread's stack of the request, or shows two full-screen advertisements at once.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/rect.h"

namespace platform {

class Input;
class ServiceScheduler;

enum class AdNetworkId { Primary = 0, Secondary = 1 };
enum class AdFormat { Banner = 0, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
// Fill: loads and shows. NoFill: the load fails. Fail: loads, then fails to show. Close: loads and shows,
// and the player closes a rewarded advertisement before it has paid out (other formats: as Fill).
enum class AdOutcome { Fill = 0, NoFill, Fail, Close };
inline constexpr int kAdNetworks = 2;
inline constexpr int kAdFormats = 5;

[[nodiscard]] const char* AdNetworkName(AdNetworkId n) noexcept;  // "primary", "secondary"
[[nodiscard]] const char* AdFormatName(AdFormat f) noexcept;       // "banner", "interstitial", ...
[[nodiscard]] const char* AdOutcomeName(AdOutcome o) noexcept;     // "fill", "nofill", "fail", "close"
[[nodiscard]] inline bool IsRewardedFormat(AdFormat f) noexcept {
  return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}

// How every request of the run turns out, per network and format.
struct AdOutcomes {
  std::array<std::array<AdOutcome, kAdFormats>, kAdNetworks> table{};
  [[nodiscard]] AdOutcome Of(AdNetworkId n, AdFormat f) const noexcept {
    return table[static_cast<size_t>(n)][static_cast<size_t>(f)];
  }
  void Set(AdNetworkId n, AdFormat f, AdOutcome o) noexcept { table[static_cast<size_t>(n)][static_cast<size_t>(f)] = o; }
  // "fill", or a comma list of items, each an outcome for everything or NETWORK.FORMAT=OUTCOME (NETWORK
  // primary or secondary; FORMAT banner, interstitial, rewarded, rewardedinterstitial or appopen). Later
  // items override earlier ones. False with `error` set (naming the bad item) on anything else.
  static bool Parse(const std::string& text, AdOutcomes& out, std::string& error);
};

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
  bool operator==(const AdSize&) const = default;
};
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
[[nodiscard]] const char* AdPositionName(AdPosition p) noexcept;

struct AdTimings {
  double initSeconds = 0.5;          // until a network reports initialised
  double loadSeconds = 0.5;          // until a load answers
  double closeButtonSeconds = 2.0;   // an interstitial's or app-open's close button appears after this
  double rewardedSeconds = 5.0;      // a rewarded advertisement's countdown
  double earlyCloseSeconds = 1.0;    // with Close, the player gives up after this much of the countdown
};

// Extras of a request ("npa" = "1" asks for non-personalised advertisements).
using AdExtras = std::map<std::string, std::string>;

class AdServices;

class SimulatedAdNetwork {
 public:
  using Callback = std::function<void()>;
  // adId > 0 and empty error when it filled; adId 0 and the network's message otherwise.
  using LoadCallback = std::function<void(int adId, const std::string& error)>;
  struct ShowEvents {
    Callback opened;
    std::function<void(const std::string& error)> failedToShow;
    Callback rewardEarned;                     // rewarded kinds, once, when the countdown ends
    std::function<void(bool watchedToEnd)> closed;
  };
  struct Request {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    AdExtras extras;
  };

  SimulatedAdNetwork(AdNetworkId id, AdServices& owner);

  [[nodiscard]] AdNetworkId id() const noexcept { return id_; }
  // Main thread. `onComplete` runs (SDK thread) once, after initSeconds. A second call only calls back.
  void Initialize(Callback onComplete);
  [[nodiscard]] bool initialized() const noexcept { return initialized_.load(); }

  // Main thread: a full-screen advertisement (any format but Banner) loads; `done` answers later with the
  // id returned here. A load asked for while the network is still initialising answers once it is ready
  // (as a phone SDK queues early requests); one asked of a network never initialised fails.
  int Load(Request request, LoadCallback done);
  // Main thread: shows a loaded advertisement. Every outcome is reported through `events`, later.
  void Show(int adId, ShowEvents events);
  // Main thread: forgets an advertisement (loaded or not); a load still under way then answers nothing.
  void Destroy(int adId);

  // Banners: a view is created for a unit, size and anchor, loads (answering `done` later) and shows
  // itself once loaded while it is not hidden. Main thread.
  int CreateBanner(Request request, AdSize size, AdPosition position, LoadCallback done);
  void SetBannerHidden(int viewId, bool hidden);
  void DestroyBanner(int viewId);

  // The last request's extras, per format (what a test checks consent against). Main thread.
  [[nodiscard]] const AdExtras* lastExtras(AdFormat f) const;
  // Every request made, in order: "format unit" (for tests and the debug log).
  [[nodiscard]] const std::vector<std::string>& requests() const noexcept { return requests_; }

 private:
  friend class AdServices;
  enum class State { Loading, Loaded, Failed, Used };
  struct Ad {
    AdFormat format;
    std::string unit;
    AdOutcome outcome;
    State state = State::Loading;
    bool banner = false;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool hidden = false;
  };
  void Answer(int adId, LoadCallback done);

  AdNetworkId id_;
  AdServices* owner_;
  std::atomic<bool> initialized_{false};
  std::atomic<bool> initializing_{false};
  mutable std::mutex mutex_;  // ads_: load answers change it on the SDK thread
  std::map<int, Ad> ads_;
  int nextId_ = 1;
  std::map<AdFormat, AdExtras> lastExtras_;
  std::vector<std::string> requests_;
};

// A banner as the player sees it.
struct BannerOnScreen {
  AdNetworkId network;
  std::string unit;
  AdSize size;
  AdPosition position;
  Rect rect;  // pixels, origin bottom-left
};

// The full-screen advertisement on show, as the player sees it.
struct FullScreenAd {
  AdNetworkId network = AdNetworkId::Primary;
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  int adId = 0;
  double shownAt = 0.0;          // services' time
  double elapsed = 0.0;          // seconds on show
  bool rewarded = false;         // a countdown earns a reward
  double countdown = 0.0;        // seconds left before the reward (rewarded kinds)
  bool rewardEarned = false;
  bool closeButtonVisible = false;
  bool playerClosesEarly = false;  // the run's outcome is Close: the player gives up before the reward
  Rect closeButton;              // pixels
};

class AdServices {
 public:
  AdServices(ServiceScheduler& scheduler);
  ~AdServices();
  AdServices(const AdServices&) = delete;
  AdServices& operator=(const AdServices&) = delete;

  void Configure(const AdOutcomes& outcomes) { outcomes_ = outcomes; }
  // The `--ads` text (AdOutcomes::Parse); false with `error` set, and nothing changed, when it is bad.
  bool Configure(const std::string& text, std::string& error) {
    AdOutcomes o;
    if (!AdOutcomes::Parse(text, o, error)) return false;
    outcomes_ = o;
    return true;
  }
  void SetTimings(const AdTimings& timings) { timings_ = timings; }
  [[nodiscard]] const AdOutcomes& outcomes() const noexcept { return outcomes_; }
  [[nodiscard]] const AdTimings& timings() const noexcept { return timings_; }

  [[nodiscard]] SimulatedAdNetwork& network(AdNetworkId id) noexcept { return *networks_[static_cast<size_t>(id)]; }
  [[nodiscard]] SimulatedAdNetwork& primary() noexcept { return network(AdNetworkId::Primary); }
  [[nodiscard]] SimulatedAdNetwork& secondary() noexcept { return network(AdNetworkId::Secondary); }

  // Main thread, once per frame (PlatformServices::Drain, before the scheduler): moves the full-screen
  // advertisement's countdown on; its end earns the reward.
  void Update(double now);
  // Main thread, right after the input snapshot: while a full-screen advertisement shows every touch is
  // its own (a tap on the close button closes it). True when the game's interface must not see them.
  bool TakeInput(const Input& input);
  // Main thread: the player's tap on the close button (what TakeInput does with a tap on it). False
  // when nothing shows or the button is not there yet.
  bool TapClose();

  // Where a player taps now, if anywhere: the close button of a full-screen advertisement once it is
  // there, for a rewarded one only after the reward (or, when the run's outcome is Close, after
  // earlyCloseSeconds of the countdown). The bot and the tests act on this; a person decides alone.
  [[nodiscard]] std::optional<Vec2> WhereAPlayerTaps() const;

  // What the screen shows (screen size in pixels, for the layout).
  [[nodiscard]] std::vector<BannerOnScreen> Banners(int screenWidth, int screenHeight) const;
  [[nodiscard]] const std::optional<FullScreenAd>& fullScreen() const noexcept { return fullScreen_; }
  // Screen pixels per dp: the short side of the screen counts as 360 dp, as on a phone.
  [[nodiscard]] static float Scale(int screenWidth, int screenHeight) noexcept;
  [[nodiscard]] static Rect BannerRect(AdSize size, AdPosition position, int screenWidth, int screenHeight);
  [[nodiscard]] static Rect CloseButtonRect(int screenWidth, int screenHeight);

  [[nodiscard]] ServiceScheduler& scheduler() noexcept { return *scheduler_; }

 private:
  friend class SimulatedAdNetwork;
  void Layout(int screenWidth, int screenHeight);

  ServiceScheduler* scheduler_;
  AdOutcomes outcomes_;
  AdTimings timings_;
  std::array<std::unique_ptr<SimulatedAdNetwork>, kAdNetworks> networks_;
  std::optional<FullScreenAd> fullScreen_;
  SimulatedAdNetwork::ShowEvents fullScreenEvents_;
  int screenWidth_ = 1280, screenHeight_ = 720;
  double now_ = 0.0;
};

}  // namespace platform
