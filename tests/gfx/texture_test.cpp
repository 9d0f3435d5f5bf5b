// Texture storage against the recording fake: sizes, filling, reporting.
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/gfx/fake_device_fixture.h"

namespace {

// These masks combine two device limits: kPow2 requires each side to be a power of two, kSquare
// requires equal sides. kNone leaves the size as asked, and kBoth must satisfy the two rules at
// once.
constexpr DWORD kNone = 0;
constexpr DWORD kPow2 = D3DPTEXTURECAPS_POW2;
constexpr DWORD kSquare = D3DPTEXTURECAPS_SQUAREONLY;
constexpr DWORD kBoth = kPow2 | kSquare;

// One row of the size table: the picture size asked for, the capability bits the fake reports, and
// the size the Direct3D texture must then get.
struct TSizeCase {
  std::int32_t Width, Height;
  DWORD Caps;
  std::int32_t TexWidth, TexHeight;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TSizeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TSizeCase& Case, std::ostream* Out) {
  *Out << Case.Width << "x" << Case.Height << " caps 0x" << std::hex << Case.Caps;
}

// With kPow2 each side goes up to the next power of two, but not below 4: 100 gives 128, 256
// stays, and 1, 0 and -7 all give 4. With kSquare both sides take the larger one, so 100 x 300
// becomes 300 x 300. With both, 640 x 480 becomes 1024 x 1024. With neither, even 0 x 0 passes
// through unchanged.
const TSizeCase kSizeCases[] = {
    {100, 100, kPow2, 128, 128},
    {640, 480, kPow2, 1024, 512},
    {640, 480, kBoth, 1024, 1024},
    {500, 300, kPow2, 512, 512},
    {256, 64, kPow2, 256, 64},
    {3, 1, kPow2, 4, 4},
    {100, 300, kSquare, 300, 300},
    {100, 300, kNone, 100, 300},
    {640, 480, kNone, 640, 480},
    {640, 480, kSquare, 640, 640},
    {100, 300, kPow2, 128, 512},
    {100, 300, kBoth, 512, 512},
    {0, 0, kPow2, 4, 4},
    {-7, 5, kPow2, 4, 8},
    {4, 5, kPow2, 4, 8},
    {0, 0, kNone, 0, 0},
    {1 << 30, 1, kPow2, 1 << 30, 4},
    {1025, 1, kBoth, 2048, 2048},
};

// FakeD3D9Test already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class TextureSizeTest : public FakeD3D9Test, public testing::WithParamInterface<TSizeCase> {};

TEST_P(TextureSizeTest, AllocatesWhatTheCapabilitiesAllow) {
  const TSizeCase& C = GetParam();
  ASSERT_TRUE(InitializeDevice());
  World.TextureCaps = C.Caps;
  const PTextureInfo Info = Device->NewTexture(C.Width, C.Height);
  ASSERT_NE(Info, nullptr);
  // The record keeps two sizes: Width and Height are what the caller asked for, TexWidth and
  // TexHeight what was allocated. For 640 x 480 under kPow2 that is 640 x 480 beside 1024 x 512.
  EXPECT_EQ(Info->Width, C.Width);
  EXPECT_EQ(Info->Height, C.Height);
  EXPECT_EQ(Info->TexWidth, C.TexWidth);
  EXPECT_EQ(Info->TexHeight, C.TexHeight);
  EXPECT_EQ(Info->Format, D3DFMT_A8R8G8B8);
  ASSERT_NE(Info->Texture, nullptr);
  // The whole call list is compared, so InitializeDevice has to leave it empty, and NewTexture may
  // ask for the capabilities once and create one texture, in that order.
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{GetDeviceCapsCall(),
                                    CreateTextureCall(static_cast<std::uint32_t>(C.TexWidth),
                                                      static_cast<std::uint32_t>(C.TexHeight))}));
  // Callers see the size they asked for.
  std::int32_t W = -1, H = -1;
  EXPECT_TRUE(Device->GetTextureSize(Info, &W, &H));
  EXPECT_EQ(W, C.Width);
  EXPECT_EQ(H, C.Height);
  EXPECT_TRUE(Device->DisposeTexture(Info));
}

