#pragma once

// How many fixed engine steps a shown frame runs: as many as real time asks for, at most four;
// further behind than that the game slows down rather than jumping. The first frame runs one.
class StepClock {
  public:
    static constexpr int kMaxStepsPerFrame = 4;

    explicit StepClock(double stepSeconds) : step(stepSeconds), lag(stepSeconds) {}
    // The steps to run now that elapsedSeconds of real time have passed since the last frame
    // (a pause of more than a quarter second counts as a quarter second).
    int Steps(double elapsedSeconds);

  private:
    double step;
    double lag;
};
