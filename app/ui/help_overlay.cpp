/*
 * Chooses a list of controls and draws it as a centred card over a dimmed screen. Each call works
 * everything out afresh: the rows, then the scale, the fonts, the column widths and the card's
 * size, and last the drawing, from top to bottom with a running y. The height factors for title,
 * line and footer appear both in the estimate that sets the scale and in the real layout, so a
 * change to one must be made in both.
 */
#include "app/ui/help_overlay.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

#include "app/input/bindings.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/frontend/screen_keys.h"

namespace bl::app {

namespace {

// The width on a single line: FLT_MAX and 0 switch off the width limit and wrapping.
float widthOf(const UiFonts::Choice& f, const char* text) {
    return f.font->CalcTextSizeA(f.size, FLT_MAX, 0, text).x;
}

}  // namespace

// Among the active screens that list any keys, the highest layer wins, and the first one found
// wins a tie. Without such a screen the default bindings are shown.
HelpOverlay::Sheet HelpOverlay::sheetFor(Engine& engine) {
    const game::ScreenKeys* shown = nullptr;
    for (const game::ScreenKeys* keys : engine.world().findObjectsOfType<game::ScreenKeys>()) {
        if (!keys->isActiveAndEnabled() || keys->rows.empty()) continue;
        if (!shown || keys->layer > shown->layer) shown = keys;
    }
    if (shown) {
        Sheet sheet{shown->title.empty() ? "Controls" : shown->title, {}};
        for (const auto& r : shown->rows)
            sheet.rows.push_back({r.action, r.keyboard, r.gamepad});
        return sheet;
    }
    Sheet sheet{"Controls", {}};
    for (const Binding& b : defaultBindings())
        sheet.rows.push_back({b.action, b.keyboard, b.gamepad});
    return sheet;
}

void HelpOverlay::draw(Engine& engine, ImDrawList& l, float width, float height) const {
    if (!shown_) return;
    const Sheet sheet = sheetFor(engine);
    const std::vector<Row>& rows = sheet.rows;
    // Scale 1 is a 1280 by 720 screen. The smaller ratio counts, so a wide but low window does not
    // get oversized text.
    float s = std::clamp(std::min(width / 1280.0f, height / 720.0f), 0.5f, 3.0f);
    // A long list (the city's controls) shrinks until the card fits the screen's height.
    const float unitHeight =
        2 * 30 + 34 * 1.6f + 21 * 1.45f * static_cast<float>(rows.size() + 1) + 21 * 1.8f;
    // With 30 rows the card is about 1096 units high, so at a height of 720 the scale drops to
    // 691.2 / 1096, about 0.63. The floor of 0.3 wins over the fit, so an extremely long list can
    // still run past the screen.
    s = std::max(0.3f, std::min(s, height * 0.96f / unitHeight));
    UiFonts::Choice body = fonts_.pick(21 * s, false);
    UiFonts::Choice bold = fonts_.pick(21 * s, true);
    UiFonts::Choice title = fonts_.pick(34 * s, true);
    if (!body.font) return;
    const char* headings[3] = {"", "Keyboard and mouse", "Gamepad"};
    float columns[3] = {0, widthOf(bold, headings[1]), widthOf(bold, headings[2])};
    // Hands back a pointer into the row's own text, which stays valid because `sheet` lives until
    // the end of the call.
    auto pad = [](const std::string& text) { return text.empty() ? "-" : text.c_str(); };
    for (const Row& b : rows) {
        // Measured in the bold font because this column is drawn in it; the body font could give
        // too small a width.
        columns[0] = std::max(columns[0], widthOf(bold, b.action.c_str()));
        columns[1] = std::max(columns[1], widthOf(body, b.keyboard.c_str()));
        columns[2] = std::max(columns[2], widthOf(body, pad(b.gamepad)));
    }
    float gap = 34 * s, margin = 30 * s, line = body.size * 1.45f;
    // A title longer than the three columns and their gaps widens the card.
    float w = std::max(columns[0] + columns[1] + columns[2] + 2 * gap,
                       widthOf(title, sheet.title.c_str())) +
              2 * margin;
    float h = margin * 2 + title.size * 1.6f + line * static_cast<float>(rows.size() + 1) +
              body.size * 1.8f;
    ImVec2 lo{(width - w) / 2, (height - h) / 2}, hi{lo.x + w, lo.y + h};
    // Later shapes cover earlier ones, so the shade comes first, then the card, its border and the
    // text.
    l.AddRectFilled({0, 0}, {width, height}, IM_COL32(0, 0, 0, 110));
    l.AddRectFilled(lo, hi, IM_COL32(12, 18, 34, 252), 18 * s);
    l.AddRect(lo, hi, IM_COL32(70, 130, 255, 210), 18 * s, 0, 2 * s);

    float y = lo.y + margin;
    l.AddText(title.font, title.size, {lo.x + margin, y}, IM_COL32(255, 204, 51, 255),
              sheet.title.c_str());
    y += title.size * 1.6f;
    float x[3] = {lo.x + margin, lo.x + margin + columns[0] + gap,
                  lo.x + margin + columns[0] + columns[1] + 2 * gap};
    for (int c = 1; c < 3; ++c)
        l.AddText(bold.font, bold.size, {x[c], y}, IM_COL32(150, 190, 255, 255), headings[c]);
    y += line;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& b = rows[i];
        if (i % 2 == 0) {
            // One line high but moved up by 0.18 of it. The text takes about 0.69 of a line, which
            // leaves 0.18 above it and 0.13 below.
            l.AddRectFilled({lo.x + margin * 0.5f, y - line * 0.18f},
                            {hi.x - margin * 0.5f, y + line * 0.82f}, IM_COL32(255, 255, 255, 12),
                            6 * s);
        }
        l.AddText(bold.font, bold.size, {x[0], y}, IM_COL32(245, 247, 255, 255), b.action.c_str());
        l.AddText(body.font, body.size, {x[1], y}, IM_COL32(220, 226, 240, 255),
                  b.keyboard.c_str());
        l.AddText(body.font, body.size, {x[2], y}, IM_COL32(220, 226, 240, 255), pad(b.gamepad));
        y += line;
    }
    // Sits inside the 1.8 body sizes kept free for it below the last row.
    l.AddText(body.font, body.size, {lo.x + margin, y + body.size * 0.5f},
              IM_COL32(180, 194, 220, 255), "Press F1 to close");
}

}  // namespace bl::app
