/*
 * Turns an outcome text into a table of results per network and format, then plays each
 * advertisement request against that table. A request becomes a record in the network's ads_ map,
 * a delayed Answer moves it to Loaded or Failed, and Show copies a loaded one into the single
 * full-screen slot of AdServices. From there Update advances its clock and TapClose empties the
 * slot, both reporting through the events that Show stored. Banners stay in the map and are read
 * from it whenever the screen is drawn. Game callbacks are posted to the scheduler or run from its
 * work, so they arrive after the request has returned.
 */
#include "platform/services/ad_network.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/input/input.h"
#include "platform/services/service_scheduler.h"

namespace platform {

// Parse compares its input with the strings of these name functions, so changing one also changes
// the accepted `--ads` text.
const char* AdNetworkName(AdNetworkId n) noexcept { return n == AdNetworkId::Primary ? "primary" : "secondary"; }

const char* AdFormatName(AdFormat f) noexcept {
  switch (f) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewardedinterstitial";
    case AdFormat::AppOpen: return "appopen";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "banner";
}

const char* AdOutcomeName(AdOutcome o) noexcept {
  switch (o) {
    case AdOutcome::Fill: return "fill";
    case AdOutcome::NoFill: return "nofill";
    case AdOutcome::Fail: return "fail";
    case AdOutcome::Close: return "close";
  }
  return "fill";
}

const char* AdPositionName(AdPosition p) noexcept {
  switch (p) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
    case AdPosition::Center: return "center";
  }
  return "top";
}

namespace {

bool ParseOutcome(const std::string& s, AdOutcome& out) {
  for (AdOutcome o : {AdOutcome::Fill, AdOutcome::NoFill, AdOutcome::Fail, AdOutcome::Close})
    if (s == AdOutcomeName(o)) {
      out = o;
      return true;
    }
  return false;
}

}  // namespace

// Works on a local table that starts as Fill everywhere and copies it to `out` only at the end, so
// a bad item leaves the caller's table as it was. Items apply from left to right:
// "nofill,primary.banner=fill" first sets all ten cells to NoFill, then puts the primary banner
// back to Fill.
bool AdOutcomes::Parse(const std::string& text, AdOutcomes& out, std::string& error) {
  AdOutcomes result;
  const std::vector<std::string> items = Split(text, ',');
  if (Trim(text).empty()) {
    error = "--ads needs an outcome: fill, nofill, fail or close, or NETWORK.FORMAT=OUTCOME items";
    return false;
  }
  for (const std::string& raw : items) {
    const std::string item(Trim(raw));
    const size_t eq = item.find('=');
    AdOutcome outcome = AdOutcome::Fill;
    if (eq == std::string::npos) {
      if (!ParseOutcome(item, outcome)) {
        error = "--ads: unknown outcome \"" + item + "\" (fill, nofill, fail or close)";
        return false;
      }
      // A bare outcome overwrites every cell, including those set by earlier NETWORK.FORMAT items,
      // so it belongs at the front of the list.
      for (auto& network : result.table) network.fill(outcome);
      continue;
    }
    const std::string key(Trim(item.substr(0, eq))), value(Trim(item.substr(eq + 1)));
    const size_t dot = key.find('.');
    const std::string networkName = dot == std::string::npos ? key : key.substr(0, dot);
    // A key without a dot leaves the format name empty. That matches no format, so "primary=fill"
    // is rejected below.
    const std::string formatName = dot == std::string::npos ? std::string() : key.substr(dot + 1);
    int network = -1, format = -1;
    for (int n = 0; n < kAdNetworks; ++n)
      if (networkName == AdNetworkName(static_cast<AdNetworkId>(n))) network = n;
    for (int f = 0; f < kAdFormats; ++f)
      if (formatName == AdFormatName(static_cast<AdFormat>(f))) format = f;
    if (network < 0 || format < 0) {
      error = "--ads: \"" + item +
              "\" is not NETWORK.FORMAT=OUTCOME (NETWORK primary or secondary; FORMAT banner, interstitial, "
              "rewarded, rewardedinterstitial or appopen)";
      return false;
    }
    if (!ParseOutcome(value, outcome)) {
      error = "--ads: unknown outcome \"" + value + "\" in \"" + item + "\" (fill, nofill, fail or close)";
      return false;
    }
    result.Set(static_cast<AdNetworkId>(network), static_cast<AdFormat>(format), outcome);
  }
  out = result;
  return true;
}

