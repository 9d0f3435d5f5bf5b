// LoadTextureFromFile through a recording device: which reader a name picks,
// what reaches NewTexture and WritePixels, and what happens on every failure.
#include <gtest/gtest.h>

#include <windows.h>

#include <variant>

#include <jerror.h>

#include "imaging/internal/texture_file_at_depth.h"
#include "imaging/texture_file.h"
#include "platform/images/image_error.h"
#include "platform/images/jpeg_image.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/image_test_support.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/recording_device.h"

namespace {

// A 24-bit bitmap whose pixel at (X, Y) is 0x00RRGGBB = Colour(X, Y).
std::vector<std::uint8_t> Bmp24(int Width, int Height, bool TopDown = false) {
  TBmpFile File;
  File.Width = Width;
  // In a bitmap header a negative height marks rows stored from the top down.
  File.Height = TopDown ? -Height : Height;
  File.BitsPerPixel = 24;
  File.Pixels = EncodeRows(24, Width, Height, TopDown, [](int X, int Y) {
    // Red depends on the column and green on the row, so a swapped or shifted pixel shows. Pixel
    // (1, 2) is 0x1E0000 + 0x0600 + 0x11 = 0x1E0611. Red stays within its byte for up to 17
    // columns.
    return static_cast<std::uint32_t>(0x0F0000 * (X + 1) + 0x0300 * Y + 0x11);
  });
  return WriteBmp(File);
}

// The pixels Bmp24 encodes, top row first and with a zero top byte. The formula is repeated here,
// so a change to one must be made in the other.
std::vector<std::uint32_t> Bmp24Pixels(int Width, int Height) {
  std::vector<std::uint32_t> Pixels;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      Pixels.push_back(static_cast<std::uint32_t>(0x0F0000 * (X + 1) + 0x0300 * Y + 0x11));
  return Pixels;
}

// A 32-bit bitmap without masks, with alpha values in the fourth byte.
std::vector<std::uint8_t> Bmp32WithAlpha(int Width, int Height, bool TopDown) {
  TBmpFile File;
  File.Width = Width;
  File.Height = TopDown ? -Height : Height;
  File.BitsPerPixel = 32;
  File.Pixels = EncodeRows(32, Width, Height, TopDown, [](int X, int Y) {
    return static_cast<std::uint32_t>(0x40000000 * X + 0x102030 * (Y + 1));
  });
  return WriteBmp(File);
}

// Takes its pixels by value, so the caller's vector keeps its alpha and can be compared with the
// result.
std::vector<std::uint32_t> Opaque(std::vector<std::uint32_t> Pixels) {
  for (auto& Pixel : Pixels) Pixel |= 0xFF000000;
  return Pixels;
}

// Clears the top byte, for tests that compare colours and make no claim about alpha.
std::vector<std::uint32_t> WithoutAlpha(std::vector<std::uint32_t> Pixels) {
  for (auto& Pixel : Pixels) Pixel &= 0xFFFFFF;
  return Pixels;
}

class LoadTextureFromFileTest : public testing::Test {
 protected:
  // The NewTexture and WritePixels calls of a load that succeeded. It
  // asserts: callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void ExpectTexture(PTextureInfo Info, std::int32_t Width, std::int32_t Height,
                     std::int32_t Pitch) {
    ASSERT_NE(Info, nullptr);
    // Exactly two calls are allowed, so a test that loads several files has to clear Device.Calls
    // before each load.
    ASSERT_EQ(Device.Calls.size(), 2u);
    EXPECT_EQ(Device.Calls[0], (TDeviceCall{TNewTextureCall{.Width = Width, .Height = Height}}));
    // Pitch is in bytes and negative when the rows lie bottom-up in memory, since the top row then
    // has the highest address.
    const TWritePixelsCall Written{
        .Info = Info, .Width = Width, .Height = Height, .BitsPerPixel = 32, .Pitch = Pitch};
    EXPECT_EQ(Device.Calls[1], TDeviceCall{Written});
    // Gives back the texture that the load handed to its caller. The device records this as a
    // further call, so it must come after the checks on the call list.
    Device.DisposeTexture(Info);
  }
  // A load that raises Message, leaving no texture behind.
  void ExpectRaises(const std::string& FileName, const std::string& Message) {
    ExpectImageError([&] { LoadTextureFromFile(&Device, FileName); }, Message);
    // A texture may have been made before the error, as with an empty file, but it must have been
    // disposed of by the time the error arrives.
    EXPECT_EQ(Device.LivingTextures, 0);
    EXPECT_TRUE(Device.CallsOf<TWritePixelsCall>().empty());
  }

