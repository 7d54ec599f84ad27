#pragma once
#include <string>
#include <vector>

// Frame times of a run (--frame-stats): the work of each frame after the first from its start
// to the swap, without the wait for the next frame, and the time from start to the first frame
// shown. Where the process's CPU time is known, also the CPU time each frame cost all threads
// together (the software rasteriser's included): unlike the wall clock, it hardly depends on what
// else the machine is running.
class FrameStats {
  public:
    FrameStats() {
        milliseconds.reserve(1 << 14);
        cpuMilliseconds.reserve(1 << 14);
    }
    void Add(double ms) { milliseconds.push_back(ms); }
    // A frame's wall-clock time and the CPU time of all the process's threads in it.
    void Add(double ms, double cpuMs) {
        Add(ms);
        cpuMilliseconds.push_back(cpuMs);
    }
    void FirstFrame(double ms) { firstFrame = ms; }
    size_t Count() const { return milliseconds.size(); }
    double Average() const { return Average(milliseconds); }
    // The frame time that the given share of frames (0..1) does not exceed.
    double Percentile(double share) const { return Percentile(milliseconds, share); }
    // "frames=N avg=X p99=Y max=Z first-frame=W" in milliseconds, then " cpu-avg=A cpu-p99=B"
    // when CPU times were added.
    std::string Summary() const;

  private:
    static double Average(const std::vector<double>& ms);
    static double Percentile(const std::vector<double>& ms, double share);

    std::vector<double> milliseconds, cpuMilliseconds;
    double firstFrame = 0;
};
