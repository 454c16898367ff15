#include "half_size.h"

#include <gtest/gtest.h>

namespace art {
namespace {

Rgba Make(int width, int height, std::vector<uint8_t> pixels) { return {width, height, std::move(pixels)}; }

TEST(HalfSize, AveragesBlocksWeightedByAlphaAndRepeatsAnOddEdge) {
  // 3 × 2: red and a transparent black in the first block, blue alone in
  // the odd column.
  const Rgba image = Make(3, 2, {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255,  //
                                 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255});
  const Rgba half = HalfSize(image);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // The transparent texels don't darken the red: it stays red, half covered.
  EXPECT_EQ(std::vector<uint8_t>(half.pixels.begin(), half.pixels.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 128}));
  EXPECT_EQ(std::vector<uint8_t>(half.pixels.begin() + 4, half.pixels.end()), (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST(HalfSize, KeepsTheColourOfAWhollyTransparentBlockAndHalvesEvenSizesExactly) {
  const Rgba clear = HalfSize(Make(2, 2, {10, 20, 30, 0, 30, 40, 50, 0, 10, 20, 30, 0, 30, 40, 50, 0}));
  EXPECT_EQ(clear.pixels, (std::vector<uint8_t>{20, 30, 40, 0}));
  EXPECT_EQ(HalfSize(Make(4, 6, std::vector<uint8_t>(4 * 6 * 4, 7))).pixels, std::vector<uint8_t>(2 * 3 * 4, 7));
  EXPECT_EQ(HalfSize(Make(1, 1, {1, 2, 3, 4})).pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_TRUE(HalfSize(Rgba{}).pixels.empty());
}

}  // namespace
}  // namespace art
