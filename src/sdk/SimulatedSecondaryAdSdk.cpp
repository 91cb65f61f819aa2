/*
 * Simulates an ad network whose loads, shows and revenue follow per-format settings. The app holds
 * shared ad objects that pass their calls to one SDK object; it traces them and posts load and
 * show outcomes to the dispatcher, where Deliver traces the event and runs the app's handler.
 * Full-screen ads go from Load through Show and StartShowing to Finish, and showing_ admits one at
 * a time. Banners instead run a repeating Refresh chain guarded by a generation number. Attempt
 * counters are kept per format, not per unit, and pick the next entry of the settings' lists.
 */
#include "sdk/SimulatedSecondaryAdSdk.h"

#include <algorithm>

#include "engine/automation/Trace.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "sdk/AdScreen.h"
#include "sdk/SdkRandomStream.h"

namespace sdk {

namespace {
constexpr const char* kNoFill = "No fill";

// Where the overlay draws a banner of the network's position.
AdAnchor AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return AdAnchor::TopCenter;
    case AdPosition::Bottom:
      return AdAnchor::BottomCenter;
    case AdPosition::TopLeft:
      return AdAnchor::TopLeft;
    case AdPosition::TopRight:
      return AdAnchor::TopRight;
    case AdPosition::BottomLeft:
      return AdAnchor::BottomLeft;
    case AdPosition::BottomRight:
      return AdAnchor::BottomRight;
    case AdPosition::Center:
      return AdAnchor::Centered;
  }
  // Reached only by a value outside the enum, which falls back to the bottom edge.
  return AdAnchor::BottomCenter;
}
}  // namespace

const char* SecondaryAdSdk::Name(SecondaryFormat format) {
  switch (format) {
    case SecondaryFormat::Banner:
      return "banner";
    case SecondaryFormat::Interstitial:
      return "interstitial";
    case SecondaryFormat::Rewarded:
      return "rewarded";
    case SecondaryFormat::AppOpen:
      return "app_open";
  }
  return "banner";
}

// ---------------------------------------------------------------- the ad objects

struct SimulatedSecondaryAdSdk::Ad : std::enable_shared_from_this<Ad> {
  virtual ~Ad() = default;
  SimulatedSecondaryAdSdk* sdk = nullptr;  // null once the stand-in is gone
  SecondaryFormat format = SecondaryFormat::Banner;
  std::string unit;
  // Set by Destroy and not cleared again. The object lives on while shared pointers to it remain,
  // but Deliver then neither traces its events nor calls its handlers.
  bool destroyed = false;
};

// The accessors return references to the handler members of the ad itself, so a handler set or
// replaced after loading is the one that runs. A null from opened or failed means the format
// offers no such handler; the event is still traced, with an empty function in its place.
struct SimulatedSecondaryAdSdk::FullScreen : Ad {
  bool used = false;  // a full-screen ad shows once
  virtual const PaidHandler& paid() const = 0;
  virtual const std::function<void()>& closed() const = 0;
  virtual const std::function<void()>* opened() const { return nullptr; }
  virtual const std::function<void()>* failed() const { return nullptr; }
  // Lets a posted task share ownership of the ad, so the app may drop its own pointer meanwhile.
  // It needs an ad already owned by a shared_ptr, as Load creates them.
  std::shared_ptr<FullScreen> self() { return std::static_pointer_cast<FullScreen>(shared_from_this()); }
};

class SimulatedSecondaryAdSdk::Banner final : public BannerView, public Ad {
 public:
  AdPosition position = AdPosition::Top;
  bool loaded = false;
  bool visible = true;  // a loaded banner shows itself unless hidden
  // Number of the latest load request; a Refresh carrying an older number stops.
  uint64_t generation = 0;

  void LoadAd(const AdRequest&) override {
    if (sdk) sdk->LoadBanner(std::static_pointer_cast<Banner>(shared_from_this()));
  }
  void Show() override {
    if (sdk) sdk->ShowBanner(*this);
  }
  void Hide() override {
    if (!sdk) return;
    sdk->Call("hide_banner", format, unit);
    if (destroyed) return;
    // Refreshing goes on while hidden, but those loads report no paid event.
    visible = false;
    sdk->PlaceBanner(*this);
  }
  void SetPosition(AdPosition p) override {
    if (!sdk) return;
    sdk->Call("set_position", format, unit, {{"position", static_cast<int>(p)}});
    if (destroyed) return;
    position = p;
    sdk->PlaceBanner(*this);
  }
  void Destroy() override {
    if (sdk) sdk->Destroy(*this);
  }
};

