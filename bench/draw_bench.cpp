// The draw benchmark: the game's own drawing (image and font registries over the real SDL video
// backend) against a bare SDL2 + OpenGL loop that draws the same quads, scene by scene, in one
// run and one window, with the rounds of the two taking turns so that both see the same load of
// the machine. Prints a table of milliseconds per frame, wall clock and main-thread CPU, and the
// ratios. Without a video device it says so and exits with 77.
//
//   draw_bench [--frames N] [--rounds R] [--quick] [--photo FILE.png]
//
// --photo saves the first frame of the level scene, with a few of every other kind of drawing
// over it, instead of timing anything: photographs of two builds show whether they draw alike.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/draw_scene.h"
#include "bench/screen_frame.h"
#include "events/adventure.h"
#include "events/input_mapping.h"
#include "events/loading.h"
#include "framework/animationlist.h"
#include "framework/messagelist.h"
#include "framework/screen.h"
#include "game/animations.h"
#include "platform/backends.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "profile/profile.h"
#include "tests/demo_resources.h"
#include "framework/fileloader.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "include/settings.h"
#include "platform/bench_loop/bare_loop.h"
#include "platform/platform.h"
#include "platform/sdl_system.h"
#include "platform/sdl_video.h"

namespace {

using namespace bench;

constexpr const char* kBusiestLevel = "Data/Quest3/level1.xml";
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

double WallMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch()).count();
}
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Cost {
  double wall = 0, cpu = 0;
};
template <class Draw>
Cost Measure(int frames, Draw draw) {
  const double w0 = WallMs(), c0 = CpuMs();
  for (int i = 0; i < frames; ++i) draw();
  return {(WallMs() - w0) / frames, (CpuMs() - c0) / frames};
}
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The game's way: the world's sprites with their shadows, then the scaled eagles, the additive
// sparkles and the floating texts, each setting the render state it needs.
void GameFrame(Video& video, const Scene& scene, int frame, bool present = true) {
  video.Cls();
  for (const CharacterDraw& c : scene.characters)
    ImageList::Draw(c.first_id + CellOf(c.phase, c.cells, frame), c.x, c.y, c.mirror,
                    c.low_shadow);
  video.SetColor(255, 255, 255);
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(1.0f);
  for (const SimpleDraw& e : scene.eagles) {
    video.SetScale(e.scale_x, e.scale_y);
    ImageList::DrawSimple(e.first_id + CellOf(e.phase, e.cells, frame), e.x, e.y);
  }
  video.SetBlend(LIGHTBLEND);
  video.SetAlpha(kSparkleAlpha);
  for (const SimpleDraw& p : scene.sparkles) {
    video.SetScale(p.scale_x, p.scale_y);
    ImageList::DrawSimple(p.first_id + CellOf(p.phase, p.cells, frame), p.x, p.y);
  }
  video.SetScale(1.0f, 1.0f);
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(1.0f);
  video.SetColor(kTextR, kTextG, kTextB);
  for (const TextDraw& t : scene.texts) {
    FontList::SetFont(kFontId);
    video.DrawText(t.text, static_cast<float>(t.x), static_cast<float>(t.y));
  }
  if (present) video.Flip(0);
}

// The rest of what the game draws, for the photograph: window parts cut by the viewport,
// rectangles, an oval, solid text and a solid picture scaled down.
void PhotoExtras(Video& video) {
  video.SetColor(255, 255, 255);
  video.SetScale(1.0f, 1.0f);
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(1.0f);
  ImageList::DrawSimpleRect(200, 10, 6, 40, 30, 60, 40);
  ImageList::DrawSimpleRect(800, 31, 17, 33, 41, 140, 50);
  video.SetBlend(SOLIDBLEND);
  video.SetColor(40, 90, 200);
  video.DrawRect(220, 20, 120, 50);
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(0.5f);
  video.SetColor(255, 255, 0);
  video.DrawOval(300, 30, 90, 60);
  video.SetBlend(SOLIDBLEND);
  video.SetColor(255, 255, 255);
  FontList::SetFont(kFontId);
  video.DrawText("Fleecewold \xA7 solid", 420.3f, 20.6f);
  video.SetScale(1.5f, 1.5f);
  video.SetBlend(ALPHABLEND);
  video.DrawText("scaled", 420.3f, 60.6f);
  video.SetScale(0.25f, 0.25f);
  video.SetBlend(SOLIDBLEND);
  ImageList::DrawSimple(kTitlePictureId, 700, 60);
  video.SetScale(1.0f, 1.0f);
}

