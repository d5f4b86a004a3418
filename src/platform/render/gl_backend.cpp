// The OpenGL 3.3 core back end: uploads meshes and textures on demand, draws the opaque pass grouped
// by material, then the sky behind it, then the transparent pass far to near.
#include <epoxy/gl.h>

#include <array>
#include <unordered_map>

#include "platform/core/debug.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/light.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace engine {

namespace {

// Must match the defines table in Compile and the numeric values of ShaderKind, which Draw uses to
// pick a variant.
constexpr int kKinds = 6;
// A variant number is kind * 4, plus 2 when transparent, plus 1 when textured; kind 5 with both
// gives 23, the last slot.
constexpr int kVariants = kKinds * 4;  // x opaque/transparent x untextured/textured
constexpr int kSkyRows = 24, kSkyColumns = 1;
// Upload writes vertices in this order, and its attribute pointers start at floats 0, 3, 6 and 8.
constexpr int kFloatsPerVertex = 12;    // position 3, normal 3, uv 2, colour 4
constexpr int kFloatsPerInstance = 25;  // model matrix 16, normal matrix 9
// GPU copies not drawn for this many frames are freed (their meshes are most likely gone).
constexpr int kEvictAfterFrames = 120;

// A linked variant and its uniform locations, which are meaningful only once `id` is set. `failed`
// stops a variant that did not compile from being tried again on each draw. A uniform the variant
// does not use has location -1, which GL ignores.
struct Program {
  GLuint id = 0;
  bool failed = false;
  GLint viewProjection, mainTexST, color, mainTex, lightDirection, lightColor, ambient,
      cameraPosition, fogColor, fog, shallow, deep, arc, inner, rim;
};

// The GL copy of one mesh. `version` is the mesh version last uploaded; the capacities are in
// bytes and may exceed the data in use.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;
  std::vector<std::pair<size_t, size_t>> submeshes;  // first index, count
  int lastUsed = 0;
};

// A zero width and height mean that no storage exists yet, so the first upload allocates it.
struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  int width = 0, height = 0;
  int lastUsed = 0;
};

// Every scene shader is its kind's body under the version line and the variant's defines.
GLuint Link(const std::string& define, const char* vertex, const char* fragment, std::string* error) {
  // GLSL allows only white space and comments before the version line, so the defines have to go
  // between it and the body.
  std::string head = "#version 330 core\n" + define + "\n";
  return GlProgram::Link(head + vertex, head + fragment, error);
}

void SetColor(GLint location, Color c) {
  if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}

// A property from the per-object overrides, else from the material.
Color ColorProperty(const DrawItem& item, int id) {
  if (item.block)
    if (const Color* c = item.block->FindColor(id)) return *c;
  return item.material->GetColor(id);
}
float FloatProperty(const DrawItem& item, int id) {
  if (item.block)
    if (const float* f = item.block->FindFloat(id)) return *f;
  return item.material->GetFloat(id);
}
const TextureSlot* TextureProperty(const DrawItem& item, int id) {
  // An override slot without a texture falls through to the material, and its scale and offset are
  // ignored with it. The result may be null.
  if (item.block)
    if (const TextureSlot* t = item.block->FindTexture(id); t && t->Texture) return t;
  return item.material->Properties.FindTexture(id);
}

