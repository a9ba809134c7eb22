/*
 * Simulates an ad network with placeholder ads, keeping one slot per format that moves between
 * Empty, Loading, Loaded and Showing. Requests change the slot at once, while results are traced
 * and raised as events later through the scheduler. A slot's ticket ties such a delayed step to
 * the request that made it: a newer request raises the number, and the outdated step then does
 * nothing. Interstitials and rewarded videos need Load before Show, whereas ShowBanner loads by
 * itself.
 */
#include "sdk/services/house_ads.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/core/trace.h"
#include "sdk/services/scheduler.h"

namespace engine::services {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedVideo:
      return "rewardedVideo";
    case AdFormat::Banner:
      return "banner";
  }
  return "unknown";
}

HouseAds::HouseAds(World& world) : world_(&world) {
  fill_.Seed(settings_.seed);
}

// Reseeding restarts the fill sequence, so the same settings and the same calls give the same
// fills. Slots and steps already scheduled are left as they are.
void HouseAds::Configure(const HouseAdsSettings& settings) {
  settings_ = settings;
  fill_.Seed(settings_.seed);
}

// Arms a one-time failure. It is used up by the next load attempt of the format or, if an ad is
// already loaded, by its next Show.
void HouseAds::FailNext(AdFormat format) {
  slots_[Index(format)].failNext = true;
}

void HouseAds::Later(double seconds, std::function<void()> fn) {
  world_->Service<ServiceScheduler>().After(seconds, std::move(fn));
}

void HouseAds::TraceAd(std::string_view event, AdFormat f, std::string_view placement,
                       std::string_view why) {
  // Tracing is optional: without a Trace service the ad events are still raised, just not traced.
  if (Trace* trace = world_->FindService<Trace>()) {
    Trace::Fields fields = Trace::Fields::object();
    fields["event"] = std::string(event);
    fields["format"] = std::string(AdFormatName(f));
    if (!placement.empty()) fields["placement"] = std::string(placement);
    if (!why.empty()) fields["error"] = std::string(why);
    trace->Emit("ad", fields);
  }
}

// Decides whether a load fails and puts the reason in `why`. The one-time failure comes first,
// then the permanent setting, then chance.
bool HouseAds::TakeLoadFailure(AdFormat f, std::string& why) {
  Slot& slot = slots_[Index(f)];
  if (slot.failNext) {
    slot.failNext = false;
    why = "Load failed (test)";
    return true;
  }
  if (settings_.failLoads) {
    why = "Network error";
    return true;
  }
  // With a fill rate of 0.25, a draw of 0.30 gives "No fill" and 0.20 loads. A rate of 1 or more
  // skips the draw and leaves the sequence where it was.
  if (settings_.fillRate < 1.0f && fill_.Value() >= settings_.fillRate) {
    why = "No fill";
    return true;
  }
  return false;
}

void HouseAds::Load(AdFormat format) {
  if (format == AdFormat::Banner) return;  // banners load through ShowBanner
  Slot& slot = slots_[Index(format)];
  // A load under way, a loaded ad or a showing one makes this call a no-op, with no event raised.
  if (slot.state != State::Empty) return;
  slot.state = State::Loading;
  std::uint64_t ticket = ++slot.ticket;
  std::string why;
  // Settled now and not when the delay ends, so a later Configure or FailNext doesn't alter a load
  // already under way.
  bool fails = TakeLoadFailure(format, why);
  Later(settings_.loadSeconds, [this, format, ticket, fails, why] {
    Slot& s = slots_[Index(format)];
    if (s.ticket != ticket || s.state != State::Loading) return;
    if (fails) {
      s.state = State::Empty;
      TraceAd("loadFailed", format, {}, why);
      loadFailed.Raise(format, why);
    } else {
      s.state = State::Loaded;
      TraceAd("loaded", format, {});
      loaded.Raise(format);
    }
  });
}

