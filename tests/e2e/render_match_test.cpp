// What the real window shows, read back from the X server, against the
// software canvas that the headless backend draws with: the same calls must
// give the same pixels, one for one, whatever changed since the last flip.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "canvas.h"
#include "fixture_files.h"
#include "font.h"
#include "image.h"
#include "platform.h"
#include "window_under_test.h"
#include "x_screen.h"

namespace {

constexpr int kSize = kWindowSize;

// Where the scenes send their drawing: the real backend or the canvas.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void Clear() = 0;
  virtual void Picture(const TImage& image, int x, int y, int frame) = 0;
  virtual void Text(const std::string& text, int x, int y) = 0;
};

class RealBackend : public Painter {
 public:
  void Clear() override { Cls(); }
  void Picture(const TImage& image, int x, int y, int frame) override {
    DrawImage(image, x, y, frame);
  }
  void Text(const std::string& text, int x, int y) override { DrawText(text, x, y); }
};

class Canvas : public Painter {
 public:
  void Clear() override { canvas.Clear(); }
  void Picture(const TImage& image, int x, int y, int frame) override {
    canvas.Draw(image, x, y, frame);
  }
  void Text(const std::string& text, int x, int y) override {
    LayOutText(text, x, y,
               [&](int frame, int gx, int gy) { canvas.Draw(FontImage(), gx, gy, frame); });
  }
  SoftwareCanvas canvas{kSize, kSize};
};

// A colour of its own for every pixel, so that a frame drawn shifted,
// flipped or from the wrong cell cannot match by chance.
uint32_t Colour(int x, int y, int salt) {
  return static_cast<uint32_t>((x * 37 + salt * 91) & 0xFF) << 16 |
         static_cast<uint32_t>((y * 53 + salt * 29) & 0xFF) << 8 |
         static_cast<uint32_t>((x * y + salt * 7 + 1) & 0xFF);
}

RawPixels Raw(int width, int height, bool hasAlpha, const std::function<uint32_t(int, int)>& argb) {
  RawPixels raw{width, height, hasAlpha, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) raw.argb.push_back(argb(x, y));
  }
  return raw;
}

// Alphas all round the threshold of one half, soft edges as a painted
// image has them, and a clear hole.
TImage SoftEdges() {
  static const uint32_t alphas[] = {0, 1, 64, 126, 127, 128, 129, 200, 254, 255};
  return MakeImage("soft edges",
                   Raw(23, 17, true,
                       [](int x, int y) {
                         return static_cast<uint32_t>(alphas[(x + 3 * y) % 10]) << 24 |
                                Colour(x, y, 1);
                       }),
                   23, 17, 0, 1);
}

// No alpha of its own: pure black is clear, the black next to it is not.
TImage BlackKeyed() {
  return MakeImage("black keyed",
                   Raw(19, 21, false,
                       [](int x, int y) {
                         if ((x + y) % 3 == 0) return 0x00000000u;
                         if ((x + y) % 3 == 1) return 0x00000001u;
                         return Colour(x, y, 2);
                       }),
                   19, 21, 0, 1);
}

// Five frames of 31x24, like the explosion, each with a different pattern.
TImage Strip() {
  return MakeImage("strip",
                   Raw(155, 24, true,
                       [](int x, int y) {
                         const int frame = x / 31;
                         return ((x % 31) * (frame + 1) + y) % 4 == 0
                                    ? 0u
                                    : 0xFF000000u | Colour(x % 31, y, frame + 3);
                       }),
                   31, 24, 0, 5);
}

// Larger than the window, drawn from far outside it.
TImage Wide() {
  return MakeImage("wide",
                   Raw(700, 650, true,
                       [](int x, int y) {
                         return (x / 7 + y / 5) % 2 == 0 ? 0u : 0xFF000000u | Colour(x, y, 9);
                       }),
                   700, 650, 0, 1);
}

// Under everything, so that a clear pixel drawn as black shows.
const TImage& Backdrop() {
  static const TImage backdrop = MakeImage(
      "backdrop",
      Raw(kSize, kSize, false, [](int x, int y) { return 0xFF000000u | Colour(x, y, 8); }), kSize,
      kSize, 0, 1);
  return backdrop;
}

