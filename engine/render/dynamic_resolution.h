#pragma once
// Dynamic resolution: picks the scale of the drawing buffer from the measured time between
// presented frames, so a slow GPU (software GL, an old phone) draws fewer pixels and keeps its
// frame rate, and a fast one gets the full picture back. Pure policy: it sees only frame
// intervals and answers with a scale; whoever owns the canvas applies it.
//
// Lowering is quick and proportional (the cost of a frame is mostly its pixels, so the scale
// moves by the square root of the measured/target ratio); raising is slow and one step at a
// time, after a long run of fast frames. A raise that is undone soon after doubles the wait
// before the next try, so the scale settles instead of flipping between two levels.
#include <cstddef>
#include <vector>

namespace engine {

struct DynamicResolutionOptions {
  /// The frame interval aimed at (60 frames per second).
  double targetMs = 1000.0 / 60.0;
  /// A median interval above targetMs times this lowers the scale (about 50 fps and below).
  double slowFactor = 1.2;
  /// A median interval at most targetMs times this counts as fast (time towards a raise).
  double fastFactor = 1.1;
  /// Lowest and highest scale (of each side of the full drawing buffer).
  float minScale = 0.5f;
  float maxScale = 1.0f;
  /// Scale added by one raise; scales are kept on multiples of half of it.
  float raiseStep = 0.1f;
  /// Intervals whose median is judged (the median ignores single hitches).
  std::size_t window = 15;
  /// Fast frames needed, in milliseconds, before a raise is tried; doubled (up to
  /// maxRaiseWaitMs) when a raise is undone within raiseHoldMs.
  double raiseWaitMs = 2000;
  double maxRaiseWaitMs = 32000;
  double raiseHoldMs = 4000;
  /// An interval this long is a stall (a hidden page, a compile, a collection), not a measure
  /// of drawing: it starts the window over.
  double stallMs = 250;
};

class DynamicResolution {
 public:
  explicit DynamicResolution(DynamicResolutionOptions options = {});

  /// Takes the real time between two presented frames; true when scale() changed.
  bool AddFrame(double intervalMs);
  /// The current scale, in [minScale, maxScale]; starts at maxScale.
  float scale() const { return scale_; }
  /// How many times the scale has changed.
  int changes() const { return changes_; }
  /// The present wait for fast frames before the next raise.
  double raiseWaitMs() const { return raiseWaitMs_; }
  const DynamicResolutionOptions& options() const { return options_; }

 private:
  void SetScale(float scale);
  double Median() const;

  DynamicResolutionOptions options_;
  float scale_;
  std::vector<double> recent_;  // the last `window` intervals, oldest first
  double clockMs_ = 0;          // sum of all intervals seen
  double fastMs_ = 0;           // fast time since the last change or slow window
  double lastRaiseMs_ = -1;     // clock at the last raise (-1: none yet)
  double raiseWaitMs_;
  int changes_ = 0;
};

}  // namespace engine
