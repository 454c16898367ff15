/*
 * Opens windows under an SDL video driver picked through the environment: one that doesn't exist
 * for the failure path, and "offscreen" to get a context without a display. Each test declares its
 * VideoDriver first, so the setting outlives the windows opened under it. The offscreen tests skip
 * when their first window can't be opened.
 */
#include "desktop/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/assets_root.h"

namespace desktop {
namespace {

// Runs with SDL_VIDEODRIVER set to `driver` for the scope, then restores it.
class VideoDriver {
 public:
  explicit VideoDriver(const char* driver) {
    // Copied into a string, since setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
    setenv("SDL_VIDEODRIVER", driver, 1);
  }
  ~VideoDriver() {
    // An empty old_ stands for a variable that was not set, so it is removed again.
    if (old_.empty()) unsetenv("SDL_VIDEODRIVER");
    else setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

TEST(Window, WithoutADisplayOpenFailsWithOneLine) {
  VideoDriver none("no-such-display");
  auto opened = Window::Open({.visible = false});
  EXPECT_EQ(opened.window, nullptr);
  EXPECT_FALSE(opened.error.empty());
  EXPECT_EQ(opened.error.find('\n'), std::string::npos) << opened.error;
}

TEST(Window, OffscreenGivesAContextAtTheAskedSizeAndFitsTheDisplayOtherwise) {
  VideoDriver offscreen("offscreen");
  {
    auto opened = Window::Open({.size = glm::ivec2(360, 640), .visible = false});
    if (!opened.window) GTEST_SKIP() << opened.error;
    EXPECT_EQ(opened.window->DrawableSize(), glm::ivec2(360, 640));
  }
  // The offscreen display is landscape: the portrait window takes 90% of its
  // height and keeps the design's aspect.
  auto fitted = Window::Open({.visible = false});
  // Asserts where the first open skips: that one has already shown that the driver works here.
  ASSERT_TRUE(fitted.window) << fitted.error;
  const glm::ivec2 size = fitted.window->Size();
  EXPECT_LT(size.x, size.y);
  // 720/1280 is 0.5625; the tolerance leaves room for rounding to whole pixels, as in 506×900.
  EXPECT_NEAR(static_cast<double>(size.x) / size.y, 720.0 / 1280.0, 0.01);
}

TEST(Window, TakesTheShippedIconAndRefusesBytesThatAreNoPicture) {
  VideoDriver offscreen("offscreen");
  auto opened = Window::Open({.size = glm::ivec2(360, 640), .visible = false});
  if (!opened.window) GTEST_SKIP() << opened.error;
  // The build's assets, beside the build folder's programs.
  std::filesystem::path icon;
  // Climbs from the program's folder until the icon turns up. The root is its own parent, so there
  // the folder is made empty to end the loop; icon then stays empty and the stream check fails.
  for (auto folder = engine::ExecutableFolder().value_or(""); !folder.empty() && icon.empty();
       folder = folder == folder.parent_path() ? std::filesystem::path() : folder.parent_path())
    if (std::filesystem::exists(folder / "assets/Images/app_icon.png")) icon = folder / "assets/Images/app_icon.png";
  std::ifstream file(icon, std::ios::binary);
  ASSERT_TRUE(file) << "the icon is not built";
  std::stringstream png;
  png << file.rdbuf();
  EXPECT_TRUE(opened.window->SetIcon(png.str()));
  EXPECT_FALSE(opened.window->SetIcon("not a picture"));
  // Forty bytes hold PNG's signature and header chunk, 33 together, but no complete chunk after
  // them, so a valid start alone must not be enough.
  EXPECT_FALSE(opened.window->SetIcon(png.str().substr(0, 40)));  // cut short
}

}  // namespace
}  // namespace desktop