  TTempDir Dir;
  TRecordingDevice Device;
};

// A missing file and a directory both give null without an error, whichever reader the extension
// would pick. A file that exists but cannot be opened raises instead.
TEST_F(LoadTextureFromFileTest, MissingFileOrDirectoryGivesNullAndTouchesNothing) {
  std::filesystem::create_directories(Dir.Path("folder.bmp"));
  std::filesystem::create_directories(Dir.Path("folder.jpg"));
  for (const char* Name : {"missing.bmp", "missing.jpg", "folder.bmp", "folder.jpg"}) {
    EXPECT_EQ(LoadTextureFromFile(&Device, Dir.Path(Name)), nullptr) << Name;
    EXPECT_TRUE(Device.Calls.empty()) << Name;
  }
}

TEST_F(LoadTextureFromFileTest, UpperCaseJpgIsDecodedAsJpeg) {
  const auto Jpeg = WriteJpeg({9, 7, 3, false, 90}, JpegTestPixel);
  const std::string Name = Dir.Write("PHOTO.JPG", Jpeg);
  // The expected pixels come from decoding the same file directly with the image classes, because
  // JPEG is lossy and the source colours do not come back exactly.
  TBitmap Expected;
  TJPEGImage Image;
  Image.LoadFromFile(Name);
  Expected.Assign(Image);
  Expected.ConvertTo32Bit();
  PTextureInfo Info = LoadTextureFromFile(&Device, Name);
  EXPECT_EQ(WithoutAlpha(Device.WrittenPixels), PixelsOf(Expected));
  ASSERT_NO_FATAL_FAILURE(ExpectTexture(Info, 9, 7, -9 * 4));
}

// The name alone decides, not the content. JPEG data named .jpeg goes to the bitmap reader, which
// rejects it, and a bitmap named .jpg fails in libjpeg for want of a start-of-image marker.
TEST_F(LoadTextureFromFileTest, OnlyDotJpgSelectsTheJpegDecoder) {
  const auto Jpeg = WriteJpeg({8, 8, 3, false, 90}, JpegTestPixel);
  ExpectRaises(Dir.Write("photo.jpeg", Jpeg), kBitmapNotValid);
  EXPECT_TRUE(Device.Calls.empty());
  ExpectRaises(Dir.Write("picture.jpg", Bmp24(2, 2)), "JPEG error #" + std::to_string(JERR_NO_SOI));
  EXPECT_TRUE(Device.Calls.empty());
}

TEST_F(LoadTextureFromFileTest, NamesWithoutAJpgExtensionGoToTheBitmapReader) {
  // "images.jpg/picture" has the extension ".jpg/picture".
  for (const char* Name : {"picture", "images.jpg/picture", "images.jpg\\picture", "pic.Bmp"}) {
    SCOPED_TRACE(Name);
    // The round before left its calls behind, including the disposal in ExpectTexture.
    Device.Calls.clear();
    const std::string FileName = Dir.Write(Name, Bmp24(3, 2));
    PTextureInfo Info = LoadTextureFromFile(&Device, FileName);
    EXPECT_EQ(WithoutAlpha(Device.WrittenPixels), Bmp24Pixels(3, 2));
    ASSERT_NO_FATAL_FAILURE(ExpectTexture(Info, 3, 2, -3 * 4));
  }
}

// With a single row there is no second one to measure the distance to, yet the pitch must still be
// a full bottom-up row: -5 * 4 = -20.
TEST_F(LoadTextureFromFileTest, OnePixelHighCopiesOneRowWithTheUsualPitch) {
  PTextureInfo Info = LoadTextureFromFile(&Device, Dir.Write("row.bmp", Bmp24(5, 1)));
  EXPECT_EQ(WithoutAlpha(Device.WrittenPixels), Bmp24Pixels(5, 1));
  ASSERT_NO_FATAL_FAILURE(ExpectTexture(Info, 5, 1, -5 * 4));
}

