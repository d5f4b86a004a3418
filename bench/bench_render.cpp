// Frame cost of the renderer under a window: a showcase scene (every primitive, fog, transparency,
// particles, a trail, 3D text) and a race-sized scene (two lanes, 100 knives, two balls, fog,
// 200 particles, a HUD). Run under Xvfb; screenshots go to $SPIRE_SCREENSHOT_DIR when set.
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_render
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_bender.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shatter.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/window/window.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since this process was started by the kernel.
double MillisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Field 22 (start time in clock ticks since boot) comes after the parenthesised command name.
  size_t close = text.rfind(')');
  // A result of -1 means that the start time could not be read; it reaches the start-up counter as
  // it is.
  if (close == std::string::npos) return -1;
  std::vector<std::string> fields;
  // Skipping the bracket and the space after it lands on field 3, so fields[0] is field 3 and
  // fields[19] is field 22. Searching for the last bracket matters because the command name may
  // itself hold brackets or spaces.
  size_t pos = close + 2;
  while (pos < text.size()) {
    size_t next = text.find(' ', pos);
    fields.push_back(text.substr(pos, next - pos));
    // For the last field, next is npos: substr stops at the end of the text, and the loop must end
    // here because npos + 1 would wrap round to 0 and start over.
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  if (fields.size() < 20) return -1;
  // Both times count from boot, so their difference is the process's age. With 100 ticks per
  // second, a field of 250 is 2.5 s, and the result is no finer than 10 ms.
  double startSeconds = std::stod(fields[19]) / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (now.tv_sec + now.tv_nsec * 1e-9 - startSeconds) * 1000.0;
}

double PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes. It is a high-water mark for the process, so the second
  // benchmark's figure includes whatever the first one reached.
  return usage.ru_maxrss / 1024.0;
}

GameObject* Solid(const char* name, MeshPtr mesh, MaterialPtr material, Vector3 position, Transform* parent = nullptr) {
  GameObject* obj = GameObject::Create(name, parent);
  // One material is given here. A mesh with two submeshes, such as the knife, has its list
  // replaced afterwards through SetSharedMaterials.
  obj->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  obj->transform().SetPosition(position);
  return obj;
}

void Environment(Color fogColor, float fogEnd) {
  // The reset comes before the assignments so that settings left by the previous benchmark's scene
  // do not carry over into this one.
  RenderSettings::Reset();
  RenderSettings::fog = true;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = 5.0f;
  RenderSettings::fogEndDistance = fogEnd;
  RenderSettings::skybox = Material::Create(ShaderKind::Sky);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
}

Camera* MakeCamera(Vector3 position, Vector3 lookAt, float fov = 60) {
  GameObject* obj = GameObject::Create("Main Camera");
  obj->SetTag("MainCamera");
  obj->transform().SetPosition(position);
  // LookAt works out a direction from the current position, so the position has to be set first.
  obj->transform().LookAt(lookAt);
  auto* camera = obj->AddComponent<Camera>();
  camera->fieldOfView = fov;
  camera->farClipPlane = 300;
  return camera;
}

// A knife: blade (submesh 0) and handle (submesh 1), pointing along +z.
MeshPtr KnifeMesh() {
  auto knife = PrimitiveMesh::Box({0.08f, 0.35f, 1.4f});
  auto handle = std::make_shared<Mesh>();
  handle->Submeshes.resize(2);
  handle->Append(*PrimitiveMesh::Cylinder(0.09f, 0.7f, 10), {});
  // The cylinder stands on y; lay it along -z behind the blade.
  for (auto& v : handle->Vertices) v = Vector3{v.x, v.z, -v.y - 1.05f};
  // Normals take the same turn as the vertices but not the 1.05 shift, since they are directions.
  // For a cylinder centred on its origin, the y range -0.35 to 0.35 becomes z -0.7 to -1.4, which
  // starts where the 1.4 long blade ends.
  for (auto& n : handle->Normals) n = Vector3{n.x, n.z, -n.y};
  // The handle's triangles move to submesh 1 and submesh 0 is emptied, so that after the append
  // they take the second material and the blade keeps the first.
  handle->Submeshes[1] = handle->Submeshes[0];
  handle->Submeshes[0].clear();
  knife->Append(*handle);
  return knife;
}

