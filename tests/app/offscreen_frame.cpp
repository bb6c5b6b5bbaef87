/*
 * Gives drawing tests a hidden GL window and a presenter, and turns a drawn frame into pixels they
 * can measure. The picture takes the long way round: shoot has the presenter write a PNG, then
 * Picture::load decodes it from disk.
 */
#include "tests/app/offscreen_frame.h"

#include <cmath>
#include <set>

#include <stb_image.h>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace bl::test {

// An unreadable file gives an empty 0 by 0 picture, so callers check the width first. Asking for 4
// channels makes the data RGBA whatever the file holds.
Picture Picture::load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return p;
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width * p.height * 4));
    stbi_image_free(data);
    return p;
}

// The point must lie inside the picture; nothing is checked here.
std::array<int, 3> Picture::at(int x, int y) const {
    std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// Edges are cut to whole pixels: x 10.7 with width 3 covers columns 10 to 12. Pixels outside the
// picture are neither summed nor counted, and a region with none inside gives zeros.
std::array<float, 3> Picture::mean(const Rect& r) const {
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            auto c = at(x, y);
            for (std::size_t k = 0; k < 3; ++k)
                sum[k] += c[k];
            ++n;
        }
    }
    if (n == 0) return {};
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
            static_cast<float>(sum[2] / n)};
}

// Keeps the top 4 bits of each channel and ignores alpha, so 0x12 and 0x1F count as the same
// shade.
int Picture::distinctColors() const {
    std::set<int> seen;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        seen.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4));
    return static_cast<int>(seen.size());
}

void OffscreenFrame::SetUp() {
    window_ = app::GlWindow::open(app::GlWindow::Mode::Offscreen, kWidth, kHeight, false, "test");
    if (!window_) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context on this machine";
    presenter_ = std::make_unique<app::Presenter>();
    // An OpenGL ES 3.0 context runs every program of the game: one that does not build fails
    // the test, it does not skip it.
    if (!presenter_->init(*window_)) FAIL() << "the renderer did not start (see the log)";
}

// The presenter goes first, with the context current, because its GL objects need the window's
// context. After a skipped SetUp both pointers are null.
void OffscreenFrame::TearDown() {
    if (window_) window_->makeCurrent();
    presenter_.reset();
    window_.reset();
}

Picture OffscreenFrame::shoot(Engine& engine, const std::string& name) {
    window_->makeCurrent();
    engine.ui().setScreenSize({kWidth, kHeight});
    // A screenshot makes no folders, so the test gives them their own.
    std::error_code ignored;
    std::filesystem::create_directories("screenshots", ignored);
    std::filesystem::path file = std::filesystem::path("screenshots") / (name + ".png");
    // An empty string from capture means success.
    EXPECT_EQ(presenter_->capture(engine, kWidth, kHeight, file), "");
    return Picture::load(file);
}

}  // namespace bl::test