class SimulatedSecondaryAdSdk::Interstitial final : public InterstitialAd, public FullScreen {
 public:
  bool CanShowAd() override { return sdk && sdk->CanShow(*this); }
  void Show() override {
    if (sdk) sdk->Show(self(), {});
  }
  void Destroy() override {
    if (sdk) sdk->Destroy(*this);
  }
  const PaidHandler& paid() const override { return OnAdPaid; }
  const std::function<void()>& closed() const override { return OnAdFullScreenContentClosed; }
};

class SimulatedSecondaryAdSdk::Rewarded final : public RewardedAd, public FullScreen {
 public:
  bool CanShowAd() override { return sdk && sdk->CanShow(*this); }
  void Show(std::function<void()> onReward) override {
    if (sdk) sdk->Show(self(), std::move(onReward));
  }
  void Destroy() override {
    if (sdk) sdk->Destroy(*this);
  }
  const PaidHandler& paid() const override { return OnAdPaid; }
  const std::function<void()>& closed() const override { return OnAdFullScreenContentClosed; }
};

class SimulatedSecondaryAdSdk::AppOpen final : public AppOpenAd, public FullScreen {
 public:
  void Show() override {
    if (sdk) sdk->Show(self(), {});
  }
  void Destroy() override {
    if (sdk) sdk->Destroy(*this);
  }
  const PaidHandler& paid() const override { return OnAdPaid; }
  const std::function<void()>& closed() const override { return OnAdFullScreenContentClosed; }
  const std::function<void()>* opened() const override { return &OnAdFullScreenContentOpened; }
  const std::function<void()>* failed() const override { return &OnAdFullScreenContentFailed; }
};

// ---------------------------------------------------------------- the stand-in

SimulatedSecondaryAdSdk::SimulatedSecondaryAdSdk(engine::Services& services, engine::Random* random, SecondarySim sim,
                                                 bool interactive)
    : services_(services),
      random_(random),
      sim_(std::move(sim)),
      fullScreen_(services.dispatcher, interactive, [this](uint64_t id, bool watched) { Finish(id, watched); }) {
  // The notifier reports what the app did in the next frame, like every answer of the SDK.
  appListener_ = services_.app.Subscribe([this](bool background) {
    services_.dispatcher.Post(0.0, [this, background] {
      auto listeners = appStateListeners_;  // a listener may subscribe or unsubscribe others
      for (auto& [id, listener] : listeners)
        if (listener) listener(background ? AppState::Background : AppState::Foreground);
    });
  });
}

SimulatedSecondaryAdSdk::~SimulatedSecondaryAdSdk() {
  services_.app.Unsubscribe(appListener_);
  SetScreen(nullptr);
  // The app shares ownership of the ads, so they can outlive this object. With the pointer
  // cleared, their methods return early instead of reaching a destroyed SDK.
  for (auto& weak : ads_)
    if (auto ad = weak.lock()) ad->sdk = nullptr;
}

void SimulatedSecondaryAdSdk::SetScreen(AdScreen* screen) {
  // Banners are drawn through screen_ directly and full-screen ads through the presenter, so both
  // need the pointer.
  screen_ = screen;
  fullScreen_.SetScreen(screen);
}

void SimulatedSecondaryAdSdk::Call(const char* call, SecondaryFormat format, const std::string& unit,
                                   nlohmann::ordered_json fields) {
  if (!services_.trace) return;
  nlohmann::ordered_json record{{"sdk", "secondary"}, {"call", call}, {"format", Name(format)}, {"unit", unit}};
  // Extra fields follow the common keys in the order given; one that repeats a common key would
  // replace its value.
  for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
  services_.trace->Write("sdk", record);
}

void SimulatedSecondaryAdSdk::Deliver(const Ad& ad, const char* event, const std::function<void()>& handler,
                                      nlohmann::ordered_json fields) {
  if (ad.destroyed) return;  // a destroyed ad reports nothing more
  if (services_.trace) {
    nlohmann::ordered_json record{
        {"sdk", "secondary"}, {"event", event}, {"format", Name(ad.format)}, {"unit", ad.unit}};
    for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
    services_.trace->Write("sdk_event", record);
  }
  // Runs after the trace write, so the event's record comes before anything the handler itself
  // causes to be traced.
  if (handler) handler();
}

