#pragma once
#include <string>
#include <vector>

// Frame times of a run (--frame-stats): the work of each frame after the first from its start
// to the swap,
// without the wait for the next frame, and the time from start to the first frame shown.
class FrameStats {
  public:
    FrameStats() { milliseconds.reserve(1 << 14); }
    void Add(double ms) { milliseconds.push_back(ms); }
    void FirstFrame(double ms) { firstFrame = ms; }
    size_t Count() const { return milliseconds.size(); }
    double Average() const;
    // The frame time that the given share of frames (0..1) does not exceed.
    double Percentile(double share) const;
    // "frames=N avg=X p99=Y max=Z first-frame=W" in milliseconds.
    std::string Summary() const;

  private:
    std::vector<double> milliseconds;
    double firstFrame = 0;
};
