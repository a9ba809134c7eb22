#include "engine/render/dynamic_resolution.h"

#include <algorithm>
#include <cmath>

namespace engine {

DynamicResolution::DynamicResolution(DynamicResolutionOptions options)
    : options_(options), scale_(options.maxScale), raiseWaitMs_(options.raiseWaitMs) {
  options_.minScale = std::clamp(options_.minScale, 0.01f, options_.maxScale);
  options_.window = std::max<std::size_t>(options_.window, 1);
  recent_.reserve(options_.window + 1);
}

double DynamicResolution::Median() const {
  std::vector<double> sorted = recent_;
  const auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
  std::nth_element(sorted.begin(), mid, sorted.end());
  return *mid;
}

double DynamicResolution::Pace(double median) const {
  const DynamicResolutionOptions& o = options_;
  if (median > o.maxPaceMs) return 0;
  const double refreshes = std::round(median / o.targetMs);
  if (refreshes < 2 || std::abs(median - refreshes * o.targetMs) > o.paceTolerance * median)
    return 0;
  std::vector<double> sorted = recent_;
  std::sort(sorted.begin(), sorted.end());
  const double low = sorted[sorted.size() / 4], high = sorted[(sorted.size() * 3) / 4];
  return high - low <= o.steadyShare * median ? median : 0;
}

void DynamicResolution::SetScale(float scale) {
  scale_ = scale;
  ++changes_;
  // The new size is judged by frames drawn at it only.
  recent_.clear();
  fastMs_ = 0;
}

bool DynamicResolution::AddFrame(double intervalMs) {
  if (!(intervalMs > 0)) return false;
  clockMs_ += intervalMs;
  const DynamicResolutionOptions& o = options_;
  // A raise that has held long enough was right: the next one may come as soon as the first.
  if (lastRaiseMs_ >= 0 && clockMs_ - lastRaiseMs_ >= o.raiseHoldMs) {
    raiseWaitMs_ = o.raiseWaitMs;
    lastRaiseMs_ = -1;
  }
  if (intervalMs < o.stallMs) {
    stallsInARow_ = 0;
    recent_.push_back(intervalMs);
    if (recent_.size() > o.window) recent_.erase(recent_.begin());
    if (recent_.size() < o.window) return false;
  } else if (++stallsInARow_ < o.stallsInARowAreFrames) {
    recent_.clear();
    fastMs_ = 0;
    return false;
  } else {
    // Not stalls but the frames themselves: a device this slow must not wait a whole window
    // of them before the scale goes down.
    recent_.assign(o.window, intervalMs);
  }

  const double median = Median();
  // Frames as fast as the display's full rate again: no slower pace holds them any more.
  if (paceMs_ > 0 && median <= o.targetMs * o.fastFactor) paceMs_ = 0;
  // The first window after a lowering says whether fewer pixels helped.
  const float loweredFrom = loweredFrom_;
  loweredFrom_ = 0;
  const double aim = aimMs();
  if (median > aim * o.slowFactor) {
    fastMs_ = 0;
    const bool helped = loweredFrom == 0 || median < loweredFromMs_ * (1.0 - o.helpedShare);
    if (!helped) {
      if (const double pace = Pace(median); pace > 0) {
        // Held to a pace that pixels do not change: aim at it, with the pixels back.
        paceMs_ = pace;
        SetScale(loweredFrom);
        return true;
      }
    }
    if (scale_ <= o.minScale) return false;
    // Pixels cost about the same each, so the area goes down by the ratio that is too much.
    const double quantum = o.raiseStep / 2.0;
    double wanted = scale_ * std::sqrt(aim / median);
    wanted = std::floor(wanted / quantum + 1e-6) * quantum;
    wanted = std::min(wanted, static_cast<double>(scale_) - quantum);
    wanted = std::max(wanted, static_cast<double>(o.minScale));
    if (lastRaiseMs_ >= 0) {  // the last raise went too far: wait longer before the next
      raiseWaitMs_ = std::min(raiseWaitMs_ * 2, o.maxRaiseWaitMs);
      lastRaiseMs_ = -1;
    }
    const float before = scale_;
    SetScale(static_cast<float>(wanted));
    loweredFrom_ = before;
    loweredFromMs_ = median;
    return true;
  }
  if (median > aim * o.fastFactor) {  // neither slow nor fast: stay
    fastMs_ = 0;
    return false;
  }
  fastMs_ += intervalMs;
  if (scale_ >= o.maxScale || fastMs_ < raiseWaitMs_) return false;
  SetScale(std::min(o.maxScale, scale_ + o.raiseStep));
  lastRaiseMs_ = clockMs_;
  return true;
}

}  // namespace engine