// Passes every call on to the SDL video and takes down the quads it draws, as the SDL video
// places them: each picture frame and glyph once, in the order first drawn.
class RecordingVideo : public Video {
 public:
  RecordingVideo(SdlVideo& inner, RecordedFrame& out) : inner_(inner), out_(out) {}
  bool OpenDisplay(int w, int h, int depth, bool full) override {
    return inner_.OpenDisplay(w, h, depth, full);
  }
  void CloseDisplay() override { inner_.CloseDisplay(); }
  bool DisplayOpen() const override { return inner_.DisplayOpen(); }
  void Flip(int sync) override { inner_.Flip(sync); }
  void ShowPointer(bool show) override { inner_.ShowPointer(show); }
  void Cls() override { inner_.Cls(); }
  void PrepareImage(const std::shared_ptr<Image>& image) override { inner_.PrepareImage(image); }
  void PrepareFont(const std::shared_ptr<Font>& font) override { inner_.PrepareFont(font); }
  bool GrabScreen(int& w, int& h, std::vector<uint32_t>& argb) override {
    return inner_.GrabScreen(w, h, argb);
  }

  void DrawImage(const Image& image, float x, float y, int frame) override {
    Sync();
    inner_.DrawImage(image, x, y, frame);
    if (frame < 0 || frame >= image.FrameCount()) return;
    const Pixmap& px = image.frames[frame];
    const float sx = state_.scale_x, sy = state_.scale_y;
    Add(Picture(&image, frame, [&] { return px; }), false, x - image.handle_x * sx,
        y - image.handle_y * sy, x + (px.width - image.handle_x) * sx,
        y + (px.height - image.handle_y) * sy, state_.blend);
  }
  void DrawRect(float x, float y, float w, float h) override {
    Sync();
    inner_.DrawRect(x, y, w, h);
    Add(-1, false, x, y, x + w * state_.scale_x, y + h * state_.scale_y, state_.blend);
  }
  void DrawOval(float x, float y, float w, float h) override {
    Sync();
    inner_.DrawOval(x, y, w, h);
    Add(-1, true, x, y, x + w * state_.scale_x, y + h * state_.scale_y, state_.blend);
  }
  void DrawText(const std::string& text, float x, float y) override {
    Sync();
    inner_.DrawText(text, x, y);
    Font* font = state_.font;
    if (!font || text.empty()) return;
    const float sx = state_.scale_x, sy = state_.scale_y;
    if (sx == 1.0f && sy == 1.0f) {
      x = std::floor(x + 0.5f);
      y = std::floor(y + 0.5f);
    }
    // Text blends its glyphs' coverage even when drawn solid.
    const int blend = state_.blend == SOLIDBLEND ? ALPHABLEND : state_.blend;
    float pen = x;
    for (unsigned char c : text) {
      const Font::Glyph& g = font->GetGlyph(c);
      if (g.width > 0 && g.height > 0) {
        const int picture = Picture(font, c, [&] {
          Pixmap p;
          p.width = g.width;
          p.height = g.height;
          for (uint8_t cover : g.coverage) p.argb.push_back(uint32_t{cover} << 24 | 0xFFFFFFu);
          return p;
        });
        const float x0 = pen + g.left * sx, y0 = y + g.top * sy;
        Add(picture, false, x0, y0, x0 + g.width * sx, y0 + g.height * sy, blend,
            state_.blend == SOLIDBLEND ? 1.0f : state_.alpha);
      }
      pen += g.advance * sx;
    }
  }

