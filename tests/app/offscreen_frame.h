#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/gl_window.h"
#include "app/window/presenter.h"
#include "engine/ui/rect_transform.h"

namespace bl {
class Engine;
}

namespace bl::test {

// A PNG read back from disk.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static Picture load(const std::filesystem::path& file);
    std::array<int, 3> at(int x, int y) const;
    // Mean colour of a region, and how many distinct colours the picture holds (coarsely).
    std::array<float, 3> mean(const Rect& r) const;
    int distinctColors() const;
};

// A fixture with an offscreen GL ES context and the app's presenter, for tests that draw.
// Machines without one skip these tests.
class OffscreenFrame : public ::testing::Test {
  protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override;
    void TearDown() override;
    // Draws the engine's frame, writes it under screenshots/ and reads it back.
    Picture shoot(Engine& engine, const std::string& name);

    std::unique_ptr<app::GlWindow> window_;
    std::unique_ptr<app::Presenter> presenter_;
};

}  // namespace bl::test
