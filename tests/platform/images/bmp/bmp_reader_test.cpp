// The bitmap reader: every supported layout, colour tables, masks, data cut
// short, and the files it must refuse.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "platform/images/bitmap.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/case_names.h"
#include "tests/support/image_test_support.h"

// Names the sample in test output instead of dumping its bytes.
using case_names::PrintTo;

namespace {

// The fixture holds no state. Each sample of the table arrives through GetParam() as a test of its
// own, so one layout that fails does not hide the others.
class BmpLayoutsTest : public testing::TestWithParam<TBmpSample> {};

TEST_P(BmpLayoutsTest, DecodesToThePictureItStandsFor) {
  const TBmpSample& Sample = GetParam();
  TBitmap Bitmap = BitmapFromBytes(Sample.File);
  Bitmap.ConvertTo32Bit();
  ASSERT_EQ(Bitmap.Width(), Sample.Width);
  ASSERT_EQ(Bitmap.Height(), Sample.Height);
  EXPECT_EQ(Bitmap.BitsPerPixel(), 32);
  EXPECT_EQ(PixelsOf(Bitmap), Sample.Expected);
  // Only a 32-bit file without masks keeps its stored (top-down) order.
  const bool KeepsTopDown =
      Sample.TopDown && Sample.BitsPerPixel == 32 && Sample.Compression == TBmpCompression::Rgb;
  // Four bytes a pixel, with the sign giving the direction: a negative pitch puts the next row
  // down at a lower address. A sample 5 pixels wide gives 20 when its top-down order is kept and
  // -20 otherwise, so other top-down layouts must come out turned over.
  EXPECT_EQ(PitchOf(Bitmap), (KeepsTopDown ? 4 : -4) * Sample.Width);
}

INSTANTIATE_TEST_SUITE_P(AllSupported, BmpLayoutsTest, testing::ValuesIn(BmpSampleTable()),
                         TCaseName());

// Indices that differ from their neighbours, in bytes that read otherwise
// backwards: a wrong bit or nibble order shows.
std::uint32_t OneBitIndex(int X, int Y) { return 0xB38Du >> ((X + Y) % 16) & 1; }
// Neighbours differ by 5 modulo 16 along a row and by 3 down a column. Row 0 starts 1, 6, stored
// as the byte 0x16; with the nibbles swapped it would read 6, 1.
std::uint32_t FourBitIndex(int X, int Y) {
  return static_cast<std::uint32_t>(5 * X + 3 * Y + 1) % 16;
}

// Rows of 1 and 4 bits at widths that end inside a byte, through colour
// tables whose entries all differ: every index in its place, the last
// pixels of a row included.
TEST(BmpPackedRows, EveryIndexComesOutInItsPlaceAtOddWidths) {
  struct TCase {
    int Bpp;
    TPixelValue Index;
  };
  const TCase Cases[] = {{.Bpp = 1, .Index = OneBitIndex}, {.Bpp = 4, .Index = FourBitIndex}};
  for (const TCase& Case : Cases) {
    // No width is a multiple of 8, and all are odd, so the last byte of a row is partly unused at
    // both depths. At 1 bit, 17 pixels still fit a 4-byte row while 33 need 8 bytes, so the
    // padding is exercised too.
    for (const int Width : {1, 3, 7, 9, 15, 17, 33, 101}) {
      for (const bool TopDown : {false, true}) {
        SCOPED_TRACE(testing::Message() << Case.Bpp << " bpp, width " << Width
                                        << (TopDown ? ", top-down" : ", bottom-up"));
        constexpr int kHeight = 3;
        TBmpFile File;
        File.Width = Width;
        // A negative height marks rows stored top first. EncodeRows gets the same flag, so the
        // stored order and the header agree, and Expected stays top row first in both cases.
        File.Height = TopDown ? -kHeight : kHeight;
        File.BitsPerPixel = static_cast<std::uint16_t>(Case.Bpp);
        File.Palette = SamplePalette(1 << Case.Bpp);
        File.Pixels = EncodeRows(Case.Bpp, Width, kHeight, TopDown, Case.Index);
        TBitmap Bitmap = BitmapFromBytes(WriteBmp(File));
        std::vector<std::uint32_t> Expected;
        for (int Y = 0; Y < kHeight; ++Y)
          for (int X = 0; X < Width; ++X) Expected.push_back(File.Palette[Case.Index(X, Y)]);
        // No ConvertTo32Bit() call comes before this: loading alone must already have widened
        // 1-bit and 4-bit rows.
        EXPECT_EQ(Bitmap.BitsPerPixel(), 32);
        EXPECT_EQ(PixelsOf(Bitmap), Expected);
        EXPECT_EQ(PitchOf(Bitmap), -4 * Width);
      }
    }
  }
}

// The pixels start where the written table ends, not where a full table for the depth would. A
// reader that took 256 entries for the 8-bit file with 3 would eat the pixel data. The 300-entry
// table must be passed over whole, and so must the 24-bit file's table, which its pixels never
// use.
TEST(BmpColourTable, ShortTablesFindThePixelsRightAfterThem) {
  struct TCase {
    int Bpp;
    std::uint32_t ColoursUsed;
    std::size_t Written;
  };
  for (const TCase& Case :
       {TCase{8, 3, 3}, TCase{4, 2, 2}, TCase{1, 1, 1}, TCase{8, 300, 300}, TCase{24, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << Case.Bpp << " bpp, " << Case.ColoursUsed << " colours");
    const auto Table = SamplePalette(static_cast<int>(Case.Written));
    // Below 24 bits the indices are X + 2 * Y, wrapped to the depth. At 8 bits they run from 0 to
    // 4, so with 3 entries the indices 3 and 4 fall outside the table. At 24 bits X + Y is at most
    // 3, giving 0x306090, so no channel carries into the next.
    const auto Index = [&](int X, int Y) {
      return Case.Bpp == 24 ? 0x102030u * static_cast<std::uint32_t>(X + Y)
                            : static_cast<std::uint32_t>(X + 2 * Y) % (1u << Case.Bpp);
    };
    TBmpFile File;
    File.Width = 3;
    File.Height = 2;
    File.BitsPerPixel = static_cast<std::uint16_t>(Case.Bpp);
    File.ColoursUsed = Case.ColoursUsed;
    File.Palette = Table;
    File.Pixels = EncodeRows(Case.Bpp, 3, 2, false, Index);
    TBitmap Bitmap = BitmapFromBytes(WriteBmp(File));
    std::vector<std::uint32_t> Expected;
    for (int Y = 0; Y < 2; ++Y)
      for (int X = 0; X < 3; ++X) {
        const std::uint32_t V = Index(X, Y);
        // Indices beyond a short table are black.
        Expected.push_back(Case.Bpp == 24 ? V : V < Case.Written ? Table[V] : 0);
      }
    EXPECT_EQ(PixelsOf(Bitmap), Expected);
  }
}

// Each case is a single pixel, so the result depends on the masks and the scaling alone. Whatever
// a mask's width, its largest value must become 255, and a channel whose mask is 0 must come out
// as 0.
TEST(BmpMasks, ChannelsAreScaledThroughTheirMasks) {
  struct TCase {
    const char* Name;
    int Bpp;
    TBmpCompression Compression;
    std::array<std::uint32_t, 3> Masks;  // red, green, blue; written with bit fields only
    std::uint32_t Pixel;
    // As 0xRRGGBB. For 0x8410 under 5-6-5 masks, red and blue are 16 of 31 and become 0x84, while
    // green is 32 of 63 and becomes 0x82. For 0x800000A5 the 24-bit red 0x800000 becomes 0x80, and
    // the nibbles A and 5 become 0xAA and 0x55.
    std::uint32_t Expected;
  };
  constexpr TBmpCompression kFields = TBmpCompression::BitFields;
  constexpr TBmpCompression kRgb = TBmpCompression::Rgb;
  constexpr std::array<std::uint32_t, 3> kMasks565 = {0xF800, 0x07E0, 0x001F};
  constexpr std::array<std::uint32_t, 3> kMasks555 = {0x7C00, 0x03E0, 0x001F};
  constexpr std::array<std::uint32_t, 3> kMasks101010 = {0x3FF00000, 0x000FFC00, 0x000003FF};
  // clang-format off
  const TCase Cases[] = {
      // Name                     Bpp Compression Masks                     Pixel       Expected
      {"565 red full",            16, kFields,    kMasks565,                0xF800,     0xFF0000},
      {"565 green full",          16, kFields,    kMasks565,                0x07E0,     0x00FF00},
      {"565 mixed",               16, kFields,    kMasks565,                0x8410,     0x848284},
      {"555 explicit",            16, kFields,    kMasks555,                0x7FFF,     0xFFFFFF},
      {"555 mixed",               16, kFields,    kMasks555,                0x4210,     0x848484},
      {"555 by default",          16, kRgb,       kMasks555,                0x0421,     0x080808},
      {"32 10-10-10",             32, kFields,    kMasks101010,             0x3FF00200, 0xFF0080},
      {"32 one-bit, no green",    32, kFields,    {0x80000000, 0, 0x1},     0x80000001, 0xFF00FF},
      {"32 wider than 16 bits",   32, kFields,    {0xFFFFFF00, 0xF0, 0x0F}, 0x800000A5, 0x80AA55},
      {"32 standard masks",       32, kFields,    {0xFF0000, 0xFF00, 0xFF}, 0x12345678, 0x345678},
  };
  // clang-format on
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBmpFile File;
    File.Width = 1;
    File.Height = 1;
    File.BitsPerPixel = static_cast<std::uint16_t>(Case.Bpp);
    File.Compression = Case.Compression;
    // The case without bit fields writes no masks, so its expected colour holds only if the reader
    // falls back to 5-5-5 by itself.
    if (Case.Compression == TBmpCompression::BitFields) File.Masks = Case.Masks;
    File.Pixels = EncodeRows(Case.Bpp, 1, 1, false, [&](int, int) { return Case.Pixel; });
    TBitmap Bitmap = BitmapFromBytes(WriteBmp(File));
    EXPECT_EQ(PixelsOf(Bitmap), std::vector<std::uint32_t>{Case.Expected});
  }
}

TEST(BmpPixelData, DataCutShortAreTakenAsFarAsTheyGo) {
  for (int Bpp : {8, 24, 32}) {
    SCOPED_TRACE(Bpp);
    TBmpFile File;
    File.Width = 3;
    File.Height = 3;
    File.BitsPerPixel = static_cast<std::uint16_t>(Bpp);
    if (Bpp == 8) File.Palette = SamplePalette(256);
    const auto Value = [](int X, int Y) {
      return 0x10203u * static_cast<std::uint32_t>(1 + X + 3 * Y);
    };
    File.Pixels = EncodeRows(Bpp, 3, 3, false, Value);
    const std::size_t Stride = File.Pixels.size() / 3;
    // A row takes 4 bytes at 8 bits, where 6 of the 12 bytes stay, and 12 bytes at 24 and 32 bits,
    // where 18 of 36 stay.
    File.Pixels.resize(Stride + Stride / 2);  // the bottom row and half the next
    TBitmap Bitmap = BitmapFromBytes(WriteBmp(File));
    const auto Pixels = PixelsOf(Bitmap);
    const auto Colour = [&](std::uint32_t V) {
      return Bpp == 8 ? File.Palette[V & 0xFF] : V & 0xFFFFFF;
    };
    // A missing pixel counts as the value 0, which still goes through the colour table at 8 bits
    // and so need not be black.
    const std::uint32_t Missing = Bpp == 8 ? File.Palette[0] : 0;
    // PixelsOf gives the top row first, so 6 to 8 are the bottom row. With a positive height that
    // row is stored first and survives the cut.
    EXPECT_EQ(Pixels[6], Colour(Value(0, 2)));  // bottom row complete
    EXPECT_EQ(Pixels[8], Colour(Value(2, 2)));
    EXPECT_EQ(Pixels[0], Missing);  // top row absent
    EXPECT_EQ(Pixels[2], Missing);
  }
}

// The offsets tried point at the file's start, at the info header, to an arbitrary place and far
// past any data. The picture must not change, because the reader finds its pixels by walking the
// headers, masks and table.
TEST(BmpPixelData, TheFileHeadersPixelOffsetIsNotConsulted) {
  const auto Sample = BmpSampleTable().front();
  for (std::uint32_t Offset : {0u, 14u, 1000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(Offset);
    auto File = Sample.File;
    // The field is four bytes at offset 10, lowest byte first: 1000 is stored as E8 03 00 00.
    for (int I = 0; I < 4; ++I)
      File[10 + static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(Offset >> (8 * I));
    TBitmap Bitmap = BitmapFromBytes(File);
    EXPECT_EQ(PixelsOf(Bitmap), Sample.Expected);
  }
}

// A header kind newer than the 124-byte one: the reader keeps what it knows
// and skips the rest, to the masks, colour table or pixels after it.
TEST(BmpHeaders, ALongerHeaderThanAnyKnownIsSkippedToItsEnd) {
  for (const TBmpSample& Sample : BmpSampleTable()) {
    if (Sample.Header != TBmpHeaderKind::V5) continue;
    SCOPED_TRACE(Sample.Name);
    constexpr std::size_t kHeaderStart = 14, kV5Size = 124, kExtra = 20;
    auto File = Sample.File;
    // The filler goes in at byte 138, right behind the 124-byte header. It is not zero, so taking
    // it for masks, colours or pixels would change the picture. The pixel offset in the file
    // header is now out of date, which does no harm since the reader does not consult it.
    File.insert(File.begin() + kHeaderStart + kV5Size, kExtra, 0xEE);
    // Writing the low byte of the size is enough: 124 + 20 = 144 still fits in it. A larger
    // kExtra, above 131, would need the next byte as well.
    File[kHeaderStart] = static_cast<std::uint8_t>(kV5Size + kExtra);
    TBitmap Bitmap = BitmapFromBytes(File);
    Bitmap.ConvertTo32Bit();
    EXPECT_EQ(PixelsOf(Bitmap), Sample.Expected);
  }
}

// Bit-field masks after a 40-byte header lie where a 52-byte header holds
// them: the same file with that size is the same picture, its masks read once.
TEST(BmpHeaders, A52ByteHeaderCarriesTheMasksItself) {
  int Found = 0;
  for (const TBmpSample& Sample : BmpSampleTable()) {
    if (Sample.Header != TBmpHeaderKind::Info || Sample.Compression != TBmpCompression::BitFields)
      continue;
    SCOPED_TRACE(Sample.Name);
    ++Found;
    auto File = Sample.File;
    // No bytes move. The masks lie at 54 to 65, just after a 40-byte header; with the size set to
    // 52 the header ends at 66 and takes them in. Reading them again after the header would use up
    // 12 bytes of what follows.
    File[14] = 52;
    TBitmap Bitmap = BitmapFromBytes(File);
    EXPECT_EQ(PixelsOf(Bitmap), Sample.Expected);
  }
  // Without this the test would pass without checking anything if the sample table lost its
  // matching entries.
  EXPECT_GT(Found, 0);
}

// The compression field as files spell it, not through the reader's own
// names: 0 plain rows, 1 RLE8, 2 RLE4, 3 bit fields.
TEST(BmpCompressionField, TakesTheValuesFilesStore) {
  struct TCase {
    std::uint32_t Field;
    int Bpp;
    std::vector<std::uint8_t> Pixels;  // the data as stored, two pixels in one row
    std::vector<std::uint32_t> Expected;
  };
  // The 4-bit case is checked against this table although its file carries 16 entries, so
  // SamplePalette must give entries 5 and 10 the same colour at both sizes.
  const auto Palette = SamplePalette(256);
  // Plain 24-bit pixels are stored blue, green, red, and their 6 bytes are padded to 8. In both
  // RLE cases a count of 2 and a value are followed by 0, 1, the end of picture; at 4 bits the
  // byte 0x5A gives index 5, then 10. The 16-bit words are stored low byte first, so 00 F8 is
  // 0xF800, full red.
  const TCase Cases[] = {
      {0, 24, {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0}, {0x112233, 0x445566}},
      {1, 8, {2, 5, 0, 1}, {Palette[5], Palette[5]}},
      {2, 4, {2, 0x5A, 0, 1}, {Palette[5], Palette[0xA]}},
      {3, 16, {0x00, 0xF8, 0x1F, 0x00}, {0xFF0000, 0x0000FF}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Field);
    TBmpFile File;
    File.Width = 2;
    File.Height = 1;
    File.BitsPerPixel = static_cast<std::uint16_t>(Case.Bpp);
    File.Compression = static_cast<TBmpCompression>(Case.Field);
    if (Case.Bpp <= 8) File.Palette = SamplePalette(1 << Case.Bpp);
    if (Case.Field == 3) File.Masks = {{0xF800, 0x07E0, 0x001F}};
    File.Pixels = Case.Pixels;
    TBitmap Bitmap = BitmapFromBytes(WriteBmp(File));
    EXPECT_EQ(PixelsOf(Bitmap), Case.Expected);
  }
}

struct TBadFile {
  const char* Name;
  std::vector<std::uint8_t> Bytes;
  const char* Message;
};

// The base of the bad files: two rows of two 8-bit pixels, each row padded to 4 bytes, hence 8
// bytes of index 1. BadFiles() counts its byte offsets from this layout, so a change here can move
// them.
TBmpFile ValidFile() {
  TBmpFile File;
  File.Width = 2;
  File.Height = 2;
  File.BitsPerPixel = 8;
  File.Palette = SamplePalette(256);
  File.Pixels.assign(8, 1);
  return File;
}

// Alters the description before it is written, for faults that are a field's value. Cut() and
// Patched() work on the finished bytes instead, for files that end early or whose sizes contradict
// their contents.
template <typename TChange>
std::vector<std::uint8_t> Changed(TChange&& Change) {
  TBmpFile File = ValidFile();
  Change(File);
  return WriteBmp(File);
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> Bytes, std::size_t Size) {
  Bytes.resize(Size);
  return Bytes;
}

// Overwrites four bytes, lowest first, and never grows the file, so At + 4 must not exceed its
// size. Patching 0x4142 at 0 gives 'B', 'A' and two zero bytes.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> Bytes, std::size_t At,
                                  std::uint32_t DWord) {
  for (int I = 0; I < 4; ++I)
    Bytes[At + static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(DWord >> (8 * I));
  return Bytes;
}

// The expected message depends on what goes wrong first: data that run out give a read error, even
// when 13 bytes do not start with BM, since the 14-byte file header must be complete before its
// signature counts. Values the format does not allow give the invalid-bitmap message, and sizes
// beyond the limits the too-large one.
std::vector<TBadFile> BadFiles() {
  const auto Good = WriteBmp(ValidFile());
  // A 16-bit file without a colour table has its masks right after the 40-byte header, at 54, so
  // cutting it at 54 + 6 ends it inside the second mask.
  const auto WithMasks = Changed([](TBmpFile& F) {
    F.BitsPerPixel = 16, F.Compression = TBmpCompression::BitFields, F.Palette.clear(),
    F.Masks = {{0xF800, 0x7E0, 0x1F}};
  });
  // 16 bytes, more than the file header needs, so it is refused for its signature and not for its
  // length.
  std::vector<std::uint8_t> Jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F',
                                    'I',  'F',  0,    1,    1, 0,  0,   1};
  return {
      {"not BM", Patched(Good, 0, 0x0000'4142), kBitmapNotValid},
      {"JPEG bytes", Jpeg, kBitmapNotValid},
      {"1 byte", Cut(Good, 1), kStreamReadError},
      {"13 bytes", Cut(Good, 13), kStreamReadError},
      {"13 bytes not BM", std::vector<std::uint8_t>(13, 'x'), kStreamReadError},
      {"ends after the file header", Cut(Good, 14), kStreamReadError},
      {"ends inside the info header", Cut(Good, 30), kStreamReadError},
      {"ends inside the colour table", Cut(Good, 54 + 4 * 100 + 2), kStreamReadError},
      {"ends inside the masks", Cut(WithMasks, 54 + 6), kStreamReadError},
      {"header longer than the file", Patched(Good, 14, 100000), kStreamReadError},
      {"colours used beyond the file", Patched(Good, 46, 0xFFFFFFFF), kStreamReadError},
      {"header of 20 bytes", Patched(Good, 14, 20), kBitmapNotValid},
      {"header of 0 bytes", Patched(Good, 14, 0), kBitmapNotValid},
      {"two planes", Changed([](TBmpFile& F) { F.Planes = 2; }), kBitmapNotValid},
      {"2 bits per pixel", Changed([](TBmpFile& F) { F.BitsPerPixel = 2; }), kBitmapNotValid},
      {"0 bits per pixel", Changed([](TBmpFile& F) { F.BitsPerPixel = 0; }), kBitmapNotValid},
      {"RLE8 at 4 bits",
       Changed([](TBmpFile& F) { F.BitsPerPixel = 4, F.Compression = TBmpCompression::Rle8; }),
       kBitmapNotValid},
      {"RLE4 at 8 bits", Changed([](TBmpFile& F) { F.Compression = TBmpCompression::Rle4; }),
       kBitmapNotValid},
      {"bit fields at 24 bits", Changed([](TBmpFile& F) {
         F.BitsPerPixel = 24, F.Compression = TBmpCompression::BitFields;
       }),
       kBitmapNotValid},
      {"embedded JPEG",  // BI_JPEG, 4
       Changed([](TBmpFile& F) { F.Compression = static_cast<TBmpCompression>(4); }),
       kBitmapNotValid},
      {"negative width", Changed([](TBmpFile& F) { F.Width = -2; }), kBitmapNotValid},
      {"most negative height", Changed([](TBmpFile& F) { F.Height = INT32_MIN; }), kBitmapNotValid},
      {"huge picture", Changed([](TBmpFile& F) { F.Width = 100000, F.Height = 100000; }),
       kImageTooLarge},
      {"row beyond 2 GiB", Changed([](TBmpFile& F) { F.Width = INT32_MAX, F.Height = 1; }),
       kImageTooLarge},
      // Found by the fuzzer: no pixels, but a billion rows to walk.
      {"zero width, a billion rows", Changed([](TBmpFile& F) {
         // Width times height is 0 here, so a limit on the number of pixels alone would let it
         // through; the row count needs a bound of its own.
         F.BitsPerPixel = 4, F.Compression = TBmpCompression::Rle4, F.Width = 0,
         F.Height = 0x40000705;
       }),
       kImageTooLarge},
      {"a billion columns, zero rows",
       Changed([](TBmpFile& F) { F.Width = 0x40000000, F.Height = 0; }), kImageTooLarge},
      {"huge top-down RLE", Changed([](TBmpFile& F) {
         // The limit must use the height's magnitude, as the signed product is negative and below
         // any maximum. The 4.9 billion pixels also exceed 32 bits, so the product has to be
         // formed in a wider type.
         F.Compression = TBmpCompression::Rle8, F.Width = 70000, F.Height = -70000;
       }),
       kImageTooLarge},
  };
}

// The bitmap holds a good picture before each attempt, so a load that cleared or resized it before
// finding the fault would show in the checks after the error.
TEST(BmpBadFiles, EachGivesItsExactMessageAndKeepsThePicture) {
  for (const TBadFile& Bad : BadFiles()) {
    SCOPED_TRACE(Bad.Name);
    TBitmap Bitmap = BitmapFromBytes(WriteBmp(ValidFile()));
    ExpectImageError(
        [&] {
          TMemorySource Source(Bad.Bytes.data(), Bad.Bytes.size());
          Bitmap.LoadFromStream(Source);
        },
        Bad.Message);
    EXPECT_EQ(Bitmap.Width(), 2);  // the picture held before is still there
    EXPECT_EQ(PixelsOf(Bitmap).size(), 4u);
  }
}

TEST(BmpEmpty, AZeroByteFileIsAnEmptyPicture) {
  TBitmap Bitmap = BitmapFromBytes({});
  Bitmap.ConvertTo32Bit();
  EXPECT_EQ(Bitmap.Width(), 0);
  EXPECT_EQ(Bitmap.Height(), 0);
  // Row numbers up to and including the height are accepted, so an empty picture still has row 0,
  // and row 1 is the first one refused.
  EXPECT_NO_THROW(Bitmap.ScanLine(0));
  ExpectImageError([&] { Bitmap.ScanLine(1); }, kScanLineOutOfRange);
}

// Read into a bitmap that holds a picture, a zero-byte file leaves it empty.
TEST(BmpEmpty, AZeroByteFileReplacesThePictureBefore) {
  TBitmap Bitmap = BitmapFromBytes(Changed([](TBmpFile&) {}));
  ASSERT_GT(Bitmap.Width(), 0);
  // No bytes at all count as an empty picture, while a single byte is a read error in BadFiles().
  TMemorySource Nothing(nullptr, 0);
  Bitmap.LoadFromStream(Nothing);
  EXPECT_EQ(Bitmap.Width(), 0);
  EXPECT_EQ(Bitmap.Height(), 0);
}

// A zero dimension is accepted and the other one kept, as long as that one is not huge: 0 x 3
// loads, while 0 wide with a billion rows is refused.
TEST(BmpEmpty, ZeroWidthOrHeightReadNoPixels) {
  for (auto Size : {std::pair{0, 3}, std::pair{3, 0}}) {
    TBitmap Bitmap = BitmapFromBytes(
        Changed([&](TBmpFile& F) { F.Width = Size.first, F.Height = Size.second; }));
    EXPECT_EQ(Bitmap.Width(), Size.first);
    EXPECT_EQ(Bitmap.Height(), Size.second);
  }
}

TEST(BmpScanLine, RowsZeroToHeightHaveAddressesOthersRaise) {
  TBitmap Bitmap = BitmapFromBytes(WriteBmp(ValidFile()));
  // The height is 2, so row 2 is still accepted and 3 is the first refused above it. The extreme
  // values would overflow if the row were multiplied by the pitch before being checked.
  for (std::int32_t Row : {-1, 3, INT32_MAX, INT32_MIN})
    ExpectImageError([&] { Bitmap.ScanLine(Row); }, kScanLineOutOfRange);
  const auto Row0 = reinterpret_cast<std::intptr_t>(Bitmap.ScanLine(0));
  // Two pixels of 4 bytes make 8 bytes a row, with later rows at lower addresses. Row 2 lies one
  // row outside the picture, so its address is compared as a number and must not be read through.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(Bitmap.ScanLine(2)), Row0 - 2 * 8);
}

// There is no second row to measure against, but row 1 equals the height and so still has an
// address. The direction must survive too: three 32-bit pixels give 12 when stored top-down and
// -12 when bottom-up.
TEST(BmpScanLine, OneRowPictureHasTheSamePitchAsATallerOne) {
  for (bool TopDown : {false, true}) {
    TBmpFile File;
    File.Width = 3;
    File.Height = TopDown ? -1 : 1;
    File.BitsPerPixel = 32;
    File.Pixels = EncodeRows(32, 3, 1, TopDown,
                             [](int X, int) { return 0x10101u * static_cast<std::uint32_t>(X); });
    TBitmap Bitmap = BitmapFromBytes(WriteBmp(File));
    EXPECT_EQ(PitchOf(Bitmap), TopDown ? 12 : -12);
  }
}

}  // namespace
