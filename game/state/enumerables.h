#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/random/random.h"

namespace game {

// Small generic helpers on sequences. Random picks draw from the engine's seeded generator.
class Enumerables {
  public:
    // `sequence` followed by `values`.
    template <class T>
    static std::vector<T> Add(std::vector<T> sequence, const std::vector<T>& values) {
        sequence.insert(sequence.end(), values.begin(), values.end());
        return sequence;
    }
    template <class T, class F>
    static auto ConvertAll(const std::vector<T>& sequence, F match) {
        std::vector<decltype(match(sequence.front()))> out;
        out.reserve(sequence.size());
        for (const T& v : sequence)
            out.push_back(match(v));
        return out;
    }
    // The first element for which `match` holds, or T's default.
    template <class T, class F>
    static T Find(const std::vector<T>& sequence, F match) {
        for (const T& v : sequence) {
            if (match(v)) return v;
        }
        return T{};
    }
    template <class T, class F>
    static std::vector<T> FindAll(const std::vector<T>& sequence, F match) {
        std::vector<T> out;
        for (const T& v : sequence) {
            if (match(v)) out.push_back(v);
        }
        return out;
    }
    template <class T, class F>
    static void ForEach(const std::vector<T>& sequence, F func) {
        for (const T& v : sequence)
            func(v);
    }
    // T's default when empty, the only element when there is one (neither draws a number),
    // else a uniformly random element.
    template <class T>
    static T GetRandom(const std::vector<T>& ts) {
        if (ts.empty()) return T{};
        if (ts.size() == 1) return ts.front();
        return ts[static_cast<std::size_t>(random().range(0, static_cast<int>(ts.size())))];
    }
    // The same for a list.
    template <class T>
    static T GetRadom(const std::vector<T>& ts) {
        return GetRandom(ts);
    }
    // `sequence` without the first occurrence of each element of `values`, one removal per
    // element of `values`, order otherwise kept.
    template <class T>
    static std::vector<T> Remove(std::vector<T> sequence, const std::vector<T>& values) {
        for (const T& v : values) {
            for (auto it = sequence.begin(); it != sequence.end(); ++it) {
                if (*it == v) {
                    sequence.erase(it);
                    break;
                }
            }
        }
        return sequence;
    }
    // In place: for each i, swap with a uniformly chosen j in i..count-1.
    template <class T>
    static void Shuffle(std::vector<T>& ts) {
        if (ts.size() < 2) return;
        const int count = static_cast<int>(ts.size());
        for (int i = 0; i < count - 1; ++i) {
            int j = random().range(i, count);
            std::swap(ts[static_cast<std::size_t>(i)], ts[static_cast<std::size_t>(j)]);
        }
    }

  private:
    static bl::Random& random() { return bl::Engine::current().random(); }
};

}  // namespace game
