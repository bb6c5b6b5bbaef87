#pragma once

#include <chrono>

namespace bl {

using WallTime = std::chrono::system_clock::time_point;

// The wall clock (dates, daily rewards, ad-free periods). Injectable so tests move the date.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual WallTime now() const = 0;
};

// The machine's clock, moved by an offset (the scripted `wall-clock +24h`).
class SystemClock final : public Clock {
  public:
    WallTime now() const override { return std::chrono::system_clock::now() + offset_; }
    void advance(std::chrono::system_clock::duration d) { offset_ += d; }

  private:
    std::chrono::system_clock::duration offset_{};
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(WallTime start = WallTime{std::chrono::hours(24 * 365 * 56)})
        : now_(start) {}
    WallTime now() const override { return now_; }
    void set(WallTime t) { now_ = t; }
    void advance(std::chrono::system_clock::duration d) { now_ += d; }

  private:
    WallTime now_;
};

}  // namespace bl