// --- SimulatedAdNetwork ------------------------------------------------------------------------------

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkId id, AdServices& owner) : id_(id), owner_(&owner) {}

void SimulatedAdNetwork::Initialize(Callback onComplete) {
  ServiceScheduler& scheduler = owner_->scheduler();
  // A call during start-up waits a full initSeconds of its own: with 0.5 s, a second call at 0.2 s
  // is answered at 0.7 s, after the flag was set at 0.5 s. Once initialised, the answer is still
  // posted, with no delay.
  if (initialized() || initializing_.load()) {
    if (onComplete) scheduler.After(initialized() ? 0.0 : owner_->timings().initSeconds, std::move(onComplete));
    return;
  }
  // Set before the work is queued so that a repeated call cannot start a second initialisation. It
  // stays true afterwards, which is why other code tests initialized_ first.
  initializing_.store(true);
  scheduler.After(owner_->timings().initSeconds, [this, onComplete = std::move(onComplete)] {
    // Set before the callback runs, so a callback that checks initialized() sees true.
    initialized_.store(true);
    if (onComplete) onComplete();
  });
}

int SimulatedAdNetwork::Load(Request request, LoadCallback done) {
  // The outcome is fixed when the request is made; a later Configure affects only later loads.
  const AdOutcome outcome = owner_->outcomes().Of(id_, request.format);
  int adId = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids start at 1, which leaves 0 free to mean failure in the load callback.
    adId = nextId_++;
    ads_[adId] = Ad{request.format, request.unit, outcome};
  }
  requests_.push_back(std::string(AdFormatName(request.format)) + " " + request.unit);
  lastExtras_[request.format] = request.extras;
  owner_->scheduler().After(owner_->timings().loadSeconds, [this, adId, done = std::move(done)]() mutable {
    Answer(adId, std::move(done));
  });
  return adId;
}

void SimulatedAdNetwork::Answer(int adId, LoadCallback done) {
  // SDK thread.
  std::string error;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ads_.find(adId);
    if (it == ads_.end()) return;  // destroyed while loading: nobody asked any more
    Ad& ad = it->second;
    // Checks again after another loadSeconds until the network is ready. With 0.5 s to initialise
    // and 0.2 s to load, a request at time 0 is checked at 0.2 and 0.4 s and answered at 0.6 s.
    if (!initialized_.load() && initializing_.load()) {
      // Still starting: the request waits for the network, then takes its own time to load.
      owner_->scheduler().After(owner_->timings().loadSeconds, [this, adId, done = std::move(done)]() mutable {
        Answer(adId, std::move(done));
      });
      return;
    }
    if (!initialized_.load()) {
      ad.state = State::Failed;
      error = "the network is not initialised";
    } else if (ad.outcome == AdOutcome::NoFill) {
      ad.state = State::Failed;
      error = std::string("no fill for ") + AdFormatName(ad.format) + " unit \"" + ad.unit + "\"";
    } else {
      // Fail and Close count as loaded here too; they only make a difference once the
      // advertisement is shown.
      ad.state = State::Loaded;
    }
  }
  // Called after the lock is released, because the mutex is not recursive and the callback may
  // call back into this network.
  if (done) done(error.empty() ? adId : 0, error);
}

