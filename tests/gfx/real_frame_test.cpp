// One carousel frame drawn by RenderFrame through a real TD3DDevice: the
// ring and the background tiles land where they belong.
#include <utility>

#include "app/Unit1.h"
#include "tests/gfx/real_device_fixture.h"

namespace {

// Passes every operation on, and reads the back buffer just before the
// frame is presented (a discarded swap chain keeps nothing after).
class TReadBeforeFlipDevice final : public TGfxDevice {
 public:
  TReadBeforeFlipDevice(TD3DDevice& Inner, IDirect3DDevice9& Direct3D)
      : FInner(Inner), FDirect3D(Direct3D) {}
  TPicture Frame;

  void Shutdown() override { FInner.Shutdown(); }
  bool Initialize(std::int32_t W, std::int32_t H, std::int32_t Bpp, bool Full) override {
    return FInner.Initialize(W, H, Bpp, Full);
  }
  void SetBlendMode(TBlendMode Mode) override { FInner.SetBlendMode(Mode); }
  void SetDrawOrigin(TDrawOrigin Origin) override { FInner.SetDrawOrigin(Origin); }
  PTextureInfo NewTexture(std::int32_t W, std::int32_t H) override {
    return FInner.NewTexture(W, H);
  }
  bool DisposeTexture(PTextureInfo Info) override { return FInner.DisposeTexture(Info); }
  bool WritePixels(PTextureInfo Info, const void* Bits, std::int32_t W, std::int32_t H,
                   std::int32_t Bpp, std::int32_t Pitch) override {
    return FInner.WritePixels(Info, Bits, W, H, Bpp, Pitch);
  }
  bool GetTextureSize(PTextureInfo Info, std::int32_t* W, std::int32_t* H) override {
    return FInner.GetTextureSize(Info, W, H);
  }
  bool ClearScreen(D3DCOLOR Color) override { return FInner.ClearScreen(Color); }
  bool DrawSprite(std::int32_t X, std::int32_t Y, PTextureInfo Info, std::int32_t SrcX,
                  std::int32_t SrcY, std::int32_t SrcW, std::int32_t SrcH, std::uint32_t Alpha,
                  std::uint32_t Bright, std::int32_t Scale) override {
    return FInner.DrawSprite(X, Y, Info, SrcX, SrcY, SrcW, SrcH, Alpha, Bright, Scale);
  }
  bool BeginDraw() override { return FInner.BeginDraw(); }
  bool EndDraw() override { return FInner.EndDraw(); }
  bool Flip() override {
    Frame = ReadBackBuffer(FDirect3D);
    return FInner.Flip();
  }

 private:
  TD3DDevice& FInner;
  IDirect3DDevice9& FDirect3D;
};

SHORT WINAPI NoKeyPressed(int) { return 0; }

constexpr D3DCOLOR kClearColour = 0xFF200080;

class RealFrameTest : public RealD3D9Test {
 protected:
  void SetUp() override {
    InitializeDevice(true);
    if (HasFatalFailure()) return;
    Sheet = PatternPicture(500, 300, 9);
    Back = PatternPicture(200, 150, 77);
    SheetTex = TextureOf(*Device, Sheet);
    BackTex = TextureOf(*Device, Back);
    ASSERT_NE(SheetTex, nullptr);
    ASSERT_NE(BackTex, nullptr);
    Textures = {SheetTex, BackTex};
    Recorder = std::make_unique<TReadBeforeFlipDevice>(*Device, *D3DDevice.Get());
    ::Device = Recorder.get();
    AsyncKeyState = &NoKeyPressed;
    FrameCount = -1;
    Swing = 0;
    CurIndex = 0;
  }
  void TearDown() override {
    ::Device = nullptr;
    SheetTex = BackTex = nullptr;
    AsyncKeyState = &GetAsyncKeyState;
    Recorder.reset();
    RealD3D9Test::TearDown();
  }

  TPicture Sheet, Back;
  std::unique_ptr<TReadBeforeFlipDevice> Recorder;
};

TEST_F(RealFrameTest, RingAndTilesWhereTheyBelong) {
  RenderFrame();
  const TPicture& frame = Recorder->Frame;
  ASSERT_EQ(frame.Width, 640);
  ASSERT_EQ(frame.Height, 480);

  // The front item, cell 0 of the sheet, opaque and texel-exact.
  int wrong = 0;
  for (std::int32_t y = 0; y < 100 && wrong < 5; ++y)
    for (std::int32_t x = 0; x < 100 && wrong < 5; ++x)
      if (!SameColour(frame.At(190 + x, 275 + y), Sheet.At(x, y))) {
        ++wrong;
        ADD_FAILURE() << "front cell pixel " << 190 + x << "," << 275 + y << ": "
                      << SameColour(frame.At(190 + x, 275 + y), Sheet.At(x, y)).message();
      }

  // Tiles from (0, 0) in steps of the tile size, at half opacity over the
  // clear colour; these pixels lie clear of the ring.
  for (const auto& [x, y] :
       {std::pair{5, 5}, std::pair{199, 5}, std::pair{200, 5}, std::pair{100, 100},
        std::pair{520, 149}, std::pair{520, 150}, std::pair{630, 10}, std::pair{520, 200},
        std::pair{300, 440}, std::pair{5, 470}, std::pair{630, 470}}) {
    const std::uint32_t texel = Back.At(x % 200, y % 150);
    std::uint32_t expected = 0;
    for (int shift : {16, 8, 0}) {
      const double t = (texel >> shift) & 0xFF, c = (kClearColour >> shift) & 0xFF;
      expected |= static_cast<std::uint32_t>((t * 128 + c * 127) / 255 + 0.5) << shift;
    }
    EXPECT_TRUE(SameColour(frame.At(x, y), expected, 1)) << "tile pixel " << x << "," << y;
  }
}

}  // namespace
