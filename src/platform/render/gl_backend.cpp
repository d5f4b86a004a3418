// The OpenGL 3.3 core back end: uploads meshes and textures on demand, draws the sky, the opaque
// pass grouped by material and the transparent pass far to near.
#include <epoxy/gl.h>

#include <array>
#include <unordered_map>

#include "platform/core/debug.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/light.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace engine {

namespace {

constexpr int kKinds = 6;
constexpr int kVariants = kKinds * 4;  // x opaque/transparent x untextured/textured
constexpr int kSkyRows = 24, kSkyColumns = 4;
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
// GPU copies not drawn for this many frames are freed (their meshes are most likely gone).
constexpr int kEvictAfterFrames = 120;

struct Program {
  GLuint id = 0;
  GLint model, viewProjection, normalMatrix, mainTexST, color, mainTex, lightDirection, lightColor, ambient,
      cameraPosition, fogColor, fog, shallow, deep, arc, inner, rim;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;
  std::vector<std::pair<size_t, size_t>> submeshes;  // first index, count
  int lastUsed = 0;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  int width = 0, height = 0;
  int lastUsed = 0;
};

GLuint Compile(GLenum type, const char* define, const char* body, std::string* error) {
  std::string source = std::string("#version 330 core\n") + define + "\n" + body;
  GLuint shader = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* define, const char* vertex, const char* fragment, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, define, vertex, error);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, define, fragment, error) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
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
  if (item.block)
    if (const TextureSlot* t = item.block->FindTexture(id); t && t->Texture) return t;
  return item.material->Properties.FindTexture(id);
}

class GlBackend final : public RenderBackend {
 public:
  bool Init(std::string* error) {
    static const char* defines[kKinds] = {"#define LIT", "#define UNLIT", "#define SKY", "#define DEPTH_GRADIENT",
                                          "#define RADIAL_ARC", "#define PARTICLE"};
    for (int variant = 0; variant < kVariants; ++variant) {
      int k = variant / 4;
      bool transparent = variant & 2, textured = variant & 1;
      if (k == static_cast<int>(ShaderKind::Sky)) continue;
      std::string define = std::string(defines[k]) + (transparent ? "\n#define TRANSPARENT" : "") +
                           (textured ? "\n#define TEXTURED" : "");
      GLuint id = Link(define.c_str(), GlShaders::kVertex, GlShaders::kFragment, error);
      if (!id) return false;
      Program& p = _programs[variant];
      p.id = id;
      auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
      p.model = at("uModel");
      p.viewProjection = at("uViewProjection");
      p.normalMatrix = at("uNormalMatrix");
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
    }
    _sky = Link("", GlShaders::kSkyVertex, GlShaders::kSkyFragment, error);
    if (!_sky) return false;
    _skyInverse = glGetUniformLocation(_sky, "uInverseViewProjection");
    _skyCamera = glGetUniformLocation(_sky, "uCameraPosition");
    _skyColors = {glGetUniformLocation(_sky, "uSky"), glGetUniformLocation(_sky, "uHorizon"),
                  glGetUniformLocation(_sky, "uGround")};
    // A grid over the screen, fine enough for the gradient to read smooth.
    std::vector<float> grid;
    for (int row = 0; row < kSkyRows; ++row)
      for (int col = 0; col < kSkyColumns; ++col) {
        float x0 = -1 + 2.0f * col / kSkyColumns, x1 = -1 + 2.0f * (col + 1) / kSkyColumns;
        float y0 = -1 + 2.0f * row / kSkyRows, y1 = -1 + 2.0f * (row + 1) / kSkyRows;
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

    return true;
  }

  ~GlBackend() override {
    for (auto& [id, m] : _meshes) Free(m);
    for (auto& entry : _textures) glDeleteTextures(1, &entry.second.id);
    for (auto& p : _programs)
      if (p.id) glDeleteProgram(p.id);
    if (_sky) glDeleteProgram(_sky);
    glDeleteBuffers(1, &_skyVbo);
    glDeleteVertexArrays(1, &_skyVao);
  }

  bool headless() const override { return false; }

  void DrawScene(int width, int height, RenderStats& stats) override {
    ++_frame;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    ViewParams view;
    bool haveCamera = ViewParams::FromMainCamera(height > 0 ? static_cast<float>(width) / height : 1.0f, view);
    Color bg = haveCamera ? view.background : Color::black();
    if (RenderSettings::fog && !RenderSettings::skybox) bg = RenderSettings::fogColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // The sky covers every pixel; clearing colour under it would be a wasted full-screen pass.
    bool sky = haveCamera && RenderSettings::skybox;
    glClear(sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!haveCamera) return;

    if (sky) DrawSky(view, *RenderSettings::skybox, stats);
    _list.Build(view, _font);
    PrepareFrame(view);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // clockwise front faces in our left-handed space
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawItem& item : _list.opaque()) Draw(item, stats);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : _list.transparent()) Draw(item, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
    _current = nullptr;
    _currentMaterial = nullptr;
    if (_frame % 60 == 0) Evict();
  }

  bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) override {
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; PNG wants the top first.
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
      uint8_t* a = &rgba[y * row];
      uint8_t* b = &rgba[(height - 1 - y) * row];
      std::copy(a, a + row, tmp.data());
      std::copy(b, b + row, a);
      std::copy(tmp.data(), tmp.data() + row, b);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
  }

  void SetFont(FontAtlas* font) { _font = font; }

 private:
  void DrawSky(const ViewParams& view, const Material& sky, RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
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
  }

  // Scene-wide uniforms, once per program per frame.
  void PrepareFrame(const ViewParams& view) {
    Light* light = Light::main();
    Vector3 toLight = light ? -light->transform().forward() : Vector3(0.3f, 0.8f, -0.5f).normalized();
    Color lightColor = light ? light->LightColor * light->Intensity : Color(1, 0.97f, 0.92f, 1);
    Color ambient = RenderSettings::ambientLight;
    Color fogColor = RenderSettings::fogColor;
    for (Program& p : _programs) {
      if (!p.id) continue;
      glUseProgram(p.id);
      glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, view.viewProjection.data());
      glUniform3f(p.lightDirection, toLight.x, toLight.y, toLight.z);
      glUniform3f(p.lightColor, lightColor.r, lightColor.g, lightColor.b);
      glUniform3f(p.ambient, ambient.r, ambient.g, ambient.b);
      glUniform3f(p.cameraPosition, view.position.x, view.position.y, view.position.z);
      SetColor(p.fogColor, fogColor);
      glUniform3f(p.fog, RenderSettings::fog ? 1.0f : 0.0f, RenderSettings::fogStartDistance,
                  RenderSettings::fogEndDistance);
      glUniform1i(p.mainTex, 0);
    }
    _current = nullptr;
    _currentMaterial = nullptr;
  }

  void Draw(const DrawItem& item, RenderStats& stats) {
    const Material& m = *item.material;
    if (m.Shader == ShaderKind::Sky) return;  // sky materials only draw as the skybox
    const TextureSlot* tex = TextureProperty(item, ShaderProperty::MainTex);
    bool textured = tex && tex->Texture;
    Program& p = _programs[static_cast<int>(m.Shader) * 4 + (m.isTransparent() ? 2 : 0) + (textured ? 1 : 0)];
    if (&p != _current) {
      glUseProgram(p.id);
      _current = &p;
      _currentMaterial = nullptr;
    }
    // Material uniforms change only with the material or when an override is involved.
    if (_currentMaterial != &m || item.block || _lastHadBlock) {
      SetColor(p.color, ColorProperty(item, ShaderProperty::Color));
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
      if (m.DoubleSided) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE);
      _currentMaterial = &m;
    }
    _lastHadBlock = item.block != nullptr;

    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.data());
    // Normals need the inverse transpose under non-uniform scale.
    Matrix4x4 inv = item.model.inverse();
    float normal[9] = {inv.m[0][0], inv.m[1][0], inv.m[2][0], inv.m[0][1], inv.m[1][1],
                       inv.m[2][1], inv.m[0][2], inv.m[1][2], inv.m[2][2]};
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);

    GpuMesh& gpu = Upload(*item.mesh);
    if (item.submesh >= static_cast<int>(gpu.submeshes.size())) return;
    auto [first, count] = gpu.submeshes[item.submesh];
    if (count == 0) return;
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(count / 3);
  }

  void BindTexture(const Texture* texture) {
    glActiveTexture(GL_TEXTURE0);
    GpuTexture& gpu = _textures[texture->id()];
    gpu.lastUsed = _frame;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (gpu.version == texture->version()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gpu.width == texture->width() && gpu.height == texture->height())
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                      texture->pixels().data());
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture->pixels().data());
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

  GpuMesh& Upload(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.id()];
    gpu.lastUsed = _frame;
    if (gpu.vao && gpu.version == mesh.version()) return gpu;
    if (!gpu.vao) {
      glGenVertexArrays(1, &gpu.vao);
      glGenBuffers(1, &gpu.vbo);
      glGenBuffers(1, &gpu.ebo);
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
    } else {
      glBindVertexArray(gpu.vao);
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    size_t n = mesh.Vertices.size();
    _scratch.resize(n * kFloatsPerVertex);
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
      gpu.submeshes.emplace_back(_indices.size(), s.size());
      _indices.insert(_indices.end(), s.begin(), s.end());
    }
    // Grow buffers by half again so particles and trails settle on a size and stop reallocating.
    size_t vbytes = _scratch.size() * sizeof(float), ibytes = _indices.size() * sizeof(uint32_t);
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
    gpu.version = mesh.version();
    return gpu;
  }

  static void Free(const GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }

  void Evict() {
    std::erase_if(_meshes, [this](auto& e) {
      if (_frame - e.second.lastUsed < kEvictAfterFrames) return false;
      Free(e.second);
      return true;
    });
    std::erase_if(_textures, [this](auto& e) {
      if (_frame - e.second.lastUsed < kEvictAfterFrames) return false;
      glDeleteTextures(1, &e.second.id);
      return true;
    });
  }

  std::array<Program, kVariants> _programs{};
  GLuint _sky = 0, _skyVao = 0, _skyVbo = 0;
  GLint _skyInverse = -1, _skyCamera = -1;
  std::array<GLint, 3> _skyColors{};
  DrawList _list;
  FontAtlas* _font = nullptr;
  std::unordered_map<uint64_t, GpuMesh> _meshes;
  std::unordered_map<uint64_t, GpuTexture> _textures;
  std::vector<float> _scratch;
  std::vector<uint32_t> _indices;
  const Program* _current = nullptr;
  const Material* _currentMaterial = nullptr;
  bool _lastHadBlock = false;
  int _frame = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateGlBackend(std::string* error) {
  auto backend = std::make_unique<GlBackend>();
  if (!backend->Init(error)) return nullptr;
  backend->SetFont(&FontAtlas::Default());
  return backend;
}

}  // namespace engine