// Owns the GL objects used to draw the scene. Each frame DrawScene gathers the items, sets the
// scene uniforms, uploads the matrices of all instances and then runs the passes; most shader
// variants, and all meshes and textures, are created when a draw first needs them. Init must
// succeed before DrawScene, and the GL context must be current for every call that reaches GL, the
// destructor included.
class GlBackend final : public RenderBackend {
 public:
  bool Init(std::string* error) {
    // One variant now proves the context can run our shaders; the others compile on first use,
    // which keeps start-up short under software rasterisers.
    if (!Compile(0, error)) return false;
    _sky = Link("", GlShaders::kSkyVertex, GlShaders::kSkyFragment, error);
    if (!_sky) return false;
    _skyInverse = glGetUniformLocation(_sky, "uInverseViewProjection");
    _skyCamera = glGetUniformLocation(_sky, "uCameraPosition");
    _skyColors = {glGetUniformLocation(_sky, "uSky"), glGetUniformLocation(_sky, "uHorizon"),
                  glGetUniformLocation(_sky, "uGround")};
    // Full-width strips over the screen, fine enough for the gradient to read smooth: its lines of
    // equal height are nearly level in a portrait view, and every edge is more work for a software
    // rasteriser.
    std::vector<float> grid;
    for (int row = 0; row < kSkyRows; ++row)
      for (int col = 0; col < kSkyColumns; ++col) {
        // Positions run from -1 to 1 over the screen: the lowest of the 24 rows spans y from -1 to
        // about -0.917.
        float x0 = -1 + 2.0f * col / kSkyColumns, x1 = -1 + 2.0f * (col + 1) / kSkyColumns;
        float y0 = -1 + 2.0f * row / kSkyRows, y1 = -1 + 2.0f * (row + 1) / kSkyRows;
        // Two triangles per cell, six vertices of three floats each; the 12-byte stride below and
        // the vertex count in DrawSky depend on this.
        for (float v : {x0, y0, 0.f, x1, y0, 0.f, x1, y1, 0.f, x0, y0, 0.f, x1, y1, 0.f, x0, y1, 0.f}) grid.push_back(v);
      }
    glGenVertexArrays(1, &_skyVao);
    glGenBuffers(1, &_skyVbo);
    glBindVertexArray(_skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, _skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glBindVertexArray(0);
    glGenBuffers(1, &_instanceVbo);

    return true;
  }

  // Also runs after a failed Init: names that were never created are zero, and GL ignores zero in
  // these delete calls.
  ~GlBackend() override {
    for (auto& [id, m] : _meshes) Free(m);
    for (auto& entry : _textures) glDeleteTextures(1, &entry.second.id);
    for (auto& p : _programs)
      if (p.id) glDeleteProgram(p.id);
    if (_sky) glDeleteProgram(_sky);
    glDeleteBuffers(1, &_skyVbo);
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteVertexArrays(1, &_skyVao);
  }

  bool headless() const override { return false; }

  void DrawScene(int width, int height, RenderStats& stats) override {
    ++_frame;
    // The overlays (the interface) leave their own state behind; set what the passes rely on.
    glViewport(0, 0, width, height);
    // The scissor box and the depth mask also limit glClear, so both are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    ViewParams view;
    bool haveCamera = ViewParams::FromMainCamera(view);
    Color bg = haveCamera ? view.background : Color::black();
    // With fog and no sky the background takes the fog colour, so that distant objects fade into
    // it.
    if (RenderSettings::fog && !RenderSettings::skybox) bg = RenderSettings::fogColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // The sky covers every pixel; clearing colour under it would be a wasted full-screen pass.
    bool sky = haveCamera && RenderSettings::skybox;
    glClear(sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is just cleared and the statistics stay as they were.
    if (!haveCamera) return;

    _list.Build(view);
    PrepareFrame(view);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // clockwise front faces in our left-handed space
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Has to follow Build and precede both passes, which read their matrices from this one buffer.
    FillInstances();
    DrawPass(_list.opaque(), 0, stats);
    // The sky goes after the opaque pass, on the far plane: pixels already covered fail the depth
    // test instead of being shaded twice.
    if (sky) DrawSky(view, *RenderSettings::skybox, stats);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are tested against the opaque depth but do not write their own, so one
    // drawn earlier cannot cut out one drawn later.
    glDepthMask(GL_FALSE);
    // The transparent matrices follow the opaque ones in the buffer: after 10 opaque items the
    // first transparent one is instance 10.
    DrawPass(_list.transparent(), _list.opaque().size(), stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
    // No program is bound any more, so the next frame must not trust the remembered one.
    _current = nullptr;
    _currentMaterial = nullptr;
    if (_frame % 60 == 0) Evict();
  }

  bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) override {
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the back buffer, so the call belongs after drawing and before the buffers are swapped,
    // when its contents become undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; PNG wants the top first.
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and the
    // middle one stays.
    for (int y = 0; y < height / 2; ++y) {
      uint8_t* a = &rgba[y * row];
      uint8_t* b = &rgba[(height - 1 - y) * row];
      std::copy(a, a + row, tmp.data());
      std::copy(b, b + row, a);
      std::copy(tmp.data(), tmp.data() + row, b);
    }
    // Blending also changes the alpha in the frame buffer; the image is made fully opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
  }

 private:
  // Builds one variant into its slot and looks up its uniforms. A failure is recorded in the slot,
  // and the reason goes to `error`.
  bool Compile(int variant, std::string* error) {
    // The order must follow the values of ShaderKind, since the index is the variant divided by 4.
    static const char* defines[kKinds] = {"#define LIT", "#define UNLIT", "#define SKY", "#define DEPTH_GRADIENT",
                                          "#define RADIAL_ARC", "#define PARTICLE"};
    // Variant 7, for example, is 7 / 4 = 1, the unlit kind, with both the transparent and the
    // textured bit set.
    bool transparent = variant & 2, textured = variant & 1;
    std::string define = std::string(defines[variant / 4]) + (transparent ? "\n#define TRANSPARENT" : "") +
                         (textured ? "\n#define TEXTURED" : "");
    GLuint id = Link(define, GlShaders::kVertex, GlShaders::kFragment, error);
    Program& p = _programs[variant];
    p.failed = id == 0;
    if (!id) return false;
    p.id = id;
    auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    p.viewProjection = at("uViewProjection");
    p.mainTexST = at("uMainTexST");
    p.color = at("uColor");
    p.mainTex = at("uMainTex");
    p.lightDirection = at("uLightDirection");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.cameraPosition = at("uCameraPosition");
    p.fogColor = at("uFogColor");
    p.fog = at("uFog");
    p.shallow = at("uShallow");
    p.deep = at("uDeep");
    p.arc = at("uArc");
    p.inner = at("uInner");
    p.rim = at("uRim");
    return true;
  }

  // The program of a variant, compiled on first use; null when it does not compile (logged once).
  Program* ProgramFor(int variant) {
    Program& p = _programs[variant];
    if (!p.id && !p.failed) {
      std::string error;
      if (!Compile(variant, &error)) {
        Debug::LogError("Shader variant " + std::to_string(variant) + " not built: " + error);
        return nullptr;
      }
      // A program first built in the middle of a pass was not there when PrepareFrame ran, so it
      // gets this frame's values now.
      ApplyFrameUniforms(p);
    }
    return p.id ? &p : nullptr;
  }

  // Drawn with the depth test on (LEQUAL against the cleared far depth) and depth writes off.
  void DrawSky(const ViewParams& view, const Material& sky, RenderStats& stats) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(_sky);
    Matrix4x4 inverse = view.viewProjection.inverse();
    glUniformMatrix4fv(_skyInverse, 1, GL_FALSE, inverse.data());
    glUniform3f(_skyCamera, view.position.x, view.position.y, view.position.z);
    SetColor(_skyColors[0], sky.GetColor(ShaderProperty::SkyColor));
    SetColor(_skyColors[1], sky.GetColor(ShaderProperty::HorizonColor));
    SetColor(_skyColors[2], sky.GetColor(ShaderProperty::GroundColor));
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, kSkyRows * kSkyColumns * 6);
    ++stats.drawCalls;
    stats.triangles += kSkyRows * kSkyColumns * 2;
    glDepthMask(GL_TRUE);
    // Another program is bound and culling is off now; forgetting both makes the next Draw set its
    // full state again.
    _current = nullptr;
    _currentMaterial = nullptr;
  }