ParticleSystem* Sparks(Vector3 position, Color a, Color b, int count) {
  GameObject* obj = GameObject::Create("Sparks");
  obj->transform().SetPosition(position);
  obj->transform().SetEulerAngles({-90, 0, 0});
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->StartColor = a;
  ps->StartColor2 = b;
  ps->StartLifetime = {0.8f, 1.2f};
  ps->StartSpeed = {2, 4};
  ps->StartSize = {0.15f, 0.35f};
  // The count is a rate per second. With lifetimes of 0.8 to 1.2 s, about that many particles are
  // alive at once: a count of 100 stays near 100 and cannot pass about 120, well under the limit
  // of 200.
  ps->RateOverTime = static_cast<float>(count);
  ps->GravityModifier = 0.3f;
  ps->ColorOverLifetime = Gradient(Color::white(), Color(1, 1, 1, 0));
  ps->EndSizeMultiplier = 0.3f;
  ps->Space = SimulationSpace::World;
  ps->MaxParticles = count * 2;
  return ps;
}

TextMesh* Label(const std::string& text, Vector3 position, float height, Color tint) {
  GameObject* obj = GameObject::Create("Label");
  obj->transform().SetPosition(position);
  auto* t = obj->AddComponent<TextMesh>();
  t->SetText(text);
  t->LineHeight = height;
  t->Tint = tint;
  return t;
}

// BuildShowcase sets this and MoveShowcase reads it. RunWindowed registers the move function
// before it loads the scene, hence the test for a missing comet.
Ref<GameObject> g_comet;

// Every primitive in two rows, a water plane, a transparent box, particles, a trail orbiting and text.
void BuildShowcase() {
  Environment(Color::Hex(0xcfe8f5), 40.0f);
  MakeCamera({0, 5.5f, -10.5f}, {0, 1.6f, 1.5f});
  auto lit = [](unsigned rgb) { return Material::Create(ShaderKind::Lit, Color::Hex(rgb)); };
  auto water = Material::Create(ShaderKind::DepthGradient);
  Solid("Water", PrimitiveMesh::Plane(80, 80), water, {0, -0.5f, 20});
  auto ground = Material::Create(ShaderKind::Lit);
  ground->SetMainTexture(Texture::Tiles(Color::Hex(0xf2dfb4), Color::Hex(0xe6cc98)));
  ground->SetMainTextureScale({4, 2});
  Solid("Ground", PrimitiveMesh::Plane(9, 8), ground, {0, -0.45f, 1});
  Solid("Box", PrimitiveMesh::Box(), lit(0x3cc8c8), {-2.4f, 0.5f, -1.5f});
  Solid("Cylinder", PrimitiveMesh::Cylinder(), lit(0x4a90e2), {0, 0.5f, -1.5f});
  Solid("Sphere", PrimitiveMesh::Sphere(), lit(0xff8a3d), {2.4f, 0.5f, -1.5f});
  Solid("Capsule", PrimitiveMesh::Capsule(0.4f, 1.6f), lit(0xe94b5b), {-2.4f, 0.8f, 1.5f});
  Solid("Cone", PrimitiveMesh::Cone(), lit(0x5bc25b), {0, 0.5f, 1.5f});
  GameObject* torus = Solid("Torus", PrimitiveMesh::Torus(), lit(0xf5c242), {2.4f, 0.5f, 1.5f});
  torus->transform().SetEulerAngles({70, 0, 0});
  auto stripes = Material::Create(ShaderKind::Lit);
  stripes->SetMainTexture(Texture::Stripes({Color::Hex(0xffffff), Color::Hex(0xe94b5b)}, 8));
  stripes->SetMainTextureScale({1, 3});
  Solid("Pole", PrimitiveMesh::Cylinder(0.35f, 6, 16), stripes, {3.6f, 2.5f, 4.0f});
  GameObject* knife = Solid("Bent knife", KnifeMesh(), lit(0xc8d0d8), {3.6f, 3.0f, 2.95f});
  // The knife mesh has two submeshes, so it needs two materials in this order: blade, then handle.
  knife->GetComponent<MeshRenderer>()->SetSharedMaterials({lit(0xc8d0d8), lit(0x4a3020)});
  knife->AddComponent<MeshBender>()->SetAngle(25);
  auto glass = Material::Create(ShaderKind::Lit, Color(0.6f, 0.85f, 1.0f, 0.45f), RenderQueue::Transparent);
  // The glass stands at z -2.6, between the camera at -10.5 and the two rows of solids, so there
  // is something behind it to blend with.
  Solid("Glass", PrimitiveMesh::Box({2.0f, 2.0f, 0.3f}), glass, {-1.3f, 1.2f, -2.6f});
  auto arc = Material::Create(ShaderKind::RadialArc, Color::Hex(0xff4fa0), RenderQueue::Transparent);
  arc->SetFloat("_Arc2", 120);
  GameObject* bar = GameObject::Create("Fever bar");
  bar->transform().SetPosition({-2.4f, 3.6f, 1.5f});
  auto* sprite = bar->AddComponent<SpriteRenderer>();
  sprite->SetSharedMaterial(arc);
  sprite->Size = {1.5f, 1.5f};
  Sparks({2.4f, 1.1f, -1.5f}, Color::Hex(0xffe066), Color::Hex(0xff7b00), 60);
  GameObject* comet = Solid("Comet", PrimitiveMesh::Sphere(0.15f), lit(0xffffff), {0, 2.5f, 0});
  g_comet = comet;
  auto* trail = comet->AddComponent<TrailRenderer>();
  trail->Time = 0.6f;
  trail->StartWidth = 0.3f;
  trail->SetColors(Color::Hex(0x3cc8ff), Color(0.2f, 0.5f, 1, 0));
  // A shattered block, its pieces pushed apart to show the filled cut faces.
  GameObject* block = Solid("Block", PrimitiveMesh::Box({1.2f, 1.2f, 1.2f}), lit(0x9b6bff), {-2.6f, 2.6f, 3.5f});
  auto* shatter = block->AddComponent<MeshShatter>();
  shatter->Cuts = 3;
  shatter->GenerationLimit = 2;
  // The settings and this callback are assigned before Shatter is called, so that they apply to
  // the pieces it makes.
  shatter->OnPieceCreated = [](GameObject& piece) {
    // The constant repeats the block's position above and must change with it. Adding 0.8 of the
    // offset puts a piece at 1.8 times its distance: one at 0.3 from the centre ends up at 0.54.
    Vector3 away = piece.transform().position() - Vector3{-2.6f, 2.6f, 3.5f};
    piece.transform().SetPosition(piece.transform().position() + away * 0.8f);
  };
  shatter->Shatter(block->transform().position());
  Label("Spire Dash 尖塔冲刺", {0, 5.2f, 3}, 0.8f, Color::Hex(0x20305a));
  Label("x1.2", {-2.4f, 0.5f, -2.05f}, 0.5f, Color::white());
}

