/*
 * Holds callbacks until their due time in unscaled seconds, then runs them at frame start,
 * earliest first, with ties settled by a growing sequence number.
 */
#include "sdk/services/scheduler.h"

#include <algorithm>
#include <iterator>

namespace engine::services {

void ServiceScheduler::After(double seconds, std::function<void()> fn) {
  if (!fn) return;
  double now = world_->time().unscaledTime;
  items_.push_back({now + std::max(0.0, seconds), nextSeq_++, std::move(fn)});
}

void ServiceScheduler::OnInput(World& world) {
  double now = world.time().unscaledTime;
  // Take the due items out first: a completion may schedule another one.
  auto firstDue = std::stable_partition(items_.begin(), items_.end(),
                                        [now](const Item& i) { return i.due > now + 1e-9; });
  if (firstDue == items_.end()) return;
  std::vector<Item> batch(std::make_move_iterator(firstDue), std::make_move_iterator(items_.end()));
  items_.erase(firstDue, items_.end());
  std::sort(batch.begin(), batch.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // An item scheduled by one of these callbacks lands in items_, not in batch, so even a zero
  // delay waits for the next OnInput.
  for (auto& item : batch) item.fn();
}

}  // namespace engine::services