struct Scene {
  std::string name;
  std::function<void(Painter&)> draw;
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

const std::vector<Scene>& Scenes() {
  static const TImage soft = SoftEdges();
  static const TImage keyed = BlackKeyed();
  static const TImage strip = Strip();
  static const TImage wide = Wide();
  static const std::vector<Scene> scenes = {
      {"alpha round one half and a black key",
       [](Painter& p) {
         p.Picture(soft, 10, 10, 0);
         p.Picture(keyed, 50, 10, 0);
       }},
      {"every frame of a strip, and frames that are not there",
       [](Painter& p) {
         for (int frame = -1; frame <= 5; ++frame)
           p.Picture(strip, 40 * frame + 60, 100 + frame, frame);
       }},
      {"later drawings cover earlier ones where solid",
       [](Painter& p) {
         p.Picture(wide, -20, -30, 0);
         p.Picture(soft, 100, 100, 0);
         p.Picture(keyed, 105, 103, 0);
         p.Picture(strip, 98, 99, 2);
         p.Text("over everything", 90, 104);
       }},
      {"partly and wholly outside on every side",
       [](Painter& p) {
         p.Picture(soft, -5, -7, 0);
         p.Picture(soft, 590, 595, 0);
         p.Picture(soft, -22, 300, 0);
         p.Picture(soft, 300, -16, 0);
         p.Picture(soft, 599, 599, 0);
         p.Picture(soft, 600, 10, 0);
         p.Picture(soft, -23, 10, 0);
         p.Picture(keyed, 10, 600, 0);
         p.Picture(strip, -31, -24, 4);
         p.Picture(wide, -50, -45, 0);
       }},
      {"the HUD texts",
       [](Painter& p) {
         p.Text("Strikes: 2", 200, 0);
         p.Text("Score: 12", 300, 0);
         p.Text("HighScore: -7", 400, 0);
         p.Text("Gooooood", 123, 456);
       }},
      {"text cut by the edges, and bytes without a glyph",
       [](Painter& p) {
         p.Text("left and top", -4, -8);
         p.Text("right and bottom", 590, 590);
         p.Text("~ \x7f\xc3\xa9 !", 20, 300);
         std::string printable;
         for (char c = ' '; c <= '~'; ++c) printable += c;
         p.Text(printable, 0, 200);
       }},
      {"no image draws nothing",
       [](Painter& p) {
         p.Picture(nullptr, 0, 0, 0);
         p.Picture(soft, 30, 30, 0);
       }},
      {"a clear in the middle leaves only what follows",
       [](Painter& p) {
         p.Picture(wide, 0, 0, 0);
         p.Clear();
         p.Picture(keyed, 300, 300, 0);
       }},
  };
  return scenes;
}

// The first pixels that differ, with their place, so that a failure shows
// where the pictures part.
std::string Differences(const std::vector<uint32_t>& expected,
                        const std::vector<uint32_t>& actual) {
  std::string report;
  size_t count = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    if (++count <= 5) {
      char line[96];
      std::snprintf(line, sizeof line, "  (%zu, %zu): canvas %08X, window %08X\n", i % kSize,
                    i / kSize, expected[i], actual[i]);
      report += line;
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ, first:\n" + report;
}

// Draws the same scene on the real backend and on a canvas.
void DrawOnBoth(const std::function<void(Painter&)>& scene, Canvas& canvas) {
  RealBackend real;
  for (Painter* painter : std::initializer_list<Painter*>{&real, &canvas}) {
    painter->Clear();
    painter->Picture(Backdrop(), 0, 0, 0);
    scene(*painter);
  }
}

class RenderMatch : public testing::TestWithParam<Scene> {
 protected:
  void SetUp() override { OpenWindow(); }
};

// The scenes run one after another in one window, so each flip also shows
// only what changed since the scene before.
TEST_P(RenderMatch, WindowShowsTheCanvas) {
  Canvas canvas;
  DrawOnBoth(GetParam().draw, canvas);
  Flip(-1);
  XScreen screen(kWindowTitle);
  ASSERT_TRUE(screen.Found());
  const std::vector<uint32_t> shown = screen.Shown(kSize, kSize);
  ASSERT_EQ(shown.size(), canvas.canvas.Pixels().size());
  EXPECT_EQ(Differences(canvas.canvas.Pixels(), shown), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, RenderMatch, testing::ValuesIn(Scenes()),
                         [](const testing::TestParamInfo<Scene>& row) {
                           std::string name;
                           for (char c : row.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

// Files loaded through the real backend: decoded once and shared, cut as
// asked, drawn like any other image.
class LoadedFiles : public testing::Test {
 protected:
  void SetUp() override {
    OpenWindow();
    folder_ = FreshFolder("quorvane-render");
    WritePng(folder_ / "strip.png", 93, 48, [](int x, int y) {
      return (x + y) % 5 == 0 ? 0x40FFFFFFu : 0xFF000000u | Colour(x, y, 4);
    });
    WritePng(
        folder_ / "keyed.png", 40, 30, [](int x, int y) { return x < y ? 0u : Colour(x, y, 5); },
        false);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

TEST_F(LoadedFiles, SameFileAndCuttingGiveTheSameImage) {
  const TImage whole = LoadImage(File("strip.png"), -1);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(LoadImage(File("strip.png"), -1), whole);
  const TImage cells = LoadAnimImage(File("strip.png"), 31, 24, 1, 4, -1);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(LoadAnimImage(File("strip.png"), 31, 24, 1, 4, -1), cells);
  EXPECT_NE(LoadAnimImage(File("strip.png"), 31, 24, 0, 4, -1), cells);
  EXPECT_NE(cells, whole);
  EXPECT_EQ(whole->width, 93);
  EXPECT_EQ(cells->frames, 4);
}

TEST_F(LoadedFiles, MissingOrUncuttableFilesGiveNoImage) {
  EXPECT_EQ(LoadImage(File("absent.png"), -1), nullptr);
  EXPECT_EQ(LoadAnimImage(File("strip.png"), 31, 24, 3, 4, -1), nullptr);
}

TEST_F(LoadedFiles, DrawnLikeTheirPixels) {
  const TImage cells = LoadAnimImage(File("strip.png"), 31, 24, 1, 4, -1);
  const TImage keyed = LoadImage(File("keyed.png"), -1);
  std::string fault;
  const RawPixels strip = DecodePng(File("strip.png"), fault);
  const RawPixels keyedRaw = DecodePng(File("keyed.png"), fault);
  SoftwareCanvas expected(kSize, kSize);
  expected.Draw(Backdrop(), 0, 0, 0);
  for (int frame = 0; frame < 4; ++frame) {
    expected.Draw(MakeImage("strip", strip, 31, 24, 1 + frame, 1), 40 * frame, 5, 0);
  }
  expected.Draw(MakeImage("keyed", keyedRaw, 40, 30, 0, 1), 200, 5, 0);

  Cls();
  DrawImage(Backdrop(), 0, 0, 0);
  for (int frame = 0; frame < 4; ++frame) DrawImage(cells, 40 * frame, 5, frame);
  DrawImage(keyed, 200, 5, 0);
  Flip(-1);
  EXPECT_EQ(Differences(expected.Pixels(), XScreen(kWindowTitle).Shown(kSize, kSize)), "");
}

// The picture does not change, so no row differs from the last one shown;
// the desktop's exposure alone must bring the covered part back.
TEST(Exposure, BringsBackTheWholePicture) {
  OpenWindow();
  Canvas canvas;
  const auto scene = [](Painter& p) { p.Text("under the cover", 100, 100); };
  DrawOnBoth(scene, canvas);
  Flip(-1);
  XScreen screen(kWindowTitle);
  ASSERT_TRUE(screen.Found());
  screen.CoverAndUncover(kSize / 2, kSize / 2);
  // The exposure reaches the game a little later, as events do.
  std::string differences = "never compared";
  for (int flip = 0; flip < 60 && !differences.empty(); ++flip) {
    DrawOnBoth(scene, canvas);
    Flip(-1);
    differences = Differences(canvas.canvas.Pixels(), screen.Shown(kSize, kSize));
  }
  EXPECT_EQ(differences, "");
}

TEST(Collision, IsPixelOverlapOfTheDrawnFrames) {
  const TImage keyed = BlackKeyed();
  const TImage dot =
      MakeImage("dot", Raw(1, 1, true, [](int, int) { return 0xFFFFFFFFu; }), 1, 1, 0, 1);
  // BlackKeyed is clear at (0, 0) and solid, nearly black, at (1, 0).
  EXPECT_FALSE(ImagesCollide(keyed, 10, 20, 0, dot, 10, 20, 0));
  EXPECT_TRUE(ImagesCollide(keyed, 10, 20, 0, dot, 11, 20, 0));
  EXPECT_TRUE(ImagesCollide(dot, -7, -8, 0, keyed, -8, -8, 0));
  EXPECT_FALSE(ImagesCollide(keyed, 0, 0, 0, keyed, 19, 0, 0));
  EXPECT_FALSE(ImagesCollide(keyed, 0, 0, 0, nullptr, 0, 0, 0));
}

}  // namespace
