#include "app/ui/imgui_layer.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>

#include "engine/log/log.h"

namespace bl::app {

ImGuiLayer::ImGuiLayer() : atlas_(std::make_unique<ImFontAtlas>()) {
    atlasBuild_ = std::thread([this] {
        fontTrouble_ = fonts_.load(*atlas_);
        // The GL backend asks for this form; made here, it costs the first frame nothing.
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
    });
}

ImGuiLayer::~ImGuiLayer() {
    if (atlasBuild_.joinable()) atlasBuild_.join();
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    renderer_.reset();
    if (sdl_) ImGui_ImplSDL2_Shutdown();
    // The atlas is ours, not the context's: it goes after the context.
    ImGui::DestroyContext(context_);
}

bool ImGuiLayer::init(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    // The programs are made ready while the atlas is still being drawn.
    renderer_ = std::make_unique<InterfaceRenderer>();
    const bool programs = renderer_->init();
    if (atlasBuild_.joinable()) atlasBuild_.join();
    if (!fontTrouble_.empty()) logWarning(fontTrouble_);
    context_ = ImGui::CreateContext(atlas_.get());
    // Each presenter has its own context, with its own backends on its own GL context.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini: the app's windows have fixed places.
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    sdl_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    io.BackendRendererName = "bluelight";
    if (programs) renderer_->setFont(*atlas_);
    gl_ = sdl_ && programs;
    if (!gl_) logError("the interface renderer did not start");
    return gl_;
}

void ImGuiLayer::processEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::beginFrame(int width, int height, float mouseX, float mouseY) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_NewFrame();
    // Draw in drawable pixels, the same units the game's layout uses.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
    io.DisplayFramebufferScale = {1, 1};
    io.MousePos = {mouseX, mouseY};
    ImGui::NewFrame();
}

void ImGuiLayer::layOut() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
}

void ImGuiLayer::draw() {
    ImGui::SetCurrentContext(context_);
    if (renderer_) renderer_->render(*ImGui::GetDrawData());
}

}  // namespace bl::app