// The amount comes from the format's settings, so it is the same for each impression. The lambda
// may hold the handler by reference because Deliver runs it before returning.
void SimulatedSecondaryAdSdk::DeliverPaid(const Ad& ad, const PaidHandler& handler) {
  const SecondaryFormatSim& f = Of(ad.format);
  const AdValue value{f.micros, f.currency};
  Deliver(ad, "paid",
          [&handler, value] {
            if (handler) handler(value);
          },
          {{"micros", value.Value}, {"currency", value.CurrencyCode}});
}

// Decides one load from a list of probabilities, which must not be empty; the last entry repeats
// once the list runs out. With {1.0, 0.0, 0.5}, the first load fills, the second fails, and the
// third and later ones each draw against 0.5. Only fractions draw a random number, so certain
// outcomes leave the stream where it was. Without a random source a fraction counts as no fill.
bool SimulatedSecondaryAdSdk::Next(const std::vector<double>& fill, int& attempts) {
  const double p = fill[std::min<size_t>(attempts++, fill.size() - 1)];
  if (p >= 1.0) return true;
  if (p <= 0.0) return false;
  return random_ && random_->Value(random_->Stream(kRandomStream)) < p;
}

// Same walk for yes/no lists, also non-empty: {true, false} answers true once, then false from
// there on.
bool SimulatedSecondaryAdSdk::NextFlag(const std::vector<bool>& flags, int& attempts) {
  return flags[std::min<size_t>(attempts++, flags.size() - 1)];
}

