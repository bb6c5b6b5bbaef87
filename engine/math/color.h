/*
 * A plain value type of four floats, built at compile time from named constants, separate channels
 * or a packed number; nothing here clamps a channel to its range.
 */
#pragma once

namespace bl {

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB as written in a paint program.
    static constexpr Color hex(unsigned rgb, float a = 1) {
        // Each shift and mask isolates one byte: 0xFF8000 gives r 1, g 128/255 (about 0.502) and b
        // 0. Bits above the low 24 are ignored.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                a};
    }

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace bl