// The loader passes the picture's own size on; any rounding to what the hardware allows is left to
// the device.
TEST_F(LoadTextureFromFileTest, OneByOneAsksForOneByOne) {
  PTextureInfo Info = LoadTextureFromFile(&Device, Dir.Write("dot.bmp", Bmp24(1, 1)));
  EXPECT_EQ(WithoutAlpha(Device.WrittenPixels), Bmp24Pixels(1, 1));
  ASSERT_NO_FATAL_FAILURE(ExpectTexture(Info, 1, 1, -4));
}

TEST_F(LoadTextureFromFileTest, ThirtyTwoBitRowsPassUnchangedEitherWayUp) {
  // Alpha reaches WritePixels as stored; the device makes every pixel opaque.
  std::vector<std::uint32_t> BottomUpPixels;
  // The bottom-up file must come first, because its pixels are what the top-down ones are compared
  // with.
  for (bool TopDown : {false, true}) {
    SCOPED_TRACE(TopDown);
    Device.Calls.clear();
    PTextureInfo Info = LoadTextureFromFile(
        &Device, Dir.Write(TopDown ? "td.bmp" : "bu.bmp", Bmp32WithAlpha(4, 3, TopDown)));
    ASSERT_EQ(Device.WrittenPixels.size(), 12u);
    EXPECT_EQ(Device.WrittenPixels[1] >> 24, 0x40u);  // alpha is the file's
    if (TopDown) EXPECT_EQ(Device.WrittenPixels, BottomUpPixels);
    else BottomUpPixels = Device.WrittenPixels;
    // Fails if the loader had already made the pixels opaque, since setting the alpha would then
    // change nothing.
    EXPECT_NE(Opaque(Device.WrittenPixels), Device.WrittenPixels);
    // Four pixels of 4 bytes make 16: positive for rows stored top-down, negative for bottom-up.
    // Both lead WritePixels to the same picture.
    ASSERT_NO_FATAL_FAILURE(ExpectTexture(Info, 4, 3, TopDown ? 16 : -16));
  }
}

// A file of no bytes is taken for a picture of 0 x 0, not for a damaged one, so it gets as far as
// NewTexture.
TEST_F(LoadTextureFromFileTest, ZeroByteFileAsksForAnEmptyTexture) {
  const std::string Name = Dir.Write("empty.bmp", {});
  // The device gives a record: row 1 of a picture without rows raises, and
  // the record goes back to the device.
  ExpectRaises(Name, kScanLineOutOfRange);
  ASSERT_EQ(Device.Calls.size(), 2u);
  EXPECT_EQ(Device.Calls[0], (TDeviceCall{TNewTextureCall{.Width = 0, .Height = 0}}));
  EXPECT_TRUE(std::holds_alternative<TDisposeTextureCall>(Device.Calls[1]));
  // The device refuses: null, nothing raised.
  Device.Calls.clear();
  Device.FailNewTexture = true;
  // The refusal is noticed before any row is asked for, so the error raised above does not occur
  // here.
  EXPECT_EQ(LoadTextureFromFile(&Device, Name), nullptr);
  EXPECT_EQ(Device.Names(), std::vector<std::string>{"NewTexture"});
}

// The width and height in the recorded call show that the picture was read before the texture was
// requested. After the refusal there is nothing to write or dispose of.
TEST_F(LoadTextureFromFileTest, RefusedTextureGivesNull) {
  Device.FailNewTexture = true;
  EXPECT_EQ(LoadTextureFromFile(&Device, Dir.Write("a.bmp", Bmp24(3, 3))), nullptr);
  EXPECT_EQ(Device.Calls, (std::vector<TDeviceCall>{TNewTextureCall{.Width = 3, .Height = 3}}));
  Device.Calls.clear();
  EXPECT_EQ(LoadTextureFromFile(&Device,
                                Dir.Write("a.jpg", WriteJpeg({5, 4, 1, false, 90}, JpegTestPixel))),
            nullptr);
  EXPECT_EQ(Device.Calls, (std::vector<TDeviceCall>{TNewTextureCall{.Width = 5, .Height = 4}}));
}