// "640x480_Pow2": the size asked for and the capabilities, as a test name.
std::string SizeCaseName(const testing::TestParamInfo<TSizeCase>& Info) {
  // Test names may hold only letters, digits and underscores, so a minus sign is spelled out: -7 x
  // 5 gives "minus7x5_PowerOfTwo". Widening to 64 bits before negating keeps the smallest 32-bit
  // value from overflowing.
  const auto Length = [](std::int32_t Value) {
    return Value < 0 ? "minus" + std::to_string(-static_cast<std::int64_t>(Value))
                     : std::to_string(Value);
  };
  const DWORD Caps = Info.param.Caps;
  // GoogleTest needs a different name for each case. The table repeats sizes such as 100 x 300
  // under different capabilities, so this suffix is what tells them apart.
  const char* CapsName = Caps == kBoth     ? "PowerOfTwoSquare"
                         : Caps == kPow2   ? "PowerOfTwo"
                         : Caps == kSquare ? "Square"
                                           : "AnySize";
  return Length(Info.param.Width) + "x" + Length(Info.param.Height) + "_" + CapsName;
}

INSTANTIATE_TEST_SUITE_P(Table, TextureSizeTest, testing::ValuesIn(kSizeCases), SizeCaseName);

TEST_F(FakeD3D9Test, NewTextureReadsTheCapabilitiesEveryTime) {
  ASSERT_TRUE(InitializeDevice());
  World.TextureCaps = kPow2;
  const PTextureInfo First = Device->NewTexture(100, 60);
  // The capabilities change between two equal requests. A value remembered from the first call
  // would give 128 x 64 again instead of 100 x 60.
  World.TextureCaps = kNone;
  const PTextureInfo Second = Device->NewTexture(100, 60);
  ASSERT_NE(First, nullptr);
  ASSERT_NE(Second, nullptr);
  EXPECT_EQ(First->TexWidth, 128);
  EXPECT_EQ(First->TexHeight, 64);
  EXPECT_EQ(Second->TexWidth, 100);
  EXPECT_EQ(Second->TexHeight, 60);
  Device->DisposeTexture(First);
  Device->DisposeTexture(Second);
}

// S_FALSE is a success code to the SUCCEEDED macro, yet NewTexture must treat it as a refusal,
// just like a real error. A refused GetDeviceCaps must also stop it before CreateTexture.
TEST_F(FakeD3D9Test, NewTextureRefusedGivesNull) {
  struct TCase {
    const char* Method;
    HRESULT Result;
    std::vector<TFakeCall> Expected;
  };
  ASSERT_TRUE(InitializeDevice());
  for (const TCase& C :
       {TCase{"GetDeviceCaps", D3DERR_INVALIDCALL, {GetDeviceCapsCall()}},
        TCase{"GetDeviceCaps", S_FALSE, {GetDeviceCapsCall()}},
        TCase{"CreateTexture",
              D3DERR_OUTOFVIDEOMEMORY,
              {GetDeviceCapsCall(), CreateTextureCall(100, 100)}},
        TCase{"CreateTexture", S_FALSE, {GetDeviceCapsCall(), CreateTextureCall(100, 100)}}}) {
    SCOPED_TRACE(testing::Message() << C.Method << " 0x" << std::hex << C.Result);
    World.Calls.clear();
    // Assigning the whole map drops the result set by the previous case, so just one method fails
    // at a time.
    World.Results = {{C.Method, C.Result}};
    EXPECT_EQ(Device->NewTexture(100, 100), nullptr);
    EXPECT_EQ(World.Calls, C.Expected);
  }
  EXPECT_EQ(World.TexturesMade, 0);
}

