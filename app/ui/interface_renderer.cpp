/*
 * Draws an ImGui frame with two GL programs that share one vertex shader, one vertex array and one
 * pair of buffers. `init` builds them and warms them up, `setFont` then uploads the atlas and
 * remembers where its white texel lies, and `render` uses that position to sort triangles between
 * the two programs. `render` sends each draw list through the same buffers, command by command, in
 * the order ImGui recorded them. The calls need the GL context current, and `setFont` must come
 * before a frame that uses the font or the white texel.
 */
#include "app/ui/interface_renderer.h"

#include <algorithm>
#include <cstdint>

#include <imgui.h>

namespace bl::app {

namespace {

// The attribute locations 0, 1 and 2 are fixed here and must match the `vertexAttribute` calls in
// `init`.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

const char* const kTextured = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

// Takes the same inputs as the textured program, so both link with `kVertex`. Leaving out the
// lookup gives the same colour when the texel is white, since the product is then `v_color`
// itself.
const char* const kPlain = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Pixels from the top-left corner of the display, as ImGui lays out, to clip space.
void setProjection(Shader& program, const ImDrawData& data) {
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Each inner brace is a column, as GL reads it without transposing. For a display 800 wide
    // from 0, x = 0 gives -1 and x = 800 gives 2 - 1 = 1; for a height of 600, y = 0 gives 1 and y
    // = 600 gives -1, which turns y upwards.
    const float m[4][4] = {{2 / (r - l), 0, 0, 0},
                           {0, 2 / (t - b), 0, 0},
                           {0, 0, -1, 0},
                           {(r + l) / (l - r), (t + b) / (b - t), 0, 1}};
    // A uniform goes to the program in use, so this must come first. The program stays in use
    // afterwards, which `render` relies on.
    program.use();
    glUniformMatrix4fv(program.uniform("u_projection"), 1, GL_FALSE, &m[0][0]);
}

}  // namespace

// Needs the context the names were made on. Zero buffer names are ignored by GL, so a renderer
// that never finished `init` can pass through here.
InterfaceRenderer::~InterfaceRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[2] = {vertices_, indices_};
    glDeleteBuffers(2, buffers);
    if (font_) glDeleteTextures(1, &font_);
}

bool InterfaceRenderer::init() {
    // On failure nothing has been generated yet, so the buffer and array names stay zero for the
    // destructor.
    if (!textured_.build("interface", kVertex, kTextured) ||
        !plain_.build("interface plain", kVertex, kPlain)) {
        return false;
    }
    textured_.use();
    // The sampler's unit is kept by the program, so it is set once; `applyState` selects unit 0 to
    // match.
    glUniform1i(textured_.uniform("u_texture"), 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    // The vertex array records the index buffer and the attribute sources, so it must be bound
    // before them.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    vertexAttribute(0, 2, GL_FLOAT, sizeof(ImDrawVert), offsetof(ImDrawVert, pos));
    vertexAttribute(1, 2, GL_FLOAT, sizeof(ImDrawVert), offsetof(ImDrawVert, uv));
    vertexAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(ImDrawVert), offsetof(ImDrawVert, col));

    // One triangle of no area with each program, in the frame's state and with a texture like
    // the atlas's (the same format and filtering; a width that is a power of two and a height
    // that is not), draws nothing and leaves both programs ready for the first frame.
    const ImDrawVert corners[3] = {};
    const ImDrawIdx order[3] = {0, 1, 2};
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(order), order, GL_STREAM_DRAW);
    GLuint likeAtlas = 0;
    const std::uint8_t texels[2 * 3 * 4] = {};
    glGenTextures(1, &likeAtlas);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, likeAtlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // `applyState` sets a viewport, so it is handed the size of the current one, at least 1 x 1.
    applyState(std::max(viewport[2], 1), std::max(viewport[3], 1));
    for (const Shader* program : {&plain_, &textured_}) {
        program->use();
        glDrawElements(GL_TRIANGLES, 3,
                       sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    }
    // The vertex array is unbound first, so later index buffer bindings elsewhere cannot change
    // it.
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &likeAtlas);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    return true;
}

void InterfaceRenderer::setFont(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &font_);
    glBindTexture(GL_TEXTURE_2D, font_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Unpack alignment belongs to the context, not the texture, so it is put back to GL's default
    // of 4 after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The GL name travels through ImGui as the texture id, and `render` casts it back for each
    // command.
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(font_)));
    whiteU_ = atlas.TexUvWhitePixel.x;
    whiteV_ = atlas.TexUvWhitePixel.y;
}

void InterfaceRenderer::applyState(int width, int height) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses a source factor of one so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour's factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
}

void InterfaceRenderer::render(const ImDrawData& data) {
    plainTriangles_ = triangles_ = 0;
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // An empty frame leaves the GL state alone, with both triangle counts already at zero.
    if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;

    applyState(width, height);
    setProjection(plain_, data);
    setProjection(textured_, data);

    // `setProjection` ran last for the textured program, so that is the one in use. Swapping those
    // two calls would make this wrong.
    const Shader* bound = &textured_;
    auto draw = [&](const Shader& program, unsigned first, unsigned count) {
        if (count == 0) return;
        if (&program != bound) {
            program.use();
            bound = &program;
        }
        if (&program == &plain_) plainTriangles_ += count / 3;
        // With an index buffer bound, the last argument is a byte offset: index 300 of 2-byte
        // indices starts at byte 600.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(count),
            sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(ImDrawIdx)));
    };
    const ImVec2 offset = data.DisplayPos, scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list replaces the contents of the same two buffers, so its commands are drawn
        // before the next list is loaded.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.VtxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        // A triangle is plain when all three corners read the white texel.
        auto plain = [&](unsigned i) {
            for (unsigned k = 0; k < 3; ++k) {
                const ImVec2 uv = list.VtxBuffer[list.IdxBuffer[static_cast<int>(i + k)]].uv;
                // Exact comparison works because ImGui copies the white texel's position into the
                // vertices of plain shapes unchanged.
                if (uv.x != whiteU_ || uv.y != whiteV_) return false;
            }
            return true;
        };
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - offset.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - offset.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - offset.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - offset.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom and ImGui from the top: in a frame 600 high,
            // a clip rectangle ending at y = 100 starts at row 500.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
            const unsigned end = cmd.IdxOffset + cmd.ElemCount;
            triangles_ += cmd.ElemCount / 3;
            if (!split_) {
                draw(textured_, cmd.IdxOffset, cmd.ElemCount);
                continue;
            }
            // Runs of plain and of textured triangles, in their order, so the blend is the same.
            unsigned start = cmd.IdxOffset;
            // The first triangle sets the kind of the first run; the count check keeps `plain`
            // from reading indices of an empty command.
            bool runPlain = cmd.ElemCount >= 3 && plain(start);
            for (unsigned i = start; i + 3 <= end; i += 3) {
                const bool p = plain(i);
                if (p == runPlain) continue;
                // A change of kind closes the run before triangle i. For two plain, two textured
                // and one plain triangle, the draws cover indices 0-5, 6-11 and, after the loop,
                // 12-14.
                draw(runPlain ? plain_ : textured_, start, i - start);
                start = i;
                runPlain = p;
            }
            draw(runPlain ? plain_ : textured_, start, end - start);
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace bl::app
