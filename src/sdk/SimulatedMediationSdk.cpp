/*
 * Plays an ad mediation SDK from a MediationSim, with two kinds of ad. Full-screen ads go through
 * Load, Show, StartShowing and Finish, with loaded_ holding which units have an ad and showing_
 * the one on screen. Banners and medium rectangles are views, one per format, which LoadView keeps
 * refreshing on its own. Results reach the game through Deliver, which runs in a dispatcher turn
 * after the call that caused them. Posted work holds `this`, so the object must outlive it.
 */
#include "sdk/SimulatedMediationSdk.h"

#include <cmath>

#include "engine/automation/Trace.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "sdk/AdScreen.h"
#include "sdk/SdkRandomStream.h"

namespace sdk {

namespace {}

const char* MediationSdk::Name(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Mrec:
      return "mrec";
  }
  return "interstitial";
}

const char* MediationSdk::Name(MediationEvent::Kind kind) {
  using K = MediationEvent::Kind;
  switch (kind) {
    case K::Loaded:
      return "loaded";
    case K::LoadFailed:
      return "load_failed";
    case K::Displayed:
      return "displayed";
    case K::DisplayFailed:
      return "display_failed";
    case K::Hidden:
      return "hidden";
    case K::Reward:
      return "reward";
    case K::RevenuePaid:
      return "revenue_paid";
    case K::Clicked:
      return "clicked";
    case K::Collapsed:
      return "collapsed";
  }
  return "loaded";
}

// `random` may be null; a fill chance strictly between 0 and 1 then counts as no fill.
SimulatedMediationSdk::SimulatedMediationSdk(engine::Services& services, engine::Random* random, MediationSim sim,
                                             bool interactive)
    : services_(services),
      random_(random),
      sim_(std::move(sim)),
      fullScreen_(services.dispatcher, interactive, [this](uint64_t id, bool watched) { Finish(id, watched); }) {}

SimulatedMediationSdk::~SimulatedMediationSdk() {
  SetScreen(nullptr);
}

void SimulatedMediationSdk::SetScreen(AdScreen* screen) {
  // The old screen is still touched here, so it must be alive when it is replaced.
  if (screen_) screen_->onViewPressed = nullptr;
  screen_ = screen;
  fullScreen_.SetScreen(screen);
  if (!screen_) return;
  screen_->onViewPressed = [this] {
    // Only a medium rectangle that is on screen with an ad in it counts a press. The event takes
    // the unit now, so it still goes out if the view changes before the next turn.
    if (const auto& view = views_[Index(AdFormat::Mrec)]; view && view->visible && view->loaded) {
      const MediationEvent e = Event(MediationEvent::Kind::Clicked, AdFormat::Mrec, view->unit);
      services_.dispatcher.Post(0.0, [this, e] { Deliver(e); });
    }
  };
}

void SimulatedMediationSdk::Call(const char* call, nlohmann::ordered_json fields) {
  if (!services_.trace) return;
  nlohmann::ordered_json record{{"sdk", "mediation"}, {"call", call}};
  for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
  services_.trace->Write("sdk", record);
}

MediationEvent SimulatedMediationSdk::Event(MediationEvent::Kind kind, AdFormat format, const std::string& unit) const {
  MediationEvent e;
  e.kind = kind;
  e.format = format;
  e.unit = unit;
  // Other kinds leave the revenue fields at their defaults.
  if (kind == MediationEvent::Kind::RevenuePaid) {
    const FormatSim& f = sim_.of(format);
    e.revenue = f.revenue;
    e.networkName = f.networkName;
    e.formatLabel = f.formatLabel;
  }
  return e;
}

void SimulatedMediationSdk::Deliver(MediationEvent e) {
  if (services_.trace) {
    nlohmann::ordered_json record{
        {"sdk", "mediation"}, {"event", Name(e.kind)}, {"format", Name(e.format)}, {"unit", e.unit}};
    if (e.kind == MediationEvent::Kind::RevenuePaid) {
      record["revenue"] = e.revenue;
      record["network_name"] = e.networkName;
      record["format_label"] = e.formatLabel;
    }
    // Traced before the handler runs, so the calls the handler makes appear after the event that
    // led to them.
    services_.trace->Write("sdk_event", record);
  }
  if (auto& handler = handlers_[Index(e.format)]) handler(e);
}