// 2^30 is the largest power of two a signed 32-bit side can hold. 2^30 + 1 would have to become
// 2^31, so NewTexture gives null after reading the capabilities and never reaches CreateTexture.
// The second request checks the same limit on the height.
TEST_F(FakeD3D9Test, NoPowerOfTwoAbove2To30) {
  ASSERT_TRUE(InitializeDevice());
  World.TextureCaps = kPow2;
  EXPECT_EQ(Device->NewTexture((1 << 30) + 1, 1), nullptr);
  EXPECT_EQ(Device->NewTexture(1, 0x7FFFFFFF), nullptr);
  EXPECT_EQ(World.Calls, (std::vector<TFakeCall>{GetDeviceCapsCall(), GetDeviceCapsCall()}));
}

// Textures have 32 bits with alpha, whatever format the display took.
TEST_F(FakeD3D9Test, TexturesComeInTheModuleFormatWhateverTheDisplays) {
  World.CheckDeviceTypeResults[D3DFMT_X8R8G8B8] = D3D_OK;
  ASSERT_TRUE(Device->Initialize(640, 480, 32, true));  // A8R8G8B8 refused: X8R8G8B8
  ASSERT_EQ(World.PresentParameters.BackBufferFormat, D3DFMT_X8R8G8B8);
  const PTextureInfo Info = Device->NewTexture(8, 8);
  ASSERT_NE(Info, nullptr);
  EXPECT_EQ(Info->Format, D3DFMT_A8R8G8B8);
  // Initialize is called directly here, so only the last call is compared, not the whole list.
  EXPECT_EQ(World.Calls.back(), CreateTextureCall(8, 8, D3DFMT_A8R8G8B8));
  Device->DisposeTexture(Info);
}

TEST_F(FakeD3D9Test, DisposeTextureReleasesIt) {
  ASSERT_TRUE(InitializeDevice());
  EXPECT_FALSE(Device->DisposeTexture(nullptr));
  const PTextureInfo Info = Device->NewTexture(8, 8);
  ASSERT_NE(Info, nullptr);
  // The fake numbers its textures from 1. A single reference means that the one release in
  // DisposeTexture is enough to destroy the texture.
  EXPECT_EQ(World.Textures.at(1)->RefCount(), 1u);
  World.Calls.clear();
  EXPECT_TRUE(Device->DisposeTexture(Info));
  EXPECT_FALSE(World.Alive("Texture 1"));
  EXPECT_TRUE(World.Calls.empty());
}

// Either output pointer may be null, and even both, and the call still succeeds. The -1 values are
// markers that show any write that was not asked for.
TEST_F(FakeD3D9Test, GetTextureSizeWritesOnlyWhatIsAsked) {
  ASSERT_TRUE(InitializeDevice());
  World.TextureCaps = kPow2;
  const PTextureInfo Info = Device->NewTexture(100, 60);
  ASSERT_NE(Info, nullptr);
  std::int32_t W = -1, H = -1;
  EXPECT_TRUE(Device->GetTextureSize(Info, &W, nullptr));
  // The size reported is the 100 x 60 asked for, not the 128 x 64 allocated under kPow2.
  EXPECT_EQ(W, 100);
  EXPECT_EQ(H, -1);
  W = -1;
  EXPECT_TRUE(Device->GetTextureSize(Info, nullptr, &H));
  EXPECT_EQ(W, -1);
  EXPECT_EQ(H, 60);
  EXPECT_TRUE(Device->GetTextureSize(Info, nullptr, nullptr));
  H = -1;
  // A null record gives false and must leave both outputs alone.
  EXPECT_FALSE(Device->GetTextureSize(nullptr, &W, &H));
  EXPECT_EQ(W, -1);
  EXPECT_EQ(H, -1);
  Device->DisposeTexture(Info);
}

// WritePixels: a 4 x 4 texture and a 3 x 2 picture.
class WritePixelsTest : public FakeD3D9Test {
 protected:
  void SetUp() override {
    FakeD3D9Test::SetUp();
    ASSERT_TRUE(InitializeDevice());
    Info = Device->NewTexture(4, 4);
    ASSERT_NE(Info, nullptr);
    Texture = World.Textures.at(1);
    // Drops the calls made while creating the texture, so that the tests see only what WritePixels
    // does.
    World.Calls.clear();
  }
  // Runs even when an ASSERT in SetUp failed. Info may then still be null, which DisposeTexture
  // answers with false.
  void TearDown() override {
    Device->DisposeTexture(Info);
    FakeD3D9Test::TearDown();
  }
  // Looks for any word that differs from the fill marker. A copied pixel equal to the marker would
  // go unnoticed, so test pictures must not contain it.
  bool NothingWritten() const {
    for (const std::uint32_t Texel : Texture->Texels)
      if (Texel != TFakeTexture::kUnwritten) return false;
    return true;
  }
  std::vector<TFakeCall> LockAndUnlock() const { return {LockRectCall(1), UnlockRectCall(1)}; }

