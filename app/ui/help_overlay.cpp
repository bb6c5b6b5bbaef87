#include "app/ui/help_overlay.h"

#include <algorithm>

#include <imgui.h>

#include "app/input/bindings.h"

namespace bl::app {

void HelpOverlay::draw(float width, float height) {
    if (!shown_) return;
    float scale = std::clamp(std::min(width / 1280.0f, height / 720.0f), 0.6f, 2.5f);
    UiFonts::Choice body = fonts_.pick(22 * scale, false);
    UiFonts::Choice bold = fonts_.pick(22 * scale, true);
    UiFonts::Choice title = fonts_.pick(34 * scale, true);
    if (!body.font) return;
    ImGui::SetNextWindowPos({width / 2, height / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowBgAlpha(0.92f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 16 * scale);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {28 * scale, 22 * scale});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(12, 18, 34, 255));
    ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(70, 130, 255, 200));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Controls", nullptr, flags)) {
        ImGui::PushFont(title.font);
        ImGui::SetWindowFontScale(title.size / title.font->FontSize);
        ImGui::TextColored({1.0f, 0.8f, 0.2f, 1}, "Controls");
        ImGui::PopFont();
        ImGui::PushFont(body.font);
        ImGui::SetWindowFontScale(body.size / body.font->FontSize);
        ImGui::Spacing();
        if (ImGui::BeginTable("bindings", 3, ImGuiTableFlags_SizingFixedFit)) {
            ImGui::TableSetupColumn("action", ImGuiTableColumnFlags_None, 260 * scale);
            ImGui::TableSetupColumn("keys", ImGuiTableColumnFlags_None, 300 * scale);
            ImGui::TableSetupColumn("pad", ImGuiTableColumnFlags_None, 250 * scale);
            ImGui::TableNextRow();
            ImGui::PushFont(bold.font);
            for (const char* heading : {"", "Keyboard and mouse", "Gamepad"}) {
                ImGui::TableNextColumn();
                ImGui::TextColored({0.6f, 0.75f, 1, 1}, "%s", heading);
            }
            ImGui::PopFont();
            for (const Binding& b : defaultBindings()) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(b.action);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(b.keyboard);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(*b.gamepad ? b.gamepad : "-");
            }
            ImGui::EndTable();
        }
        ImGui::Spacing();
        ImGui::TextColored({0.7f, 0.76f, 0.86f, 1}, "Press F1 to close");
        ImGui::PopFont();
    }
    ImGui::End();
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(2);
}

}  // namespace bl::app