void HouseAds::Show(AdFormat format, std::string placement) {
  if (format == AdFormat::Banner) {
    ShowBanner(std::move(placement));
    return;
  }
  Slot& slot = slots_[Index(format)];
  std::string why;
  if (slot.state == State::Showing) {
    why = "An ad is already showing";
  } else if (slot.state != State::Loaded) {
    why = "No ad loaded";
  } else if (slot.failNext || settings_.failShows) {
    slot.failNext = false;
    slot.state = State::Empty;  // a failed show uses the ad up, as the networks do
    why = "Show failed";
  }
  // A non-empty reason marks failure. Showing while another ad is up reports an error but leaves
  // that ad's slot untouched.
  if (!why.empty()) {
    Later(0, [this, format, placement, why] {
      TraceAd("showFailed", format, placement, why);
      showFailed.Raise(format, placement, why);
    });
    return;
  }
  // Taken at once, before `opened` is raised, so a second Show in the meantime is refused.
  slot.state = State::Showing;
  slot.placement = placement;
  std::uint64_t ticket = ++slot.ticket;
  Later(0, [this, format, placement, ticket] {
    // Close raises the ticket, so an ad closed before this step runs reports neither `opened` nor
    // `rewarded`.
    if (slots_[Index(format)].ticket != ticket) return;
    TraceAd("opened", format, placement);
    opened.Raise(format, placement);
    // The placeholder has nothing to watch: a rewarded video counts as watched once it is up.
    if (format == AdFormat::RewardedVideo && slots_[Index(format)].ticket == ticket) {
      // The ticket was tested again because an `opened` handler may have closed the ad; no reward
      // is given then.
      TraceAd("rewarded", format, placement);
      rewarded.Raise(placement);
    }
  });
}

void HouseAds::Close(AdFormat format) {
  if (format == AdFormat::Banner) {
    HideBanner();
    return;
  }
  Slot& slot = slots_[Index(format)];
  if (slot.state != State::Showing) return;
  slot.state = State::Empty;
  // Cancels an opening step that is still pending.
  ++slot.ticket;
  std::string placement = std::exchange(slot.placement, {});
  Later(0, [this, format, placement] {
    TraceAd("closed", format, placement);
    closed.Raise(format, placement);
  });
}

void HouseAds::ShowBanner(std::string placement) {
  Slot& slot = slots_[Index(AdFormat::Banner)];
  if (slot.state == State::Showing || slot.state == State::Loading) return;
  // A banner hidden earlier is still Loaded, so it comes back without the load delay or another
  // chance to fail.
  bool needsLoad = slot.state == State::Empty;
  std::string why;
  bool fails = needsLoad ? TakeLoadFailure(AdFormat::Banner, why) : false;
  slot.state = State::Loading;
  slot.placement = placement;
  std::uint64_t ticket = ++slot.ticket;
  Later(needsLoad ? settings_.loadSeconds : 0, [this, placement, ticket, fails, why] {
    Slot& s = slots_[Index(AdFormat::Banner)];
    // Hiding the banner or asking for it again after a hide changes the ticket, which silences
    // this result.
    if (s.ticket != ticket) return;
    if (fails) {
      s.state = State::Empty;
      TraceAd("bannerFailed", AdFormat::Banner, placement, why);
      bannerFailed.Raise(placement, why);
      return;
    }
    s.state = State::Showing;
    TraceAd("bannerShown", AdFormat::Banner, placement);
    bannerShown.Raise(placement);
  });
}

void HouseAds::HideBanner() {
  Slot& slot = slots_[Index(AdFormat::Banner)];
  // Remembered before the state changes, because `bannerHidden` is due just for a banner that was
  // really up, not for one still loading.
  bool wasUp = slot.state == State::Showing;
  if (slot.state == State::Loading) slot.state = State::Empty;
  // The ad is kept for the next ShowBanner; DestroyBanner is the call that discards it.
  if (slot.state == State::Showing) slot.state = State::Loaded;
  ++slot.ticket;
  if (wasUp)
    Later(0, [this] {
      TraceAd("bannerHidden", AdFormat::Banner, {});
      bannerHidden.Raise();
    });
}

void HouseAds::DestroyBanner() {
  // Hiding first cancels a pending load and schedules `bannerHidden` if the banner was up;
  // emptying the slot then forces the next ShowBanner to load anew.
  HideBanner();
  slots_[Index(AdFormat::Banner)].state = State::Empty;
}

}  // namespace engine::services