void MoveShowcase() {
  if (!g_comet) return;
  // At 2.5 radians per second a lap takes about 2.5 s. The height swings between 2.3 and 2.9 twice
  // a lap, and the 0.6 s trail covers roughly a quarter of the path.
  float t = Time::time * 2.5f;
  g_comet->transform().SetPosition({std::cos(t) * 2.0f, 2.6f + std::sin(t * 2) * 0.3f, std::sin(t) * 1.2f});
}

// Two lanes as the race shows them: poles, knife staircases, balls, water, fog, effects and a HUD.
std::vector<GameObject*> g_balls;
void BuildRace() {
  Environment(Color::Hex(0xcfe8f5), 45.0f);
  Camera* camera = MakeCamera({-6, 7, -16}, {1.5f, 12, 2}, 60);
  auto water = Material::Create(ShaderKind::DepthGradient);
  Solid("Water", PrimitiveMesh::Plane(200, 200), water, {0, -0.2f, 40});
  auto pole = Material::Create(ShaderKind::Lit);
  pole->SetMainTexture(Texture::Stripes({Color::white(), Color::Hex(0x3cc8c8)}, 8));
  pole->SetMainTextureScale({1, 12});
  auto sand = Material::Create(ShaderKind::Lit, Color::Hex(0xf2dfb4));
  auto blade = Material::Create(ShaderKind::Lit, Color::Hex(0xc8d0d8));
  // The loop below builds one lane per entry, so the length of this list sets the number of lanes
  // as well as the handle colours.
  auto handles = {Material::Create(ShaderKind::Lit, Color::Hex(0x2a7fff)), Material::Create(ShaderKind::Lit, Color::Hex(0xff6a3d))};
  // The same mesh pointer goes to the knives of both lanes, so 100 objects share one set of
  // vertices.
  MeshPtr knife = KnifeMesh();
  auto ballMaterial = Material::Create(ShaderKind::Lit);
  ballMaterial->SetMainTexture(Texture::Stripes({Color::white(), Color::Hex(0xff4f6a), Color::white(), Color::Hex(0x3c9cff)}, 4, true));
  int lane = 0;
  for (const MaterialPtr& handle : handles) {
    // Lane 1 stands at x 6 and z 4. MoveRace repeats these two spacings when it places the balls,
    // so both functions must change together.
    float x = lane * 6.0f;
    float z = lane * 4.0f;
    Solid("Ground", PrimitiveMesh::Box({4, 0.4f, 6}), sand, {x, 0, z});
    // The pole's front lies at z + 1.17, and a knife centred at z + 0.45 has its blade tip at z +
    // 1.15, so the knives end just at the pole with their handles towards the camera.
    Solid("Pole", PrimitiveMesh::Cylinder(0.6f, 24, 20), pole, {x, 12, z + 1.77f});
    for (int k = 0; k < 50; ++k) {
      // Heights run from 1.0 to 23.05, which leaves the ball above the top knife. Odd knives are
      // rolled by 6 degrees.
      GameObject* obj = Solid("Knife", knife, blade, {x, 1.0f + k * 0.45f, z + 0.45f});
      obj->GetComponent<MeshRenderer>()->SetSharedMaterials({blade, handle});
      obj->transform().SetEulerAngles({0, 0, (k % 2) * 6.0f});
    }
    GameObject* ball = Solid("Ball", PrimitiveMesh::Sphere(0.7f, 20, 12), ballMaterial, {x, 24, z + 0.2f});
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->SetColors(Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0));
    trail->StartWidth = 0.6f;
    g_balls.push_back(ball);
    Sparks({x, 23, z - 0.5f}, Color::Hex(0xffe066), Color::Hex(0xff7b00), 100);
    ++lane;
  }
  // The HUD: progress bars, counters and the fever ring, kept in front of the camera.
  Transform* hud = &camera->transform();
  auto panel = Material::Create(ShaderKind::Unlit, Color(0.1f, 0.15f, 0.3f, 0.6f), RenderQueue::Transparent);
  for (int i = 0; i < 6; ++i) {
    GameObject* bar = GameObject::Create("HUD bar", hud);
    // The remainder picks the column and the whole-number division the row: bar 4 is column 1, row
    // 1, at x 0 and y 2.1. A depth of 5 keeps the bars in front of the camera wherever it points.
    bar->transform().SetLocalPosition({-1.2f + (i % 3) * 1.2f, 2.5f - (i / 3) * 0.4f, 5});
    auto* s = bar->AddComponent<SpriteRenderer>();
    s->SetSharedMaterial(panel);
    s->Size = {1.1f, 0.3f};
  }
  TextMesh* coins = Label("1 250", {}, 0.3f, Color::white());
  coins->transform().SetParent(hud, false);
  // The local position is set after parenting, because only then is it measured from the camera.
  coins->transform().SetLocalPosition({1.2f, 1.7f, 5});
  TextMesh* level = Label("LEVEL 12 关卡", {}, 0.35f, Color::white());
  level->transform().SetParent(hud, false);
  level->transform().SetLocalPosition({-0.6f, 1.7f, 5});
}