 private:
  void Sync() {
    const RenderState& s = state_;
    inner_.SetColor(s.red, s.green, s.blue);
    inner_.SetAlpha(s.alpha);
    inner_.SetBlend(s.blend);
    inner_.SetScale(s.scale_x, s.scale_y);
    inner_.SetViewport(s.viewport_x, s.viewport_y, s.viewport_w, s.viewport_h);
    inner_.SetFont(s.font);
  }
  template <class Make>
  int Picture(const void* owner, int part, Make make) {
    const auto [it, added] =
        pictures_.emplace(std::make_pair(owner, part), static_cast<int>(out_.pictures.size()));
    if (added) out_.pictures.push_back(make());
    return it->second;
  }
  void Add(int picture, bool oval, float x0, float y0, float x1, float y1, int blend) {
    Add(picture, oval, x0, y0, x1, y1, blend, state_.alpha);
  }
  void Add(int picture, bool oval, float x0, float y0, float x1, float y1, int blend, float alpha) {
    const RenderState& s = state_;
    const auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    out_.quads.push_back({picture, oval, x0, y0, x1, y1, unit(s.red / 255.0f),
                          unit(s.green / 255.0f), unit(s.blue / 255.0f), unit(alpha), blend,
                          s.viewport_x, s.viewport_y, s.viewport_w, s.viewport_h});
  }

  SdlVideo& inner_;
  RecordedFrame& out_;
  std::map<std::pair<const void*, int>, int> pictures_;
};