void SimulatedAdNetwork::Show(int adId, ShowEvents events) {
  ServiceScheduler& scheduler = owner_->scheduler();
  // Posts the failure instead of calling it on the caller's stack. It moves the callback out of
  // `events`, so each path uses it once and then returns.
  auto fail = [&scheduler, &events](std::string why) {
    if (events.failedToShow)
      scheduler.After(0.0, [f = std::move(events.failedToShow), why = std::move(why)] { f(why); });
  };
  Ad ad{};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ads_.find(adId);
    if (it == ads_.end() || it->second.state != State::Loaded || it->second.banner) {
      fail("the advertisement is not loaded");
      return;
    }
    ad = it->second;
    // This happens before the checks below, so a show refused because of a Fail outcome or an
    // occupied screen still uses the advertisement up, and a new load is needed.
    it->second.state = State::Used;  // an advertisement shows once
  }
  if (ad.outcome == AdOutcome::Fail) {
    fail(std::string("the ") + AdFormatName(ad.format) + " failed to show");
    return;
  }
  if (owner_->fullScreen_) {
    fail("another advertisement is on the screen");
    return;
  }
  FullScreenAd f;
  f.network = id_;
  f.format = ad.format;
  f.unit = ad.unit;
  f.adId = adId;
  // The time of the latest Update, not of this call, so elapsed time is measured on the same clock
  // that Update uses.
  f.shownAt = owner_->now_;
  f.rewarded = IsRewardedFormat(ad.format);
  f.countdown = f.rewarded ? owner_->timings().rewardedSeconds : 0.0;
  f.closeButtonVisible = f.rewarded;  // a rewarded one can always be given up (for no reward)
  f.playerClosesEarly = f.rewarded && ad.outcome == AdOutcome::Close;
  f.closeButton = AdServices::CloseButtonRect(owner_->screenWidth_, owner_->screenHeight_);
  owner_->fullScreen_ = f;
  // `opened` is copied here, before the next line moves the whole set of events away for Update
  // and TapClose.
  if (events.opened) scheduler.After(0.0, events.opened);
  owner_->fullScreenEvents_ = std::move(events);
}

// An unknown id is ignored. An advertisement already on the screen stays there, since the
// full-screen slot holds its own copy.
void SimulatedAdNetwork::Destroy(int adId) {
  std::lock_guard<std::mutex> lock(mutex_);
  ads_.erase(adId);
}

int SimulatedAdNetwork::CreateBanner(Request request, AdSize size, AdPosition position, LoadCallback done) {
  // Forces the format so that the outcome lookup and the request log use the banner entry whatever
  // the caller passed.
  request.format = AdFormat::Banner;
  const int viewId = Load(std::move(request), std::move(done));
  // Taken only after Load has returned, because Load locks the same mutex.
  std::lock_guard<std::mutex> lock(mutex_);
  Ad& ad = ads_[viewId];
  ad.banner = true;
  ad.size = size;
  ad.position = position;
  return viewId;
}

void SimulatedAdNetwork::SetBannerHidden(int viewId, bool hidden) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = ads_.find(viewId);
  if (it != ads_.end() && it->second.banner) it->second.hidden = hidden;
}

void SimulatedAdNetwork::DestroyBanner(int viewId) { Destroy(viewId); }

// Null until the format has been requested. The pointer leads into the map, so the next load of
// that format changes what it shows.
const AdExtras* SimulatedAdNetwork::lastExtras(AdFormat f) const {
  auto it = lastExtras_.find(f);
  return it == lastExtras_.end() ? nullptr : &it->second;
}

// --- AdServices -----------------------------------------------------------------------------------------

AdServices::AdServices(ServiceScheduler& scheduler) : scheduler_(&scheduler) {
  // Each network sits at the index of its enum value, which network() relies on.
  for (int n = 0; n < kAdNetworks; ++n)
    networks_[static_cast<size_t>(n)] = std::make_unique<SimulatedAdNetwork>(static_cast<AdNetworkId>(n), *this);
}

AdServices::~AdServices() = default;

float AdServices::Scale(int screenWidth, int screenHeight) noexcept {
  // The lower bound of 1 keeps the scale above zero for an empty screen. A 1280x720 screen gives
  // 720 / 360 = 2 pixels per dp, and so does 720x1280.
  const int shortSide = std::max(1, std::min(screenWidth, screenHeight));
  return static_cast<float>(shortSide) / 360.0f;
}

Rect AdServices::BannerRect(AdSize size, AdPosition position, int w, int h) {
  const float s = Scale(w, h);
  const float bw = static_cast<float>(size.width) * s, bh = static_cast<float>(size.height) * s;
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  // Starts centred at the top; y grows upwards, so the top edge is H - bh. On 1280x720 a 320x50
  // banner is 640x100 pixels at x 320, with y 620 for Top and 0 for Bottom.
  float x = (W - bw) * 0.5f, y = H - bh;
  switch (position) {
    case AdPosition::Top: break;
    case AdPosition::Bottom: y = 0.0f; break;
    case AdPosition::TopLeft: x = 0.0f; break;
    case AdPosition::TopRight: x = W - bw; break;
    case AdPosition::BottomLeft: x = 0.0f; y = 0.0f; break;
    case AdPosition::BottomRight: x = W - bw; y = 0.0f; break;
    case AdPosition::Center: y = (H - bh) * 0.5f; break;
  }
  return {x, y, bw, bh};
}

