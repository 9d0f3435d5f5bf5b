// The bitmap's conversion to 32 bits, for every row layout a picture can be
// handed over in: widened in place where its rows have room and run
// bottom-up, converted into a new picture otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/images/bitmap.h"
#include "platform/images/picture.h"
#include "tests/support/image_test_support.h"

namespace {

// Every pixel of a row differs from its neighbours and from the pixel above.
std::uint32_t Colour(std::int32_t X, std::int32_t Y) {
  return (static_cast<std::uint32_t>(X) * 0x9E3779u + static_cast<std::uint32_t>(Y) * 0x7F4A1u +
          0x123456u) &
         0xFFFFFFu;
}
std::uint8_t Index(std::int32_t X, std::int32_t Y) {
  return static_cast<std::uint8_t>(7 * X + 13 * Y + 1);
}

TPalette DistinctPalette() {
  TPalette Palette{};
  for (std::size_t I = 0; I < Palette.size(); ++I)
    Palette[I] = static_cast<std::uint32_t>(0x010203 * I + 0x405060) & 0xFFFFFF;
  return Palette;
}

struct TLayout {
  const char* Name;
  TRowOrder Order;
  int RoomFor;  // the depth the rows' storage holds, 0 for the picture's own
};

// A picture of Depth bits (24, or 8 through DistinctPalette) with the
// padding bytes of its rows set, so that a conversion reading them shows.
TPicture PictureOf(int Depth, std::int32_t Width, std::int32_t Height, const TLayout& Layout) {
  TPicture Picture{.Rows = TPixelRows(Width, Height, Depth, Layout.Order, Layout.RoomFor)};
  if (Depth == 8) Picture.Palette = DistinctPalette();
  if (Picture.Rows.SizeInBytes() > 0)
    std::memset(Picture.Rows.Data(), 0xA5, Picture.Rows.SizeInBytes());
  for (std::int32_t Y = 0; Y < Height; ++Y) {
    unsigned char* Row = Picture.Rows.Row(Y);
    for (std::int32_t X = 0; X < Width; ++X) {
      if (Depth == 8) {
        Row[X] = Index(X, Y);
        continue;
      }
      const std::uint32_t Pixel = Colour(X, Y);
      for (int Byte = 0; Byte < 3; ++Byte)
        Row[3 * X + Byte] = static_cast<unsigned char>(Pixel >> (8 * Byte));
    }
  }
  return Picture;
}

std::vector<std::uint32_t> ExpectedPixels(int Depth, std::int32_t Width, std::int32_t Height) {
  const TPalette Palette = DistinctPalette();
  std::vector<std::uint32_t> Pixels;
  for (std::int32_t Y = 0; Y < Height; ++Y)
    for (std::int32_t X = 0; X < Width; ++X)
      Pixels.push_back(Depth == 8 ? Palette[Index(X, Y)] : Colour(X, Y));
  return Pixels;
}

TEST(BitmapConversion, EveryRowLayoutEndsIn32BitRowsBottomUpPixelForPixel) {
  // clang-format off
  const TLayout Layouts[] = {
      // Name                               Order                 RoomFor
      {"bottom-up with room, in place",     TRowOrder::BottomUp,  32},
      {"bottom-up without room",            TRowOrder::BottomUp,  0},
      {"top-down without room",             TRowOrder::TopDown,   0},
      {"top-down with room",                TRowOrder::TopDown,   32},
  };
  // clang-format on
  constexpr std::int32_t kHeight = 4;
  for (const TLayout& Layout : Layouts) {
    for (const int Depth : {24, 8}) {
      // From 33 pixels on, a row counted for fewer than 32 bits a pixel is
      // shorter than the 4 bytes a pixel written into it.
      for (const std::int32_t Width : {1, 2, 3, 5, 33, 64, 100, 257}) {
        SCOPED_TRACE(testing::Message()
                     << Layout.Name << ", " << Depth << " bits, width " << Width);
        TBitmap Bitmap;
        Bitmap.Assign(PictureOf(Depth, Width, kHeight, Layout));
        ASSERT_EQ(Bitmap.BitsPerPixel(), Depth);
        Bitmap.ConvertTo32Bit();
        EXPECT_EQ(Bitmap.Width(), Width);
        EXPECT_EQ(Bitmap.Height(), kHeight);
        EXPECT_EQ(Bitmap.BitsPerPixel(), 32);
        EXPECT_EQ(PitchOf(Bitmap), -4 * Width);
        EXPECT_EQ(PixelsOf(Bitmap), ExpectedPixels(Depth, Width, kHeight));
        // 32-bit pixels refer to no palette any more.
        EXPECT_EQ(Bitmap.Palette(), TPalette{});
      }
    }
  }
}

TEST(BitmapConversion, PicturesOfNoRowsOrNoColumnsConvertToThe32BitEmptyPicture) {
  for (const auto& [Width, Height] : {std::pair{0, 3}, std::pair{5, 0}}) {
    for (const TRowOrder Order : {TRowOrder::BottomUp, TRowOrder::TopDown}) {
      SCOPED_TRACE(testing::Message() << Width << " x " << Height);
      TBitmap Bitmap;
      Bitmap.Assign(PictureOf(24, Width, Height, {"", Order, 0}));
      Bitmap.ConvertTo32Bit();
      EXPECT_EQ(Bitmap.BitsPerPixel(), 32);
      EXPECT_EQ(Bitmap.Width(), Width);
      EXPECT_EQ(Bitmap.Height(), Height);
    }
  }
}

// The readers hand over 32-bit bitmap rows and 24- or 8-bit JPEG rows; a
// picture of any other depth is refused and stays as it was.
TEST(BitmapConversion, DepthsNoReaderHandsOverAreRefusedAndThePictureKept) {
  for (const int Depth : {1, 4, 16}) {
    SCOPED_TRACE(Depth);
    TBitmap Bitmap;
    Bitmap.Assign(TPicture{.Rows = TPixelRows(9, 2, Depth, TRowOrder::BottomUp, 32)});
    ExpectImageError([&] { Bitmap.ConvertTo32Bit(); }, kBitmapNotValid);
    EXPECT_EQ(Bitmap.BitsPerPixel(), Depth);
    EXPECT_EQ(Bitmap.Width(), 9);
    EXPECT_EQ(Bitmap.Height(), 2);
  }
}

}  // namespace