// The level screen on the busiest demo level, played past its intro on the headless clock and
// input, drawing through the SDL video; the demo pictures replace the scenes' made-up sheets.
class LevelScreen {
 public:
  LevelScreen(SdlVideo& video, SdlSystem& system) : backend_(MakeHeadlessBackend()) {
    Platform platform = backend_->Services();
    platform.video = &video;
    platform.system = &system;
    ReplacePlatform(platform);
    clock_ = dynamic_cast<VirtualClock*>(platform.clock);
  }
  ~LevelScreen() {
    CurrentEvent = nullptr;
    game_map = nullptr;
    CharacterList = nullptr;
    AnimationList::mAnimations.Clear();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // "" when the level is in play, else what failed.
  std::string Start() {
    char folder[] = "/tmp/fleecewold-draw-level-XXXXXX";
    if (!mkdtemp(folder)) return "no scratch folder";
    folder_ = folder;
    if (chdir(DEMO_DATA_DIR) != 0) return std::string("no demo data in ") + DEMO_DATA_DIR;
    DataDir = folder_;
    LogFile = folder_ + "/Fleecewold.log";
    SetupScreen(800, 600, 0);
    std::string failed;
    if (!demo_test::RegisterDemoResources(&failed)) return failed + " does not load";
    AnimationList::mAnimations.Clear();
    InitAnimations();
    MessageList::Load("Data/messages.xml");
    Profile::NewProfile("Bench");
    for (int id = 0; id < 200; ++id) MessageList::RemoveMessage(id);
    Adventure::Create(kBusiestLevel);
    // Past the intro, then a second of play so that the flock is moving and particles fly.
    for (int played = 0, i = 0; CurrentEvent && played < 100 && i < 100000; ++i) {
      if (!Adventure::InIntro()) ++played;
      ActionKey = Adventure::game_state == Adventure::kIntroShown ? 1 : 0;
      RunScreenFrame(*clock_);
    }
    if (!std::dynamic_pointer_cast<Adventure>(CurrentEvent) || Adventure::InIntro())
      return std::string(kBusiestLevel) + " does not reach its play";
    return "";
  }
  // The level screen draws its frame as it stands (the world holds still, so that every frame
  // is the one recorded).
  void Frame(Video& video) {
    video.Cls();
    CurrentEvent->Draw();
    video.Flip(0);
  }

 private:
  std::unique_ptr<Backend> backend_;
  VirtualClock* clock_ = nullptr;
  std::string folder_;
};

// The manifest's entries as files in a scratch folder: the fillers, the sheets as strips of
// cells side by side, and the font.
std::vector<FileEntry> WriteManifest(const std::string& folder) {
  std::vector<FileEntry> entries;
  Pixmap filler;
  filler.width = filler.height = 8;
  filler.argb.assign(64, 0xFF808080u);
  const std::string filler_path = folder + "/filler.png";
  SavePng(filler_path, filler);
  for (int i = 0; i < kFillerCount; ++i) {
    FileEntry e;
    e.kind = FILEENTRY_IMAGE;
    e.path = filler_path;
    e.id = kFillerFirstId + i;
    entries.push_back(e);
  }
  for (const Sheet& sheet : Sheets()) {
    const std::vector<Pixmap> cells = SheetCells(sheet);
    Pixmap strip;
    strip.width = sheet.cell_w * sheet.cells;
    strip.height = sheet.cell_h;
    strip.argb.assign(static_cast<std::size_t>(strip.width) * strip.height, 0);
    for (int c = 0; c < sheet.cells; ++c)
      for (int y = 0; y < sheet.cell_h; ++y)
        for (int x = 0; x < sheet.cell_w; ++x)
          strip.argb[static_cast<std::size_t>(y) * strip.width + c * sheet.cell_w + x] =
              cells[c].At(x, y);
    FileEntry e;
    e.kind = FILEENTRY_IMAGE;
    e.path = folder + "/sheet" + std::to_string(sheet.id) + ".png";
    SavePng(e.path, strip);
    e.id = sheet.id;
    e.size = sheet.cell_w;
    e.size_y = sheet.cell_h;
    e.number = sheet.cells;
    entries.push_back(e);
  }
  FileEntry font;
  font.kind = FILEENTRY_FONT;
  font.path = kFontPath;
  font.id = kFontId;
  font.size = kFontSize;
  entries.push_back(font);
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 100, rounds = 5;
  std::string photo, level_photo;
  bool level_only = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      frames = 3;
      rounds = 1;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--level-only") == 0) {
      level_only = true;
    } else if (std::strcmp(argv[i], "--level-photo") == 0 && i + 1 < argc) {
      level_photo = argv[++i];
    } else if (std::strcmp(argv[i], "--photo") == 0 && i + 1 < argc) {
      photo = argv[++i];
    }
  }

  SdlSystem system;
  system.SetWindowTitle("Fleecewold draw benchmark");
  SdlVideo video(&system);
  if (!video.VideoAvailable()) {
    std::printf("no video device: the draw benchmark needs a display (xvfb-run)\n");
    return 77;
  }
  Platform platform;
  platform.video = &video;
  platform.system = &system;
  SetPlatform(platform);
  ResetSettings();
  if (!video.OpenDisplay(800, 600, 0, false)) {
    std::printf("the display cannot be opened\n");
    return 1;
  }

  // Loading, as the loading screen does it: one entry per frame over the two pictures.
  char folder_template[] = "/tmp/fleecewold-bench-XXXXXX";
  if (!mkdtemp(folder_template)) return 1;
  const std::string folder = folder_template;
  const std::vector<FileEntry> entries = WriteManifest(folder);
  Pixmap backdrop;
  backdrop.width = 800;
  backdrop.height = 600;
  backdrop.argb.assign(800u * 600u, 0xFF304060u);
  SavePng(folder + "/title.png", backdrop, false);
  Pixmap banner;
  banner.width = 300;
  banner.height = 80;
  banner.argb.assign(300u * 80u, 0xC0E0E0E0u);
  SavePng(folder + "/loading.png", banner);
  ImageList::AddImage(folder + "/title.png", kTitlePictureId);
  ImageList::AddImage(folder + "/loading.png", kLoadingPictureId);
  LoadingEvent loading;
  const double load_start = WallMs();
  for (const FileEntry& entry : entries) {
    if (!loading.Load(entry)) {
      std::printf("cannot register %s\n", entry.path.c_str());
      return 1;
    }
    video.Cls();
    video.SetColor(255, 255, 255);
    video.SetScale(1.0f, 1.0f);
    video.SetBlend(SOLIDBLEND);
    ImageList::DrawSimple(kTitlePictureId, 400, 300);
    video.SetBlend(ALPHABLEND);
    video.SetAlpha(0.8f);
    ImageList::DrawSimple(kLoadingPictureId, 400, 300);
    video.Flip(0);
  }
  const double load_ms = WallMs() - load_start;
  std::filesystem::remove_all(folder);
  const FontContainerPtr font = FontList::GetFontContainer(kFontId);

  if (!photo.empty()) {
    const Scene scene = LevelScene();
    // Not presented: the back buffer is read as it was drawn.
    video.Cls();
    GameFrame(video, scene, 0, false);
    PhotoExtras(video);
    Pixmap shot;
    if (!video.GrabScreen(shot.width, shot.height, shot.argb) || !SavePng(photo, shot, false)) {
      std::printf("cannot save the photograph %s\n", photo.c_str());
      return 1;
    }
    return 0;
  }

  BareLoop bare;
  std::vector<BareSheet> bare_sheets;
  for (const Sheet& sheet : Sheets())
    bare_sheets.push_back({sheet.id, sheet.cell_w, sheet.cell_h, SheetCells(sheet)});
  if (!font || !bare.Start(*font->font, bare_sheets)) {
    std::printf("the bare loop cannot start\n");
    return 1;
  }

  std::vector<Scene> scenes = {LevelScene(), CharacterScene(100), CharacterScene(300),
                               CharacterScene(1000)};
  std::printf("Draw benchmark: %d rounds of %d frames, medians of the rounds; %zu entries loaded "
              "in %.0f ms\n\n",
              rounds, frames, entries.size(), load_ms);
  std::printf("| scene | image draws | draw calls game / bare | game ms (wall) | bare ms (wall) | ratio "
              "| game ms (CPU) | bare ms (CPU) | ratio | first frame game / bare ms |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  int frame_no = 0;
  // The first frame of a new screen, then a few to settle, then the rounds. The bare loop's
  // rounds run in a turn of its own context, so that no frame of either switches contexts.
  const auto row = [&](const std::string& name, int image_draws, auto game_frame, auto bare_frame) {
    const auto bare_frames = [&](int count) {
      const BareLoop::Turn turn(bare);
      return Measure(count, bare_frame);
    };
    const Cost game_first = Measure(1, game_frame);
    const Cost bare_first = bare_frames(1);
    for (int i = 0; i < 5; ++i) game_frame();
    bare_frames(5);
    std::vector<double> gw, gc, bw, bc;
    for (int r = 0; r < rounds; ++r) {
      const Cost g = Measure(frames, game_frame);
      const Cost b = bare_frames(frames);
      gw.push_back(g.wall);
      gc.push_back(g.cpu);
      bw.push_back(b.wall);
      bc.push_back(b.cpu);
    }
    const double gwm = Median(gw), gcm = Median(gc), bwm = Median(bw), bcm = Median(bc);
    std::printf("| %s | %d | %d / %d | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.0f / %.0f |\n",
                name.c_str(), image_draws, video.DrawCalls(), bare.DrawCalls(), gwm, bwm,
                bwm > 0 ? gwm / bwm : 0.0, gcm, bcm, bcm > 0 ? gcm / bcm : 0.0, game_first.wall,
                bare_first.wall);
    std::fflush(stdout);
  };
  if (level_only) scenes.clear();
  for (const Scene& scene : scenes)
    row(scene.name, scene.ImageDraws(), [&] { GameFrame(video, scene, frame_no++); },
        [&] { bare.Frame(scene, frame_no++); });

  // The real level screen, its frame taken down once on its way to the SDL video and drawn
  // again by the bare loop.
  ImageList::mImages.Clear();
  FontList::mFonts.Clear();
  {
    LevelScreen level(video, system);
    const std::string failed = level.Start();
    if (!failed.empty()) {
      std::printf("the level screen cannot be drawn: %s\n", failed.c_str());
      return 1;
    }
    RecordedFrame recorded;
    recorded.name = "level screen (Raradizeza in play, " +
                    std::to_string(CharacterList ? CharacterList->Count() : 0) + " characters)";
    RecordingVideo recorder(video, recorded);
    Platform platform = GetPlatform();
    platform.video = &recorder;
    ReplacePlatform(platform);
    level.Frame(recorder);
    platform.video = &video;
    ReplacePlatform(platform);
    bool taken = false;
    {
      const BareLoop::Turn turn(bare);
      taken = bare.Take(recorded);
    }
    if (!taken) {
      std::printf("the level screen's pictures do not fit in the bare loop's atlas\n");
      return 1;
    }
    if (!level_photo.empty()) {
      // What the level screen drew and what the bare loop draws again, side by side.
      Pixmap game, again;
      video.Cls();
      CurrentEvent->Draw();
      video.GrabScreen(game.width, game.height, game.argb);
      {
        const BareLoop::Turn turn(bare);
        bare.Frame(recorded, false);
        bare.Grab(again);
      }
      if (!SavePng(level_photo + "-game.png", game, false) ||
          !SavePng(level_photo + "-bare.png", again, false)) {
        std::printf("cannot save the photographs %s-*.png\n", level_photo.c_str());
        return 1;
      }
      std::printf("%zu quads, %zu pictures\n", recorded.quads.size(), recorded.pictures.size());
      return 0;
    }
    row(recorded.name, recorded.ImageDraws(), [&] { level.Frame(video); },
        [&] { bare.Frame(recorded); });
  }
  ImageList::mImages.Clear();
  FontList::mFonts.Clear();
  return 0;
}
