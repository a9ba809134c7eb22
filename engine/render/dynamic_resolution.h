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
//
// Frames can also come slowly for a reason that is not drawing: a phone saving power runs its
// display or the browser's frames at 30 Hz. Fewer pixels do not help then, so a lowering that
// leaves the frames as they were, steadily at a whole number of display refreshes, is undone,
// and that pace becomes the aim until frames come at the full rate again.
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
  /// of drawing: it starts the window over. This many of them in a row are how slowly frames
  /// come on a very slow device, and are judged as a full window of such frames.
  double stallMs = 250;
  int stallsInARowAreFrames = 3;
  /// A lowering that shortens the median interval by less than this share did not help.
  double helpedShare = 0.1;
  /// A window is steady when the middle half of its intervals lies within this share of its
  /// median; a pace is a steady median within paceTolerance of a whole multiple (2 or more) of
  /// targetMs, and at most maxPaceMs.
  double steadyShare = 0.1;
  double paceTolerance = 0.05;
  double maxPaceMs = 70;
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
  /// The interval aimed at now: targetMs, or the slower pace the frames were found held to.
  double aimMs() const { return paceMs_ > 0 ? paceMs_ : options_.targetMs; }
  const DynamicResolutionOptions& options() const { return options_; }

 private:
  void SetScale(float scale);
  double Median() const;
  // The median, when the window is steady at a whole multiple of targetMs; else 0.
  double Pace(double median) const;

  DynamicResolutionOptions options_;
  float scale_;
  std::vector<double> recent_;  // the last `window` intervals, oldest first
  double clockMs_ = 0;          // sum of all intervals seen
  double fastMs_ = 0;           // fast time since the last change or slow window
  double lastRaiseMs_ = -1;     // clock at the last raise (-1: none yet)
  double raiseWaitMs_;
  int changes_ = 0;
  int stallsInARow_ = 0;
  double paceMs_ = 0;         // the pace the frames are held to (0: none found)
  float loweredFrom_ = 0;     // the scale before the last lowering, until it is judged
  double loweredFromMs_ = 0;  // and the median interval that made it
};

}  // namespace engine