  // Owned by the fixture: made in SetUp and given back in TearDown, so tests must not dispose of
  // it themselves.
  PTextureInfo Info = nullptr;
  TFakeTexture* Texture = nullptr;
};

// Rows with one spare word each, so the source pitch matters too.
const std::uint32_t kRows[2][4] = {{0x00123456, 0x80FFFFFF, 0x01020304, 0xEEEEEEEE},
                                   {0xFF000000, 0x00000000, 0x7F654321, 0xEEEEEEEE}};

TEST_F(WritePixelsTest, CopiesRowsAndForcesAlpha) {
  // The pitch is 16 bytes although three pixels take only 12. Stepping by the width instead would
  // start the second row at the spare 0xEEEEEEEE.
  EXPECT_TRUE(Device->WritePixels(Info, kRows[0], 3, 2, 32, sizeof(kRows[0])));
  // The top byte is replaced, whatever it held: 0x01020304 becomes 0xFF020304 and 0x7F654321
  // becomes 0xFF654321.
  const std::uint32_t Expected[2][3] = {{0xFF123456, 0xFFFFFFFF, 0xFF020304},
                                        {0xFF000000, 0xFF000000, 0xFF654321}};
  for (UINT Y = 0; Y < 2; ++Y)
    for (UINT X = 0; X < 3; ++X) EXPECT_EQ(Texture->Texel(X, Y), Expected[Y][X]) << X << "," << Y;
  // Outside the picture the texture keeps what it had.
  EXPECT_EQ(Texture->Texel(3, 0), TFakeTexture::kUnwritten);
  EXPECT_EQ(Texture->Texel(0, 2), TFakeTexture::kUnwritten);
  EXPECT_TRUE(Texture->OutsideUntouched());
  EXPECT_EQ(World.Calls, LockAndUnlock());
}

// More rows and columns than the texture holds: only what fits is copied,
// nothing lands in the rows' padding or the spare rows below (the picture
// is no larger than those, so a copy past the texture stays in the fake).
TEST_F(WritePixelsTest, OversizedPictureIsCutToTheTexture) {
  constexpr std::int32_t kWidth = 4 + TFakeTexture::kRowPadding;
  constexpr std::int32_t kHeight = 4 + TFakeTexture::kSpareRows;
  std::vector<std::uint32_t> Picture(kWidth * kHeight);
  for (std::size_t I = 0; I < Picture.size(); ++I) Picture[I] = 0x00010203u * (I + 1);
  EXPECT_TRUE(Device->WritePixels(Info, Picture.data(), kWidth, kHeight, 32, kWidth * 4));
  // Source rows are kWidth words apart, not 4, so cutting the width must not change the step from
  // one source row to the next.
  for (UINT Y = 0; Y < 4; ++Y)
    for (UINT X = 0; X < 4; ++X)
      EXPECT_EQ(Texture->Texel(X, Y), Picture[Y * kWidth + X] | 0xFF000000u) << X << "," << Y;
  EXPECT_TRUE(Texture->OutsideUntouched());
  EXPECT_EQ(World.Calls, LockAndUnlock());
}

TEST_F(WritePixelsTest, NegativePitchReadsRowsUpwards) {
  // Stored bottom-up: the top row of the picture is the last in memory.
  const std::int32_t Pitch = -static_cast<std::int32_t>(sizeof(kRows[0]));
  EXPECT_TRUE(Device->WritePixels(Info, kRows[1], 3, 2, 32, Pitch));
  EXPECT_EQ(Texture->Texel(0, 0), 0xFF000000u);
  EXPECT_EQ(Texture->Texel(2, 0), 0xFF654321u);
  EXPECT_EQ(Texture->Texel(0, 1), 0xFF123456u);
  EXPECT_EQ(Texture->Texel(1, 1), 0xFFFFFFFFu);
}