bool SimulatedMediationSdk::NextFill(AdFormat format) {
  const auto& fill = sim_.of(format).fill;
  // Counts attempts per format, not per unit, and view refreshes count too. With fill [1, 0, 0.5],
  // the first load fills, the second fails, and the third and later ones draw with a chance of one
  // half. The list must not be empty.
  const int attempt = loads_[Index(format)]++;
  const double p = fill[std::min<size_t>(attempt, fill.size() - 1)];
  if (p >= 1.0) return true;
  if (p <= 0.0) return false;
  // Reached only for a chance between 0 and 1, so sims made of plain 0s and 1s take nothing from
  // the random stream.
  return random_ && random_->Value(random_->Stream(kRandomStream)) < p;
}

bool SimulatedMediationSdk::NextDisplay(AdFormat format) {
  const auto& display = sim_.of(format).display;
  const int attempt = shows_[Index(format)]++;
  // As with fills, the last entry repeats: [true, false] lets the first show through and fails
  // those after it. Shows refused earlier, for want of an ad or because one is showing, are not
  // counted.
  return display[std::min<size_t>(attempt, display.size() - 1)];
}

void SimulatedMediationSdk::SetSdkKey(const std::string&) {
  Call("set_sdk_key");  // the key itself is an account secret: it never goes into the trace
}

void SimulatedMediationSdk::Initialize() {
  Call("initialize");
  // Later calls are traced but bring no second answer. When the sim does not initialise, no answer
  // comes at all.
  if (initializing_ || !sim_.initializes) return;
  initializing_ = true;
  services_.dispatcher.Post(sim_.initDelay, [this] {
    if (services_.trace) services_.trace->Write("sdk_event", {{"sdk", "mediation"}, {"event", "initialized"}});
    if (initialized_) initialized_();
  });
}

void SimulatedMediationSdk::SetMuted(bool muted) {
  Call("set_muted", {{"muted", muted}});
  muted_ = muted;
}

bool SimulatedMediationSdk::IsReady(AdFormat format, const std::string& unit) {
  // A unit on screen is not ready even if its next ad has already loaded. The format goes into the
  // trace but has no say in the result.
  const bool ready = loaded_[unit] && !(showing_ && showing_->unit == unit);
  Call("is_ready", {{"format", Name(format)}, {"unit", unit}, {"result", ready}});
  return ready;
}

void SimulatedMediationSdk::Load(AdFormat format, const std::string& unit) {
  Call("load", {{"format", Name(format)}, {"unit", unit}});
  services_.dispatcher.Post(sim_.of(format).loadDelay, [this, format, unit] {
    // The attempt is counted when the answer falls due, not when asked, so the fill list follows
    // the order of answers. A failed load leaves an ad already held in place.
    const bool filled = NextFill(format);
    if (filled) loaded_[unit] = true;
    Deliver(Event(filled ? MediationEvent::Kind::Loaded : MediationEvent::Kind::LoadFailed, format, unit));
  });
}

void SimulatedMediationSdk::Show(AdFormat format, const std::string& unit) {
  Call("show", {{"format", Name(format)}, {"unit", unit}});
  services_.dispatcher.Post(0.0, [this, format, unit] {
    // Checked in the posted turn, so of two shows asked for together the first starts and the
    // second fails here. This failure does not use up a held ad, while one from NextDisplay below
    // does.
    if (showing_ || !loaded_[unit]) return Deliver(Event(MediationEvent::Kind::DisplayFailed, format, unit));
    loaded_[unit] = false;  // a shown ad is used up; the game loads the next one
    if (!NextDisplay(format)) return Deliver(Event(MediationEvent::Kind::DisplayFailed, format, unit));
    StartShowing(format, unit);
  });
}

void SimulatedMediationSdk::StartShowing(AdFormat format, const std::string& unit) {
  const FormatSim& f = sim_.of(format);
  // Set before the events go out, so a handler asking IsReady about this unit gets false, and
  // Finish has something to read.
  showing_ = Showing{format, unit};
  Deliver(Event(MediationEvent::Kind::Displayed, format, unit));
  Deliver(Event(MediationEvent::Kind::RevenuePaid, format, unit));
  // Undone by Finish; the two calls must stay paired or the app would remain in the background.
  services_.app.SetInBackground(true);
  const bool rewarded = format == AdFormat::Rewarded;
  fullScreen_.Show(rewarded ? "Rewarded video" : "Interstitial", rewarded, f.showSeconds, f.viewerCompletes);
}

bool SimulatedMediationSdk::EndFullScreen(bool watched) {
  return fullScreen_.End(watched);
}

void SimulatedMediationSdk::Finish(uint64_t id, bool watched) {
  // Must come first: past this point showing_ is taken to be set.
  if (!fullScreen_.Close(id)) return;  // already ended another way
  const Showing ended = *showing_;
  // Cleared before any event, so the handlers already see the screen as free. A watched rewarded
  // ad gives Reward, the return to the foreground, then Hidden; an unwatched one skips Reward.
  showing_.reset();
  if (ended.format == AdFormat::Rewarded && watched)
    Deliver(Event(MediationEvent::Kind::Reward, ended.format, ended.unit));
  services_.app.SetInBackground(false);
  Deliver(Event(MediationEvent::Kind::Hidden, ended.format, ended.unit));
}

