/*
 * Converts UTC times and signed durations between text and nanosecond counts. The time parser
 * moves one position forward through the text with two small helpers and gives up at the first
 * piece that does not fit; it also demands that the whole text is used. The formatter writes the
 * same layout, always with seconds and a Z, and adds a fraction only when there is one. Durations
 * are summed as decimals and rounded once at the end.
 */
#include "app/script/wall_time_text.h"

#include <cmath>
#include <cstdio>

#include "app/script/script_value.h"

namespace bl::app {

namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> digitsAt(std::string_view text, std::size_t& pos, std::size_t digits) {
    // `pos` moves only on success, to just past the digits. With two digits asked for, "08" gives
    // 8, while "8:" fails.
    if (pos + digits > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return value;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<WallTime> WallTimeText::parseTime(std::string_view text, std::string* why) {
    std::size_t pos = 0;
    auto y = digitsAt(text, pos, 4);
    if (!y || !expect(text, pos, '-')) return std::nullopt;
    auto mo = digitsAt(text, pos, 2);
    if (!mo || !expect(text, pos, '-')) return std::nullopt;
    auto d = digitsAt(text, pos, 2);
    if (!d) return std::nullopt;
    year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                        day{static_cast<unsigned>(*d)}};
    // The digits alone would let through month 13 or February 30; the calendar check turns them
    // away.
    if (!date.ok()) return std::nullopt;
    nanoseconds timeOfDay{0};
    // The time part may be missing altogether, and a Z may follow the date directly: "2026-03-01Z"
    // is midnight.
    if (pos < text.size() && text[pos] != 'Z') {
        if (!expect(text, pos, 'T')) return std::nullopt;
        auto h = digitsAt(text, pos, 2);
        if (!h || *h > 23 || !expect(text, pos, ':')) return std::nullopt;
        auto mi = digitsAt(text, pos, 2);
        if (!mi || *mi > 59) return std::nullopt;
        int s = 0;
        long long fraction = 0;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            auto sec = digitsAt(text, pos, 2);
            if (!sec || *sec > 59) return std::nullopt;
            s = *sec;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                // What the next digit is worth in nanoseconds. For ".25" the sum is 2 * 100000000
                // + 5 * 10000000 = 250000000. After nine digits the scale reaches 0, so further
                // digits are read past but add nothing.
                long long scale = 100000000;
                std::size_t start = pos;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    if (scale > 0) fraction += (text[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                }
                if (pos == start) return std::nullopt;
            }
        }
        timeOfDay = hours(*h) + minutes(*mi) + seconds(s) + nanoseconds(fraction);
    }
    if (pos < text.size() && text[pos] == 'Z') ++pos;
    if (pos != text.size()) return std::nullopt;
    // In nanoseconds the 64 bits end about 292 years from 1970 either way.
    const long long secs = sys_days{date}.time_since_epoch().count() * 86400LL +
                           duration_cast<seconds>(timeOfDay).count();
    long long total;
    // Four-digit years reach far beyond what nanoseconds can count, so both steps are checked. The
    // year 2300 is about 1.04e10 seconds from 1970, or 1.04e19 nanoseconds, over the limit of
    // about 9.22e18.
    if (__builtin_mul_overflow(secs, 1'000'000'000LL, &total) ||
        __builtin_add_overflow(total, (timeOfDay % seconds(1)).count(), &total)) {
        if (why) {
            *why =
                "'" + std::string(text) + "' is outside the times the clock holds (" + kRange + ")";
        }
        return std::nullopt;
    }
    return WallTime{duration_cast<WallTime::duration>(nanoseconds(total))};
}

std::string WallTimeText::formatTime(WallTime time) {
    // In whole seconds and a remainder, so the earliest and latest times do not overflow.
    const long long count = duration_cast<nanoseconds>(time.time_since_epoch()).count();
    long long secs = count / 1'000'000'000;
    long long fraction = count % 1'000'000'000;
    // Division rounds towards zero, so a time before 1970 leaves a negative remainder, and one
    // second is borrowed to make it positive. A count of -1 gives second 0 and fraction -1, which
    // become second -1 and fraction 999999999.
    if (fraction < 0) {
        fraction += 1'000'000'000;
        --secs;
    }
    long long dayNumber = secs / 86400;
    long long inDay = secs % 86400;
    // The same borrowing for days: second -1 becomes day -1 and second 86399, which prints as
    // 1969-12-31T23:59:59.
    if (inDay < 0) {
        inDay += 86400;
        --dayNumber;
    }
    year_month_day date{sys_days{days{dayNumber}}};
    auto h = hours(inDay / 3600);
    auto mi = minutes(inDay % 3600 / 60);
    auto s = seconds(inDay % 60);
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02lld",
                          static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                          static_cast<unsigned>(date.day()), static_cast<int>(h.count()),
                          static_cast<int>(mi.count()), static_cast<long long>(s.count()));
    std::string out(buffer, static_cast<std::size_t>(n));
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%09lld", fraction);
        out += buffer;
        // The fraction is not 0, so a digit other than 0 stops the loop before the point:
        // ".250000000" becomes ".25".
        while (out.back() == '0')
            out.pop_back();
    }
    return out + "Z";
}

std::optional<std::chrono::nanoseconds> WallTimeText::parseDuration(std::string_view text) {
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    // One sign covers the whole text: "-1h30m" adds 3600e9 and 1800e9, then gives -5400e9
    // nanoseconds.
    const double sign = text[0] == '-' ? -1 : 1;
    double total = 0;  // nanoseconds
    std::size_t pos = 1;
    while (pos < text.size()) {
        std::size_t start = pos;
        while (pos < text.size() && ((text[pos] >= '0' && text[pos] <= '9') || text[pos] == '.'))
            ++pos;
        auto amount = ScriptValue::number(text.substr(start, pos - start));
        if (!amount) return std::nullopt;
        double unit = 0;
        // Tested before the single letters, or "250ms" would be read as 250 minutes followed by an
        // "s" with no amount.
        if (text.substr(pos, 2) == "ms") {
            unit = 1e6;
            pos += 2;
        } else if (pos < text.size()) {
            switch (text[pos]) {
                case 'd':
                    unit = 86400e9;
                    break;
                case 'h':
                    unit = 3600e9;
                    break;
                case 'm':
                    unit = 60e9;
                    break;
                case 's':
                    unit = 1e9;
                    break;
            }
            ++pos;
        }
        // Still 0 for an unknown letter and for an amount at the end of the text, so "+5" is
        // refused.
        if (unit == 0) return std::nullopt;
        total += *amount * unit;
    }
    // About 290 years either way fits the clock.
    if (!(std::fabs(total) < 9e18)) return std::nullopt;
    // The bound above keeps the rounded value within 64 bits. Being a negated "less than", it also
    // turns away a total that is not a number.
    return std::chrono::nanoseconds(std::llround(sign * total));
}

}  // namespace bl::app
