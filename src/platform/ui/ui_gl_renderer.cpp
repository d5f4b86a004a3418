/*
 * Uploads a finished ImGui draw list and replays its commands with one shader and one vertex
 * array. Draw sets GL up on first use, then binds a texture per command: a null texture id means
 * the font atlas, anything else is a Texture pointer. Both kinds are cached in the shared state
 * and uploaded again when the font generation or texture version changes. Release clears that
 * state, so a later Draw starts afresh.
 */
#include "platform/ui/ui_gl_renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <unordered_map>

#include "platform/core/debug.h"
#include "platform/render/gl_program.h"
#include "platform/ui/ui_font.h"
#include "platform/ui/ui_painter.h"
#include "platform/window/window.h"

namespace engine {

namespace {

// Positions come in pixels from the top left, so y is flipped: in an 800x600 target (0, 0) becomes
// (-1, 1) and (800, 600) becomes (1, -1).
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0.0, 1.0);
}
)";

// The font atlas has only a red channel, read as coverage that scales the vertex alpha; sprites
// multiply all four channels by the vertex colour.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Sprite textures not drawn for this many frames are freed (their images are most likely gone).
constexpr int kEvictAfterFrames = 120;

struct CachedTexture {
  GLuint id = 0;
  uint64_t version = 0;
  int lastUsed = 0;
};

struct GlState {
  bool ready = false;
  bool failed = false;
  GLuint program = 0, vao = 0, vbo = 0, ebo = 0, font = 0;
  GLint size = -1, coverage = -1;
  int fontGeneration = -1;
  int frame = 0;
  std::unordered_map<uint64_t, CachedTexture> textures;  // by Texture::id()
};

GlState g;

bool Setup() {
  // A link failure is remembered, so it is logged once and not retried until Release.
  if (g.ready || g.failed) return g.ready;
  std::string error;
  g.program = GlProgram::Link(kVertex, kFragment, &error);
  if (!g.program) {
    Debug::LogError("Interface shader: " + error);
    g.failed = true;
    return false;
  }
  g.size = glGetUniformLocation(g.program, "uSize");
  g.coverage = glGetUniformLocation(g.program, "uCoverage");
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ebo);
  // The vertex array records the element buffer and attribute layout set while it is bound, so it
  // is bound first.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, uv)));
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, col)));
  glBindVertexArray(0);
  g.ready = true;
  return true;
}

GLuint FontTexture() {
  const unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // This call may build the atlas and raise the generation, so it has to precede the comparison
  // below.
  UIFont::AlphaPixels(&pixels, &w, &h);
  if (!pixels) return 0;
  if (g.font && g.fontGeneration == UIFont::generation()) return g.font;
  if (!g.font) glGenTextures(1, &g.font);
  glBindTexture(GL_TEXTURE_2D, g.font);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Rows are one byte per pixel without padding; under the default alignment of 4, a 514-wide row
  // would be read as 516 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  g.fontGeneration = UIFont::generation();
  return g.font;
}

GLuint SpriteTexture(const Texture& t) {
  CachedTexture& c = g.textures[t.id()];
  c.lastUsed = g.frame;
  if (c.id && c.version == t.version()) return c.id;
  if (!c.id) glGenTextures(1, &c.id);
  glBindTexture(GL_TEXTURE_2D, c.id);
  GLint filter = t.Filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = t.Wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  c.version = t.version();
  return c.id;
}

void EvictUnusedTextures() {
  std::erase_if(g.textures, [](auto& entry) {
    // The sweep runs every 60 counted draws: a texture last used at frame 50 survives frame 120
    // (70 < 120) and goes at frame 180. If drawn again it is uploaded anew.
    if (g.frame - entry.second.lastUsed < kEvictAfterFrames) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
}

}  // namespace

void UIGlRenderer::Draw(const UIPainter& painter, int width, int height) {
  const auto* list = static_cast<const ImDrawList*>(painter.drawList());
  if (!list || list->VtxBuffer.Size == 0 || !Setup()) return;
  if (++g.frame % 60 == 0) EvictUnusedTextures();
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Source alpha uses GL_ONE so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1,
  // where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(g.program);
  glUniform2f(g.size, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)), list->VtxBuffer.Data,
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
               list->IdxBuffer.Data, GL_STREAM_DRAW);
  GLuint font = FontTexture();
  for (const ImDrawCmd& cmd : list->CmdBuffer) {
    if (cmd.ElemCount == 0 || cmd.UserCallback) continue;
    // The painter holds its textures until its next Begin, which keeps this pointer valid.
    const auto* texture = static_cast<const Texture*>(cmd.TextureId);
    glUniform1i(g.coverage, texture ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, texture ? SpriteTexture(*texture) : font);
    ImVec4 c = cmd.ClipRect;
    // glScissor rejects negative sizes, so empty clips are skipped.
    if (c.z <= c.x || c.w <= c.y) continue;
    // ImGui clips from the top, GL from the bottom: at height 600 a clip from y 100 to 300 starts
    // at 600 - 300 = 300.
    glScissor(static_cast<GLint>(c.x), static_cast<GLint>(height - c.w), static_cast<GLsizei>(c.z - c.x),
              static_cast<GLsizei>(c.w - c.y));
    // The base vertex is added to each index, which lets 16-bit indices reach past 65,536
    // vertices.
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                             sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(cmd.VtxOffset));
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
}

void UIGlRenderer::Release() {
  // Objects of a context that is gone went with it and are only forgotten.
  if (Window::IsOpen()) {
    for (auto& [id, texture] : g.textures) glDeleteTextures(1, &texture.id);
    if (g.font) glDeleteTextures(1, &g.font);
    if (g.program) glDeleteProgram(g.program);
    // GL ignores zero names, so this also works when Setup never ran.
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
    glDeleteVertexArrays(1, &g.vao);
  }
  g = GlState{};
}

}  // namespace engine