// Both conditions must hold: 32 bits per pixel in the source and a 32-bit format in the record.
// Otherwise WritePixels still returns true and still locks and unlocks, but copies nothing.
TEST_F(WritePixelsTest, CopiesOnlyThirtyTwoBitRowsIntoThirtyTwoBitFormats) {
  struct TCase {
    D3DFORMAT Format;
    std::int32_t BitsPerPixel;
    bool Copies;
  };
  for (const TCase C : {TCase{D3DFMT_A8R8G8B8, 32, true}, TCase{D3DFMT_X8R8G8B8, 32, true},
                        TCase{D3DFMT_A8R8G8B8, 24, false}, TCase{D3DFMT_A8R8G8B8, 16, false},
                        TCase{D3DFMT_A8R8G8B8, 0, false}, TCase{D3DFMT_R5G6B5, 32, false},
                        TCase{D3DFMT_A4R4G4B4, 32, false}, TCase{D3DFMT_UNKNOWN, 32, false}}) {
    SCOPED_TRACE(testing::Message() << "format " << C.Format << ", " << C.BitsPerPixel << " bpp");
    // An earlier case may have copied pixels, so the marker is put back before each one.
    std::fill(Texture->Texels.begin(), Texture->Texels.end(), TFakeTexture::kUnwritten);
    World.Calls.clear();
    // Only the record's format is changed; the fake texture itself stays as SetUp made it. This
    // shows that WritePixels decides by the record.
    Info->Format = C.Format;
    EXPECT_TRUE(Device->WritePixels(Info, kRows[0], 3, 2, C.BitsPerPixel, sizeof(kRows[0])));
    EXPECT_EQ(Texture->Texel(0, 0), C.Copies ? 0xFF123456u : TFakeTexture::kUnwritten);
    EXPECT_EQ(NothingWritten(), !C.Copies);
    EXPECT_EQ(World.Calls, LockAndUnlock());
  }
  Info->Format = D3DFMT_A8R8G8B8;
}

// A zero or negative width or height counts as an empty picture, not as an error: the result is
// true and the lock is still paired with an unlock.
TEST_F(WritePixelsTest, EmptyPictureCopiesNothing) {
  for (const auto& [W, H] :
       {std::pair{0, 2}, std::pair{3, 0}, std::pair{-1, 2}, std::pair{3, -5}}) {
    World.Calls.clear();
    EXPECT_TRUE(Device->WritePixels(Info, kRows[0], W, H, 32, sizeof(kRows[0])));
    EXPECT_TRUE(NothingWritten());
    EXPECT_EQ(World.Calls, LockAndUnlock());
  }
}

// The result is true even though the lock failed, so callers cannot tell from it that nothing was
// copied. S_FALSE counts as a failed lock too, and a lock that was not obtained must not be
// unlocked.
TEST_F(WritePixelsTest, FailedLockCopiesNothingAndDoesNotUnlock) {
  for (const HRESULT Result : {D3DERR_INVALIDCALL, S_FALSE}) {
    World.Calls.clear();
    World.Results["LockRect"] = Result;
    EXPECT_TRUE(Device->WritePixels(Info, kRows[0], 3, 2, 32, sizeof(kRows[0])));
    EXPECT_TRUE(NothingWritten());
    EXPECT_EQ(World.Calls, std::vector<TFakeCall>{LockRectCall(1)});
  }
}

// A null record is the one case here that returns false, and it is turned down before any Direct3D
// call.
TEST_F(WritePixelsTest, NullRecordIsRefused) {
  EXPECT_FALSE(Device->WritePixels(nullptr, kRows[0], 3, 2, 32, sizeof(kRows[0])));
  EXPECT_TRUE(World.Calls.empty());
}

}  // namespace
