#pragma once

#include <chrono>
#include <optional>

namespace bl {

using WallTime = std::chrono::system_clock::time_point;

// `t` moved by `d`, or nothing when the result falls outside what a WallTime holds (nanoseconds
// from 1970 in 64 bits: about 1677-09-21 to 2262-04-11).
inline std::optional<WallTime> addToWallTime(WallTime t, WallTime::duration d) {
    WallTime::rep sum;
    if (__builtin_add_overflow(t.time_since_epoch().count(), d.count(), &sum)) return std::nullopt;
    return WallTime(WallTime::duration(sum));
}

// The wall clock (dates, daily rewards, ad-free periods). Injectable so tests move the date.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual WallTime now() const = 0;
};

// The machine's clock, moved by an offset (the scripted `wall-clock +24h`).
class SystemClock final : public Clock {
  public:
    WallTime now() const override {
        // The offset was checked against the time it was set at; a clock that has since run
        // past the end stays there.
        return addToWallTime(std::chrono::system_clock::now(), offset_).value_or(WallTime::max());
    }
    // Moves the clock by `d`. False, with the clock unchanged, when the time it would show is
    // outside the range.
    bool advance(std::chrono::system_clock::duration d) {
        auto offset = addToWallTime(WallTime(offset_), d);
        if (!offset || !addToWallTime(std::chrono::system_clock::now(), offset->time_since_epoch()))
            return false;
        offset_ = offset->time_since_epoch();
        return true;
    }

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
    // Moves the clock by `d`. False, with the clock unchanged, when the result is outside the
    // range.
    bool advance(std::chrono::system_clock::duration d) {
        auto moved = addToWallTime(now_, d);
        if (!moved) return false;
        now_ = *moved;
        return true;
    }

  private:
    WallTime now_;
};

}  // namespace bl