// Holds ads weakly, so the app alone decides how long an idle ad lives. Dropping expired entries
// at each addition keeps the list from growing with every ad ever loaded.
void SimulatedSecondaryAdSdk::Track(const std::shared_ptr<Ad>& ad) {
  std::erase_if(ads_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
  ads_.push_back(ad);
}

void SimulatedSecondaryAdSdk::Initialize(std::function<void()> onComplete) {
  if (services_.trace) services_.trace->Write("sdk", {{"sdk", "secondary"}, {"call", "initialize"}});
  // The call is traced, but onComplete is then never run, which lets a scenario play a network
  // that does not start.
  if (!sim_.initializes) return;
  // Every call gets its completion: each creation of the network's manager starts it again.
  services_.dispatcher.Post(sim_.initDelay, [this, onComplete = std::move(onComplete)] {
    if (services_.trace) services_.trace->Write("sdk_event", {{"sdk", "secondary"}, {"event", "initialized"}});
    if (onComplete) onComplete();
  });
}

void SimulatedSecondaryAdSdk::SetiOSAppPauseOnBackground(bool pause) {
  if (services_.trace)
    services_.trace->Write("sdk",
                           {{"sdk", "secondary"}, {"call", "set_ios_app_pause_on_background"}, {"pause", pause}});
}

int SimulatedSecondaryAdSdk::SubscribeAppState(std::function<void(AppState)> listener) {
  // Ids count up and are not reused, so a stale id cannot remove a later listener.
  appStateListeners_.emplace_back(++lastAppListener_, std::move(listener));
  return lastAppListener_;
}

void SimulatedSecondaryAdSdk::UnsubscribeAppState(int id) {
  // A notification round walks a copy of this list, so a listener removed during a round still
  // hears that one change.
  std::erase_if(appStateListeners_, [id](const auto& entry) { return entry.first == id; });
}

// ---------------------------------------------------------------- full-screen ads

template <class Impl, class Api>
void SimulatedSecondaryAdSdk::Load(SecondaryFormat format, const std::string& unit, LoadCallback<Api> done) {
  Call("load", format, unit);
  // The fill is decided when the delay has passed, not when the load is requested, so with
  // overlapping loads the list entries go out in order of completion.
  services_.dispatcher.Post(Of(format).loadDelay, [this, format, unit, done = std::move(done)] {
    auto ad = std::make_shared<Impl>();
    ad->sdk = this;
    ad->format = format;
    ad->unit = unit;
    // The ad object exists even for a failure because Deliver reads its format and unit. It is not
    // tracked, since the app receives null and never holds it.
    if (!Next(Of(format).fill, loads_[Index(format)])) {
      Deliver(*ad, "load_failed", [&done] {
        if (done) done(nullptr, kNoFill);
      });
      return;
    }
    Track(ad);
    // The local pointer and the callback's copy are the only owners, so an ad the callback does
    // not keep is freed after this task.
    Deliver(*ad, "loaded", [&done, &ad] {
      if (done) done(ad, "");
    });
  });
}

void SimulatedSecondaryAdSdk::LoadInterstitial(const std::string& unit, const AdRequest&,
                                               LoadCallback<InterstitialAd> done) {
  Load<Interstitial>(SecondaryFormat::Interstitial, unit, std::move(done));
}

void SimulatedSecondaryAdSdk::LoadRewarded(const std::string& unit, const AdRequest&, LoadCallback<RewardedAd> done) {
  Load<Rewarded>(SecondaryFormat::Rewarded, unit, std::move(done));
}

void SimulatedSecondaryAdSdk::LoadAppOpen(const std::string& unit, const AdRequest&, LoadCallback<AppOpenAd> done) {
  Load<AppOpen>(SecondaryFormat::AppOpen, unit, std::move(done));
}

bool SimulatedSecondaryAdSdk::CanShow(FullScreen& ad) {
  // NextFlag stands first so that each query uses up a list entry, even for a used or destroyed
  // ad. Moved behind the other tests, it would be skipped for such ads and later answers would
  // shift.
  const bool answer = NextFlag(Of(ad.format).showable, canShows_[Index(ad.format)]) && !ad.destroyed && !ad.used;
  Call("can_show", ad.format, ad.unit, {{"result", answer}});
  return answer;
}

void SimulatedSecondaryAdSdk::Show(const std::shared_ptr<FullScreen>& ad, std::function<void()> onReward) {
  Call("show", ad->format, ad->unit);
  // The task owns the ad, and its state is checked when the task runs: of two Show calls on one ad
  // in the same frame, the first can start and the second fails.
  services_.dispatcher.Post(0.0, [this, ad, onReward = std::move(onReward)] {
    const auto fail = [&] {
      const auto* failed = ad->failed();
      Deliver(*ad, "failed_to_show", failed ? *failed : std::function<void()>{});
    };
    // These refusals use up no display entry, and an ad refused because another is showing stays
    // unused, so it can be shown later. For a destroyed ad, Deliver drops the failure event as
    // well.
    if (showing_ || ad->used || ad->destroyed) return fail();
    // Set before the display check, so an ad that fails to display is spent too and has to be
    // loaded again.
    ad->used = true;
    if (!NextFlag(Of(ad->format).display, shows_[Index(ad->format)])) return fail();
    StartShowing(ad, onReward);
  });
}

void SimulatedSecondaryAdSdk::StartShowing(const std::shared_ptr<FullScreen>& ad, std::function<void()> onReward) {
  const SecondaryFormatSim& f = Of(ad->format);
  const bool rewarded = ad->format == SecondaryFormat::Rewarded;
  // Set before any handler runs, so code called from the handlers already sees this ad as showing.
  showing_ = Showing{ad, std::move(onReward)};
  const auto* opened = ad->opened();
  Deliver(*ad, "opened", opened ? *opened : std::function<void()>{});
  // Revenue is reported at opening, so an ad closed early has still been paid for.
  DeliverPaid(*ad, ad->paid());
  // An app-open ad comes as the app returns to the foreground, and leaves it there.
  if (ad->format != SecondaryFormat::AppOpen) services_.app.SetInBackground(true);
  const char* kind = rewarded                                 ? "Rewarded video"
                     : ad->format == SecondaryFormat::AppOpen ? "App-open ad"
                                                              : "Interstitial";
  fullScreen_.Show(kind, rewarded, f.showSeconds, f.viewerCompletes);
}

bool SimulatedSecondaryAdSdk::holdsAppInBackground() const {
  // Must exclude the same format as StartShowing and Finish do when they switch the background
  // state.
  return showing_ && showing_->ad->format != SecondaryFormat::AppOpen;
}

bool SimulatedSecondaryAdSdk::EndFullScreen(bool watched) {
  return fullScreen_.End(watched);
}

void SimulatedSecondaryAdSdk::Finish(uint64_t id, bool watched) {
  // The id ties the call to one showing; a late or second end must stop here, because showing_ may
  // be empty or hold a newer ad.
  if (!fullScreen_.Close(id)) return;  // already ended another way
  // Moved out and reset before the callbacks, so handlers see no ad showing, while the local copy
  // keeps the ad and its reward handler alive until the end.
  const Showing ended = std::move(*showing_);
  showing_.reset();
  const FullScreen& ad = *ended.ad;
  // A rewarded video watched to the end gives "reward", then the foreground, then "closed"; closed
  // early, it skips "reward" only.
  if (ad.format == SecondaryFormat::Rewarded && watched) Deliver(ad, "reward", ended.onReward);
  // Does not depend on the destroyed flag: an ad destroyed while showing loses its closing event,
  // but the app must still leave the background.
  if (ad.format != SecondaryFormat::AppOpen) services_.app.SetInBackground(false);
  Deliver(ad, "closed", ad.closed());
}

// ---------------------------------------------------------------- banner

std::shared_ptr<BannerView> SimulatedSecondaryAdSdk::CreateBannerView(const std::string& unit, AdSize,
                                                                      AdPosition position) {
  Call("create_banner", SecondaryFormat::Banner, unit, {{"position", static_cast<int>(position)}});
  auto banner = std::make_shared<Banner>();
  banner->sdk = this;
  banner->format = SecondaryFormat::Banner;
  banner->unit = unit;
  banner->position = position;
  Track(banner);
  return banner;
}

void SimulatedSecondaryAdSdk::LoadBanner(const std::shared_ptr<Banner>& banner) {
  Call("load", banner->format, banner->unit);
  if (banner->destroyed) return;
  // After two LoadAd calls the banner stands at 2, so the task carrying 1 returns without posting
  // again and a single refresh chain remains.
  const uint64_t generation = ++banner->generation;  // a new load drops the pending ones
  // A weak pointer, because the chain repeats: a strong one would keep a banner alive after the
  // app let it go.
  services_.dispatcher.Post(Of(SecondaryFormat::Banner).loadDelay,
                            [this, weak = std::weak_ptr<Banner>(banner), generation] { Refresh(weak, generation); });
}

// A banner loads on request, then again every refreshSeconds while it lives.
void SimulatedSecondaryAdSdk::Refresh(const std::weak_ptr<Banner>& weak, uint64_t generation) {
  const std::shared_ptr<Banner> banner = weak.lock();
  if (!banner || banner->destroyed || banner->generation != generation) return;
  const SecondaryFormatSim& f = Of(SecondaryFormat::Banner);
  // A failed refresh also clears loaded, so a banner that was on screen is taken down until a
  // later load fills.
  banner->loaded = Next(f.fill, loads_[Index(SecondaryFormat::Banner)]);
  PlaceBanner(*banner);
  if (banner->loaded) {
    Deliver(*banner, "loaded", {});
    if (banner->visible) DeliverPaid(*banner, banner->OnAdPaid);  // on screen: a new impression
  } else {
    Deliver(*banner, "load_failed", [&banner] {
      if (banner->OnBannerAdLoadFailed) banner->OnBannerAdLoadFailed(kNoFill);
    });
  }
  // Posted after failures as well, so a banner without an ad keeps trying at the same interval.
  services_.dispatcher.Post(f.refreshSeconds, [this, weak, generation] { Refresh(weak, generation); });
}

void SimulatedSecondaryAdSdk::ShowBanner(Banner& banner) {
  Call("show_banner", banner.format, banner.unit);
  // Showing a visible banner again is traced but counts no new impression.
  if (banner.destroyed || banner.visible) return;
  banner.visible = true;
  PlaceBanner(banner);
  // With nothing loaded, only the flag changes; the next successful Refresh draws the banner and
  // reports the impression.
  if (!banner.loaded) return;
  // The impression is reported later, like every answer of the SDK.
  services_.dispatcher.Post(0.0, [this, weak = std::weak_ptr<Ad>(banner.shared_from_this())] {
    const auto ad = std::static_pointer_cast<Banner>(weak.lock());
    // Checked again because the banner may have been hidden, emptied by a failed refresh or freed
    // since the call.
    if (ad && ad->visible && ad->loaded) DeliverPaid(*ad, ad->OnAdPaid);
  });
}

// Derives the drawing from the banner's flags, so it has to follow each change to them or to the
// position. Without a screen nothing is drawn, and events are reported just the same.
void SimulatedSecondaryAdSdk::PlaceBanner(Banner& banner) {
  if (!screen_) return;
  if (banner.loaded && banner.visible && !banner.destroyed)
    screen_->ShowView(AdFormat::Banner, AnchorOf(banner.position));
  else
    screen_->HideView(AdFormat::Banner);
}

void SimulatedSecondaryAdSdk::Destroy(Ad& ad) {
  Call("destroy", ad.format, ad.unit);
  // Repeated calls are traced but change nothing. A full-screen ad that is showing is only marked
  // here; its showing still ends through Finish.
  if (ad.destroyed) return;
  ad.destroyed = true;
  if (ad.format == SecondaryFormat::Banner && screen_) screen_->HideView(AdFormat::Banner);
}

}  // namespace sdk