TEST_F(LoadTextureFromFileTest, BadFilesRaiseTheirMessagesBeforeAnyTexture) {
  const auto Good = Bmp24(2, 2);
  // 13 bytes are one short of the 14-byte bitmap file header, so reading the header itself fails.
  ExpectRaises(Dir.Write("short.bmp", std::vector<std::uint8_t>(Good.begin(), Good.begin() + 13)),
               kStreamReadError);
  // These two bytes are the JPEG start-of-image marker. The file passes as a JPEG but ends before
  // any image, hence a different error from the one for a missing marker.
  ExpectRaises(Dir.Write("bad.jpg", {0xFF, 0xD8}), "JPEG error #" + std::to_string(JERR_NO_IMAGE));
  EXPECT_TRUE(Device.Calls.empty());
}

TEST_F(LoadTextureFromFileTest, AFileHeldByAWriterCannotBeOpened) {
  const std::string Name = Dir.Write("held.bmp", Bmp24(2, 2));
  // The writer lets others read, so the failure comes from the loader's side: its own open does
  // not tolerate an existing writer.
  HANDLE Writer =
      CreateFileA(Name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(Writer, INVALID_HANDLE_VALUE);
  ExpectRaises(Name, "Cannot open file " + Name);
  // Opened without FILE_SHARE_DELETE, the file could not be deleted while this handle is open.
  CloseHandle(Writer);
  EXPECT_TRUE(Device.Calls.empty());
}

// The colour JPEG as the JPEG class decodes it, reduced or not, top row first.
std::vector<std::uint32_t> DecodedJpeg(const std::vector<std::uint8_t>& File, bool Reduce) {
  TJPEGImage Jpeg = JpegFromBytes(File, Reduce);
  TBitmap Bitmap;
  Bitmap.AssignAs32Bit(Jpeg);
  return PixelsOf(Bitmap);
}

TEST_F(LoadTextureFromFileTest, ColourJpegIsReducedOnAnEightBitDesktopOnly) {
  const auto Jpeg = WriteJpeg({24, 20, 3, false, 90}, JpegTestPixel);
  const std::string Name = Dir.Write("photo.jpg", Jpeg);
  const auto Reduced = DecodedJpeg(Jpeg, true);
  const auto FullColour = DecodedJpeg(Jpeg, false);
  // If both decodings were equal, the comparisons below would pass whichever one the loader used.
  ASSERT_NE(Reduced, FullColour);
  struct TCase {
    int DesktopBitsPerPixel;
    // A reference, so the vectors must outlive the cases; both are locals declared before the
    // loop.
    const std::vector<std::uint32_t>& Expected;
  };
  for (const TCase& Case : {TCase{.DesktopBitsPerPixel = 8, .Expected = Reduced},
                            TCase{.DesktopBitsPerPixel = 16, .Expected = FullColour}}) {
    SCOPED_TRACE(testing::Message() << Case.DesktopBitsPerPixel << " bits per pixel");
    Device.Calls.clear();
    // The third argument stands in for the depth of the real desktop, so the result does not
    // depend on the machine running the test. At 8 bits the reduced colours are expected, at 16
    // the full ones.
    PTextureInfo Info = LoadTextureFromFile(&Device, Name, Case.DesktopBitsPerPixel);
    EXPECT_EQ(WithoutAlpha(Device.WrittenPixels), Case.Expected);
    ASSERT_NO_FATAL_FAILURE(ExpectTexture(Info, 24, 20, -24 * 4));
  }
}

TEST_F(LoadTextureFromFileTest, GreyscaleJpegArrivesThroughItsPalette) {
  const auto Jpeg = WriteJpeg({6, 5, 1, false, 90}, JpegTestPixel);
  const std::string Name = Dir.Write("grey.jpg", Jpeg);
  PTextureInfo Info = LoadTextureFromFile(&Device, Name);
  for (std::uint32_t Pixel : WithoutAlpha(Device.WrittenPixels))
    EXPECT_EQ(Pixel, (Pixel & 0xFF) * 0x010101u);
  // The pitch of -24 bytes for 6 pixels shows that the rows were widened to 32 bits before they
  // were written.
  ASSERT_NO_FATAL_FAILURE(ExpectTexture(Info, 6, 5, -6 * 4));
}

}  // namespace