  // Scene-wide uniforms, once per program per frame.
  void PrepareFrame(const ViewParams& view) {
    Light* light = Light::main();
    FrameUniforms& f = _frameUniforms;
    f.viewProjection = view.viewProjection;
    // The vector points towards the light, hence the minus. Without a light, a fixed direction
    // from above and a slightly warm white are used.
    f.toLight = light ? -light->transform().forward() : Vector3(0.3f, 0.8f, -0.5f).normalized();
    f.lightColor = light ? light->LightColor * light->Intensity : Color(1, 0.97f, 0.92f, 1);
    f.cameraPosition = view.position;
    for (Program& p : _programs)
      if (p.id) ApplyFrameUniforms(p);
    // The loop left the last program bound; clearing the memory makes the first Draw bind its own.
    _current = nullptr;
    _currentMaterial = nullptr;
  }

  // Uniform values belong to a program object, so each program needs its own copy. Reads
  // _frameUniforms, which PrepareFrame must have filled, and leaves `p` bound and recorded as
  // current.
  void ApplyFrameUniforms(const Program& p) {
    const FrameUniforms& f = _frameUniforms;
    Color ambient = RenderSettings::ambientLight;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, f.viewProjection.data());
    glUniform3f(p.lightDirection, f.toLight.x, f.toLight.y, f.toLight.z);
    glUniform3f(p.lightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
    glUniform3f(p.ambient, ambient.r, ambient.g, ambient.b);
    glUniform3f(p.cameraPosition, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    SetColor(p.fogColor, RenderSettings::fogColor);
    glUniform3f(p.fog, RenderSettings::fog ? 1.0f : 0.0f, RenderSettings::fogStartDistance,
                RenderSettings::fogEndDistance);
    // The sampler reads texture unit 0, the one BindTexture uses.
    glUniform1i(p.mainTex, 0);
    _current = &p;
    _currentMaterial = nullptr;
  }

  // Per-instance matrices of both passes in draw order, uploaded at once.
  void FillInstances() {
    _instances.clear();
    // Opaque items first, then transparent: the first instance DrawScene passes to each pass
    // relies on this order.
    for (const auto* list : {&_list.opaque(), &_list.transparent()})
      for (const DrawItem& item : *list) {
        const float* m = item.model.data();
        _instances.insert(_instances.end(), m, m + 16);
        // Normals need the inverse transpose under non-uniform scale.
        Matrix4x4 inv = item.model.inverse();
        // Swapping the two indices while copying does the transpose. Only the 3x3 part is kept,
        // because a translation does not affect directions.
        float normal[9] = {inv.m[0][0], inv.m[1][0], inv.m[2][0], inv.m[0][1], inv.m[1][1],
                           inv.m[2][1], inv.m[0][2], inv.m[1][2], inv.m[2][2]};
        _instances.insert(_instances.end(), normal, normal + 9);
      }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    size_t bytes = _instances.size() * sizeof(float);
    // Grows by half again: 100 items take 100 * 25 * 4 = 10000 bytes and reserve 15000, enough for
    // 150 items.
    if (bytes > _instanceCapacity) _instanceCapacity = bytes + bytes / 2;
    // Fresh storage each frame lets the driver keep the old one for draws still in flight instead
    // of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
  }

  // Runs of items that share mesh, submesh, material and overrides become one instanced draw.
  void DrawPass(const std::vector<DrawItem>& items, size_t firstInstance, RenderStats& stats) {
    for (size_t i = 0; i < items.size();) {
      size_t j = i + 1;
      while (j < items.size() && items[j].mesh == items[i].mesh && items[j].submesh == items[i].submesh &&
             items[j].material == items[i].material && items[j].block == items[i].block)
        ++j;
      // An item's position in its list is also its position in the instance buffer, so a run of
      // three starting at index 4 reads instances 4 to 6 after the pass's offset.
      Draw(items[i], firstInstance + i, j - i, stats);
      i = j;
    }
  }

  // Draws one run of instances: selects the program, sets the material state if needed, makes sure
  // the mesh is uploaded, then points the instance attributes at the run. An item whose program
  // did not compile, or whose submesh is absent or empty, is skipped and not counted.
  void Draw(const DrawItem& item, size_t firstInstance, size_t instances, RenderStats& stats) {
    const Material& m = *item.material;
    if (m.Shader == ShaderKind::Sky) return;  // sky materials only draw as the skybox
    const TextureSlot* tex = TextureProperty(item, ShaderProperty::MainTex);
    // The slot may exist without a texture; its scale and offset are still used then, but the
    // untextured variant is chosen.
    bool textured = tex && tex->Texture;
    Program* program = ProgramFor(static_cast<int>(m.Shader) * 4 + (m.isTransparent() ? 2 : 0) + (textured ? 1 : 0));
    if (!program) return;
    Program& p = *program;
    if (&p != _current) {
      glUseProgram(p.id);
      _current = &p;
      // The new program may hold another material's values in its uniforms, so they must be
      // written again.
      _currentMaterial = nullptr;
    }
    // Material uniforms change only with the material or when an override is involved.
    if (_currentMaterial != &m || item.block || _lastHadBlock) {
      SetColor(p.color, ColorProperty(item, ShaderProperty::Color));
      // Without a slot the identity mapping is used: scale 1, offset 0.
      Vector2 scale = tex ? tex->Scale : Vector2{1, 1};
      Vector2 offset = tex ? tex->Offset : Vector2{0, 0};
      glUniform4f(p.mainTexST, scale.x, scale.y, offset.x, offset.y);
      if (textured) BindTexture(tex->Texture.get());
      switch (m.Shader) {
        case ShaderKind::DepthGradient:
          SetColor(p.shallow, ColorProperty(item, ShaderProperty::DepthGradientShallow));
          SetColor(p.deep, ColorProperty(item, ShaderProperty::DepthGradientDeep));
          break;
        case ShaderKind::RadialArc:
          glUniform2f(p.arc, FloatProperty(item, ShaderProperty::Arc1), FloatProperty(item, ShaderProperty::Arc2));
          break;
        case ShaderKind::Particle:
          SetColor(p.inner, ColorProperty(item, ShaderProperty::InnerColor));
          SetColor(p.rim, ColorProperty(item, ShaderProperty::RimColor));
          break;
        default:
          break;
      }
      // Culling is part of the material state: it is set only in this block, and code elsewhere
      // that changes it has to clear _currentMaterial.
      if (m.DoubleSided) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE);
      _currentMaterial = &m;
    }
    // Overrides stay in the program's uniforms after their draw, so a following item of the same
    // material without a block has to write the material's values again.
    _lastHadBlock = item.block != nullptr;

    // May send new geometry to GL, and binds the mesh's vertex array only in that case; hence the
    // explicit bind below.
    GpuMesh& gpu = Upload(*item.mesh);
    if (item.submesh >= static_cast<int>(gpu.submeshes.size())) return;
    auto [first, count] = gpu.submeshes[item.submesh];
    if (count == 0) return;
    glBindVertexArray(gpu.vao);
    // Each attribute pointer records the buffer bound at the time of the call, so the instance
    // buffer has to be bound first.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const GLsizei stride = kFloatsPerInstance * sizeof(float);
    // Core GL 3.3 has no base-instance draw, so the start of the run goes into the pointers:
    // instance 10 begins at 10 * 25 * 4 = 1000 bytes.
    auto base = firstInstance * kFloatsPerInstance * sizeof(float);
    // A 4x4 matrix takes four attribute slots, 4 to 7, of four floats each.
    for (int c = 0; c < 4; ++c)
      glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
    // The normal matrix takes slots 8 to 10 and begins after the 16 model floats; its second
    // column is at byte (16 + 3) * 4 = 76 of the instance.
    for (int c = 0; c < 3; ++c)
      glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first * sizeof(uint32_t)), static_cast<GLsizei>(instances));
    ++stats.drawCalls;
    // Three indices make a triangle: 36 indices drawn for 5 instances count as 60.
    stats.triangles += static_cast<int>(count / 3 * instances);
  }

  // Binds the texture's GL copy to unit 0, creating it or refreshing it when the texture's version
  // has changed.
  void BindTexture(const Texture* texture) {
    glActiveTexture(GL_TEXTURE0);
    GpuTexture& gpu = _textures[texture->id()];
    gpu.lastUsed = _frame;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Checked after the bind, because an unchanged texture still has to be bound for the draw.
    if (gpu.version == texture->version()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The same size reuses the existing storage; a new entry is 0 by 0 and takes the allocating
    // branch.
    if (gpu.width == texture->width() && gpu.height == texture->height())
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                      texture->pixels().data());
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture->pixels().data());
    // Wrap and filter are sent only along with pixels, so a change to either reaches GL at the
    // next version change. The minifying filter must be set, since GL's default expects mipmaps
    // and none are made here.
    GLint wrap = texture->Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLint filter = texture->Filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gpu.version = texture->version();
    gpu.width = texture->width();
    gpu.height = texture->height();
  }

  // Returns the mesh's GL copy, uploading it when it is new or its version has changed. The
  // reference stays valid while other meshes are added and ends when Evict removes the entry.
  GpuMesh& Upload(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.id()];
    gpu.lastUsed = _frame;
    if (gpu.vao && gpu.version == mesh.version()) return gpu;
    if (!gpu.vao) {
      glGenVertexArrays(1, &gpu.vao);
      glGenBuffers(1, &gpu.vbo);
      glGenBuffers(1, &gpu.ebo);
      // The vertex array remembers the attribute pointers and the index buffer binding, so this
      // setup is done once per mesh.
      glBindVertexArray(gpu.vao);
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
      const GLsizei stride = kFloatsPerVertex * sizeof(float);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
      // Instance matrices: the pointers are set per draw (Draw), the rate here.
      for (GLuint a = 4; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        // One set of matrices per instance instead of one per vertex.
        glVertexAttribDivisor(a, 1);
      }
    } else {
      glBindVertexArray(gpu.vao);
      // The array buffer binding is not part of the vertex array and must be restored for the
      // writes below; the index buffer comes back with it.
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    size_t n = mesh.Vertices.size();
    _scratch.resize(n * kFloatsPerVertex);
    // An optional stream counts only when it has one entry per vertex; otherwise normals point up,
    // texture coordinates are zero and colours are white.
    bool normals = mesh.Normals.size() == n, uv = mesh.Uv.size() == n, colors = mesh.Colors.size() == n;
    for (size_t i = 0; i < n; ++i) {
      float* v = &_scratch[i * kFloatsPerVertex];
      Vector3 p = mesh.Vertices[i];
      Vector3 nn = normals ? mesh.Normals[i] : Vector3::up();
      Vector2 t = uv ? mesh.Uv[i] : Vector2{};
      Color c = colors ? mesh.Colors[i] : Color::white();
      v[0] = p.x; v[1] = p.y; v[2] = p.z;
      v[3] = nn.x; v[4] = nn.y; v[5] = nn.z;
      v[6] = t.x; v[7] = t.y;
      v[8] = c.r; v[9] = c.g; v[10] = c.b; v[11] = c.a;
    }
    _indices.clear();
    gpu.submeshes.clear();
    for (auto& s : mesh.Submeshes) {
      // All submeshes share one index buffer: with 6 and 12 indices their ranges are (0, 6) and
      // (6, 12). The indices themselves stay unchanged because the vertices are shared too.
      gpu.submeshes.emplace_back(_indices.size(), s.size());
      _indices.insert(_indices.end(), s.begin(), s.end());
    }
    // Grow buffers by half again so particles and trails settle on a size and stop reallocating.
    size_t vbytes = _scratch.size() * sizeof(float), ibytes = _indices.size() * sizeof(uint32_t);
    // Reallocating discards the old contents, which costs nothing because the whole mesh is
    // written again below.
    if (vbytes > gpu.vertexCapacity) {
      gpu.vertexCapacity = vbytes + vbytes / 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.vertexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (vbytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), _scratch.data());
    if (ibytes > gpu.indexCapacity) {
      gpu.indexCapacity = ibytes + ibytes / 2;
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.indexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (ibytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), _indices.data());
    // Recorded last, so that later draws of the unchanged mesh return early.
    gpu.version = mesh.version();
    return gpu;
  }

  static void Free(const GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }

  // Frees GL copies that have not been drawn lately. DrawScene calls it on every 60th frame, so
  // with the limit of 120 a copy usually goes 120 to 179 frames after its last use. A mesh or
  // texture drawn again later is simply uploaded anew.
  void Evict() {
    std::erase_if(_meshes, [this](auto& e) {
      if (_frame - e.second.lastUsed < kEvictAfterFrames) return false;
      // The map entries have no destructor that frees GL objects, so this has to happen before the
      // entry is erased.
      Free(e.second);
      return true;
    });
    std::erase_if(_textures, [this](auto& e) {
      if (_frame - e.second.lastUsed < kEvictAfterFrames) return false;
      glDeleteTextures(1, &e.second.id);
      return true;
    });
  }

  // Kept for the whole frame so that a program compiled during a pass gets the same values as the
  // others.
  struct FrameUniforms {
    Matrix4x4 viewProjection;
    Vector3 toLight;
    Color lightColor;
    Vector3 cameraPosition;
  } _frameUniforms;
  std::array<Program, kVariants> _programs{};
  GLuint _sky = 0, _skyVao = 0, _skyVbo = 0, _instanceVbo = 0;
  // In bytes; it grows and never shrinks.
  size_t _instanceCapacity = 0;
  std::vector<float> _instances;
  GLint _skyInverse = -1, _skyCamera = -1;
  std::array<GLint, 3> _skyColors{};
  DrawList _list;
  std::unordered_map<uint64_t, GpuMesh> _meshes;
  std::unordered_map<uint64_t, GpuTexture> _textures;
  // Working memory for Upload, kept between calls to avoid allocating for meshes that change every
  // frame.
  std::vector<float> _scratch;
  std::vector<uint32_t> _indices;
  // What the last Draw left bound, used to skip repeated state changes. Code that binds another
  // program must update or clear it.
  const Program* _current = nullptr;
  // Compared by pointer only, so an edit to a material is not noticed while it stays current;
  // clearing it each frame sends the new values at the next one.
  const Material* _currentMaterial = nullptr;
  bool _lastHadBlock = false;
  // Counts DrawScene calls; lastUsed values are taken from it, and Evict measures age by it.
  int _frame = 0;
};

}  // namespace

// Needs a current GL context. When Init fails, the half-built back end is destroyed here, which
// frees what it had created, and the caller gets null with the reason in `error`.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string* error) {
  auto backend = std::make_unique<GlBackend>();
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace engine