Rect AdServices::CloseButtonRect(int w, int h) {
  const float s = Scale(w, h);
  // On 1280x720 this gives an 80 pixel square with a 24 pixel margin, placed at x 1176, y 616.
  const float side = 40.0f * s, margin = 12.0f * s;
  return {static_cast<float>(w) - side - margin, static_cast<float>(h) - side - margin, side, side};
}

void AdServices::Layout(int w, int h) {
  // A size without area is ignored and the last usable one is kept for the next Show.
  if (w <= 0 || h <= 0) return;
  screenWidth_ = w;
  screenHeight_ = h;
  if (fullScreen_) fullScreen_->closeButton = CloseButtonRect(w, h);
}

std::vector<BannerOnScreen> AdServices::Banners(int w, int h) const {
  std::vector<BannerOnScreen> out;
  for (const auto& net : networks_) {
    std::lock_guard<std::mutex> lock(net->mutex_);
    for (const auto& [id, ad] : net->ads_) {
      (void)id;
      if (!ad.banner || ad.hidden || ad.state != SimulatedAdNetwork::State::Loaded) continue;
      if (ad.outcome == AdOutcome::Fail) continue;  // loaded, but it never draws
      out.push_back({net->id(), ad.unit, ad.size, ad.position, BannerRect(ad.size, ad.position, w, h)});
    }
  }
  return out;
}

void AdServices::Update(double now) {
  // Stored even when nothing is showing, because Show stamps new advertisements with it.
  now_ = now;
  if (!fullScreen_) return;
  FullScreenAd& f = *fullScreen_;
  f.elapsed = now - f.shownAt;
  if (!f.rewarded) {
    // The small tolerance lets a sum of frame times that falls just short through rounding still
    // count as reaching the limit.
    f.closeButtonVisible = f.elapsed >= timings_.closeButtonSeconds - 1e-9;
    return;
  }
  f.countdown = std::max(0.0, timings_.rewardedSeconds - f.elapsed);
  if (!f.rewardEarned && f.countdown <= 1e-9) {
    // Guards the event so that later frames, where the countdown stays at 0, do not post it again.
    f.rewardEarned = true;
    if (fullScreenEvents_.rewardEarned) scheduler_->After(0.0, fullScreenEvents_.rewardEarned);
  }
}

bool AdServices::TapClose() {
  if (!fullScreen_ || !fullScreen_->closeButtonVisible) return false;
  // Read before the slot is cleared. Formats without a reward always report true; a rewarded one
  // reports true only once its reward was earned.
  const bool watched = !fullScreen_->rewarded || fullScreen_->rewardEarned;
  fullScreen_.reset();
  SimulatedAdNetwork::ShowEvents events = std::move(fullScreenEvents_);
  fullScreenEvents_ = {};
  if (events.closed) scheduler_->After(0.0, [closed = std::move(events.closed), watched] { closed(watched); });
  return true;
}

std::optional<Vec2> AdServices::WhereAPlayerTaps() const {
  if (!fullScreen_ || !fullScreen_->closeButtonVisible) return std::nullopt;
  const FullScreenAd& f = *fullScreen_;
  // With the default timings a rewarded advertisement is tapped after 5 s, or after 1 s when the
  // outcome is Close. Other formats are tapped as soon as the button appears.
  if (f.rewarded && !f.rewardEarned && !(f.playerClosesEarly && f.elapsed >= timings_.earlyCloseSeconds - 1e-9))
    return std::nullopt;
  return f.closeButton.center();
}

bool AdServices::TakeInput(const Input& input) {
  // Runs first so that the button is tested at its place for the current screen size.
  Layout(input.screenWidth(), input.screenHeight());
  if (!fullScreen_) return false;
  // A tap must both start and end on the button, so a drag onto it does nothing. The slot is
  // checked for every touch because TapClose may have emptied it earlier in the loop.
  for (const Touch& t : input.touches())
    if (t.phase == TouchPhase::Ended && fullScreen_ && fullScreen_->closeButton.Contains(t.position) &&
        fullScreen_->closeButton.Contains(t.startPosition))
      TapClose();
  // Also true in the frame that closes the advertisement, so the closing tap does not reach the
  // game underneath.
  return true;
}

}  // namespace platform