void MoveRace() {
  for (size_t i = 0; i < g_balls.size(); ++i) {
    // Adding i shifts the second ball by one radian so that the two do not bounce in step. The
    // absolute sine gives a bounce between 23.5 and 25.
    float t = Time::time * 3.0f + i;
    g_balls[i]->transform().SetPosition({i * 6.0f, 23.5f + std::fabs(std::sin(t)) * 1.5f, i * 4.0f + 0.2f});
  }
}

// workMs holds one entry per frame in the order played, swap included, so swapMsTotal is a part of
// it and not an addition. Results pile up if a benchmark runs more than one iteration.
struct RunStats {
  std::vector<double> workMs;
  double swapMsTotal = 0;
  double startupMs = 0;
};

// Opens the window, builds the scene and runs `frames` paced frames; frame work is Step + swap.
bool RunWindowed(void (*build)(), void (*move)(), int frames, RunStats& out, std::string* error) {
  WindowOptions options;
  if (const char* dir = std::getenv("SPIRE_SCREENSHOT_DIR")) {
    options.screenshotDir = dir;
    options.screenshotEvery = frames;  // the last frame of each run
  }
  // This returns before the system and the scene are registered, so a failed open leaves neither
  // to undo.
  if (!Window::Open(options, error)) return false;
  int systemId = PlayerLoop::AddSystem(LoopPhase::Tweens, move);
  // The function pointer is captured by value because the scene system keeps the callback for a
  // later load.
  SceneManager::Register(1, "bench", [build](Scene&) { build(); });
  SceneManager::LoadScene(1);
  auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  auto next = Clock::now() + period;
  for (int i = 0; i < frames; ++i) {
    // Timing starts before events are pumped and stops after the swap; the sleep that paces the
    // loop is left out, so a light frame reads as its own cost and not as 16.7 ms.
    auto start = Clock::now();
    Window::PumpEvents();
    PlayerLoop::Step(1.0f / 60.0f);
    auto swap = Clock::now();
    Window::SwapBuffers();
    auto end = Clock::now();
    out.swapMsTotal += std::chrono::duration<double, std::milli>(end - swap).count();
    // Taken after the first swap, so it covers process start, opening the window, building the
    // scene and showing one frame.
    if (i == 0) out.startupMs = MillisecondsSinceProcessStart();
    out.workMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    std::this_thread::sleep_until(next);
    // A late frame moves the schedule instead of causing a burst to catch up. If a frame due at
    // 16.7 ms ends at 40 ms, the next deadline is 40 and not 33.3, and normal spacing returns from
    // the frame after that.
    next = std::max(next + period, Clock::now());
  }
  PlayerLoop::RemoveSystem(systemId);
  SceneManager::Shutdown();
  // These are plain pointers to objects of the scene just shut down. Left in place, they would
  // dangle, and the next race scene would add its balls behind them.
  g_balls.clear();
  Window::Close();
  return true;
}