// ---------------------------------------------------------------- banner and medium rectangle

void SimulatedMediationSdk::CreateBanner(const std::string& unit, AdAnchor anchor) {
  Call("create_banner", {{"format", "banner"}, {"unit", unit}, {"anchor", static_cast<int>(anchor)}});
  CreateView(AdFormat::Banner, unit, anchor);
}

void SimulatedMediationSdk::CreateMrec(const std::string& unit, AdAnchor anchor) {
  Call("create_mrec", {{"format", "mrec"}, {"unit", unit}, {"anchor", static_cast<int>(anchor)}});
  CreateView(AdFormat::Mrec, unit, anchor);
}

void SimulatedMediationSdk::SetBannerBackground(const std::string& unit, float r, float g, float b, float a) {
  // The colour goes into the trace alone; the screen is not told of it.
  Call("set_background", {{"format", "banner"}, {"unit", unit}, {"color", {r, g, b, a}}});
}

void SimulatedMediationSdk::CreateView(AdFormat format, const std::string& unit, AdAnchor anchor) {
  auto& view = views_[Index(format)];
  // Creating a view again replaces the one before and raises the generation, which ends the old
  // refresh chain: a LoadView still queued for generation 1 finds 2 and returns without posting
  // another.
  const uint64_t generation = view ? view->generation + 1 : 1;
  // Visibility carries over, so a view created again while shown appears by itself once it loads.
  const bool visible = view && view->visible;
  view = View{unit, anchor, false, visible, generation};
  if (screen_) screen_->HideView(format);
  // The view loads by itself once created, then again every refreshSeconds.
  services_.dispatcher.Post(sim_.of(format).loadDelay, [this, format, generation] { LoadView(format, generation); });
}

void SimulatedMediationSdk::LoadView(AdFormat format, uint64_t generation) {
  auto& view = views_[Index(format)];
  if (!view || view->generation != generation) return;
  view->loaded = NextFill(format);
  // Copied, as `seen` is, before Deliver runs the handler, which may create the view again and
  // change the entry `view` refers to.
  const std::string unit = view->unit;
  const bool seen = view->loaded && view->visible;  // a refresh of a view on screen is a new impression
  if (screen_) {
    if (seen)
      screen_->ShowView(format, view->anchor);
    else
      screen_->HideView(format);
  }
  Deliver(Event(view->loaded ? MediationEvent::Kind::Loaded : MediationEvent::Kind::LoadFailed, format, unit));
  if (seen) Impression(format, unit);
  // Posted after a failed load as well, so an empty view keeps trying, also while hidden.
  services_.dispatcher.Post(sim_.of(format).refreshSeconds,
                            [this, format, generation] { LoadView(format, generation); });
}

void SimulatedMediationSdk::Impression(AdFormat format, const std::string& unit) {
  Deliver(Event(MediationEvent::Kind::RevenuePaid, format, unit));
}

void SimulatedMediationSdk::ShowView(AdFormat format, const std::string& unit) {
  Call(format == AdFormat::Banner ? "show_banner" : "show_mrec", {{"format", Name(format)}, {"unit", unit}});
  auto& view = views_[Index(format)];
  // A view already visible is left alone, so repeated calls report no extra impression.
  if (!view || view->unit != unit || view->visible) return;
  view->visible = true;
  // Nothing to draw yet: the wish is remembered, and LoadView draws the view and reports the
  // impression once an ad fills.
  if (!view->loaded) return;
  if (screen_) screen_->ShowView(format, view->anchor);
  // The impression is reported later, like every answer of the SDK.
  services_.dispatcher.Post(0.0, [this, format, unit] {
    // Looked up afresh, because the view may have been hidden or replaced since; then no
    // impression is due.
    if (const auto& v = views_[Index(format)]; v && v->visible && v->loaded) Impression(format, unit);
  });
}

void SimulatedMediationSdk::HideView(AdFormat format, const std::string& unit) {
  Call(format == AdFormat::Banner ? "hide_banner" : "hide_mrec", {{"format", Name(format)}, {"unit", unit}});
  auto& view = views_[Index(format)];
  if (!view || view->unit != unit) return;
  // The loaded ad and the refresh chain stay, so showing the view again can draw it at once and
  // counts as a new impression.
  view->visible = false;
  if (screen_) screen_->HideView(format);
}

}  // namespace sdk