void Report(benchmark::State& state, const RunStats& run) {
  std::vector<double> sorted = run.workMs;
  // The first frames upload meshes and bake glyphs; the steady state is what the aim is about.
  sorted.erase(sorted.begin(), sorted.begin() + std::min<size_t>(10, sorted.size()));
  // Sorting has to follow the erase above: done first, it would make the erase drop the ten
  // fastest frames instead of the ten earliest.
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : sorted) sum += v;
  state.counters["mean_ms"] = sorted.empty() ? 0 : sum / sorted.size();
  // For 600 frames, 590 remain and the index is 590 * 99 / 100 = 584, which leaves five slower
  // samples above it. The min keeps the index inside the vector, and an empty run reports 0.
  state.counters["p99_ms"] = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  state.counters["max_ms"] = sorted.empty() ? 0 : sorted.back();
  // Unlike mean_ms, this average includes the first ten frames, so the two cannot simply be
  // subtracted.
  state.counters["swap_mean_ms"] = run.workMs.empty() ? 0 : run.swapMsTotal / run.workMs.size();
  state.counters["first_frame_ms"] = run.workMs.empty() ? 0 : run.workMs.front();
  // Only the process's first window measures start-up; later ones reuse a warm process.
  static bool firstRun = true;
  if (firstRun) state.counters["start_to_first_frame_ms"] = run.startupMs;
  firstRun = false;
  state.counters["peak_rss_mb"] = PeakMemoryMegabytes();
  // Read once the run is over and the window closed, so this and the triangle count are what the
  // renderer last held, not averages over the run.
  state.counters["draw_calls"] = Renderer::stats().drawCalls;
  state.counters["triangles"] = Renderer::stats().triangles;
}

void RunBenchmark(benchmark::State& state, void (*build)(), void (*move)()) {
  RunStats run;
  for (auto _ : state) {
    std::string error;
    if (!RunWindowed(build, move, static_cast<int>(state.range(0)), run, &error)) {
      // Without a window, for example with no display, the benchmark is marked as failed and
      // Report is skipped, since there are no frames to describe.
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
  }
  Report(state, run);
}

void BM_RaceSizedFrame(benchmark::State& state) { RunBenchmark(state, BuildRace, MoveRace); }
void BM_ShowcaseFrame(benchmark::State& state) { RunBenchmark(state, BuildShowcase, MoveShowcase); }

}  // namespace

// Race first: its start-up figure is then the process's own start-up.
BENCHMARK(BM_RaceSizedFrame)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// One iteration is a whole windowed run, and range(0) is its number of frames. Real time is used
// because the loop sleeps between frames, which CPU time would not show. Of these 120 frames, 110
// reach the steady figures.
BENCHMARK(BM_ShowcaseFrame)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
