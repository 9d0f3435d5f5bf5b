// The carousel: one tick of animation and one frame of drawing.
#include <cmath>
#include <cstdint>

#include "app/Unit1_frame.h"

TGfxDevice* Device = nullptr;
PTextureInfo SheetTex = nullptr;
PTextureInfo BackTex = nullptr;

std::int32_t FrameCount = -1;
std::int32_t Swing = 0;
std::int32_t CurIndex = 0;

TAsyncKeyState AsyncKeyState = &GetAsyncKeyState;
TKeyDownReached KeyDownReached;
TPressesAwaitingKeyDown PressesAwaitingKeyDown;

namespace {

constexpr std::int32_t kItemCount = 15;  // items on the ring
constexpr std::int32_t kSlotCount = 16;  // slot 15 lies on slot 0
constexpr std::int32_t kStepSwing = 24;  // 360 / 15 degrees
constexpr std::int32_t kEasePerTick = 4;
constexpr std::int32_t kRingCenterX = 240;
constexpr std::int32_t kRingCenterY = 250;
constexpr float kRingRadiusY = 75.0f;
constexpr std::int32_t kCellSize = 100;
constexpr std::int32_t kSheetColumns = 5;
constexpr D3DCOLOR kClearColor = 0xFF200080;
constexpr std::uint32_t kTileAlpha = 128;
constexpr std::uint32_t kTileBright = 255;
constexpr std::int32_t kTileScale = 100;

// pi as an extended-precision constant.
constexpr long double kPi = 3.14159265358979323851L;

// The frame's arithmetic is single precision (the mode the Direct3D device
// leaves the FPU in); rounding each result to float gives the same values
// whatever the control word says.
float DegToRad(std::int32_t Angle) {
  const float Scaled = static_cast<float>(static_cast<long double>(Angle) * kPi);
  return static_cast<float>(static_cast<long double>(Scaled) / 180.0L);
}

// Nearest integer, halves to even (the default rounding mode).
std::int32_t RoundEven(float Value) { return static_cast<std::int32_t>(std::nearbyint(Value)); }

bool KeyPressed(int VirtualKey, bool& AwaitingKeyDown) {
  // The low byte only (pressed since the previous query); the high bit,
  // down right now, does not count. The query clears it either way.
  const bool Found = (static_cast<std::uint16_t>(AsyncKeyState(VirtualKey)) & 0xFFu) != 0;
  if (!KeyDownReached) return Found;
  const bool Reached = KeyDownReached(VirtualKey);
  const bool Pressed = (Found || AwaitingKeyDown) && Reached;
  AwaitingKeyDown = Found && !Reached && Swing == 0;
  return Pressed;
}

void PollArrowKeys() {
  if (KeyPressed(VK_RIGHT, PressesAwaitingKeyDown.Right) && Swing == 0) {
    Swing = kStepSwing;
    if (++CurIndex == kItemCount) CurIndex = 0;
  } else if (KeyPressed(VK_LEFT, PressesAwaitingKeyDown.Left) && Swing == 0) {
    Swing = -kStepSwing;
    if (--CurIndex < 0) CurIndex = kItemCount - 1;
  }
}

void EaseSwing() {
  if (Swing == 0) return;
  if (Swing > 0) Swing -= kEasePerTick;
  if (Swing < 0) Swing += kEasePerTick;
  if (std::abs(Swing) < kEasePerTick) Swing = 0;
}

void AdvanceAnimation() {
  // The counter wraps from 2147483647 to -2147483648.
  FrameCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(FrameCount) + 1u);
  PollArrowKeys();
  EaseSwing();
}

// Tiles cover the screen, shifted one pixel left and down per tick.
void DrawBackground(std::int32_t W, std::int32_t H) {
  const std::int32_t ShiftX = FrameCount % W;
  const std::int32_t ShiftY = FrameCount % H;
  for (std::int32_t Row = -1; Row <= kPictureSize.cy / H; ++Row) {
    for (std::int32_t Column = -1; Column <= kPictureSize.cx / W + 1; ++Column) {
      const auto X = static_cast<std::int32_t>(static_cast<std::int64_t>(Column) * W - ShiftX);
      const auto Y = static_cast<std::int32_t>(static_cast<std::int64_t>(Row) * H + ShiftY);
      Device->DrawSprite(X, Y, BackTex, 0, 0, W, H, kTileAlpha, kTileBright, kTileScale);
    }
  }
}

// Rank is the slot's depth: 0 at the front, 7 at the back.
void DrawRingSlot(std::int32_t Slot, std::int32_t Rank) {
  const std::int32_t Angle = (Slot * 360) / kItemCount + Swing - 90;
  const float RadiusX = static_cast<float>(200 - 5 * Rank);
  const float DeltaX = static_cast<float>(CosDeg(Angle) * static_cast<long double>(RadiusX));
  const float DeltaY = static_cast<float>(SinDeg(Angle) * static_cast<long double>(kRingRadiusY));
  const std::int32_t Item = (CurIndex + Slot) % kItemCount;
  Device->DrawSprite(kRingCenterX + RoundEven(DeltaX), kRingCenterY - RoundEven(DeltaY), SheetTex,
                     (Item % kSheetColumns) * kCellSize, (Item / kSheetColumns) * kCellSize,
                     kCellSize, kCellSize, static_cast<std::uint32_t>(255 - 10 * Rank),
                     static_cast<std::uint32_t>(255 - 20 * Rank), 100 - 5 * Rank);
}

// Back to front; within a pass the right-hand slot before its mirror.
void DrawRing() {
  for (std::int32_t Pass = 0; Pass < kSlotCount / 2; ++Pass) {
    const std::int32_t Rank = 7 - Pass;
    DrawRingSlot(7 - Pass, Rank);
    DrawRingSlot(8 + Pass, Rank);
  }
}

void DrawFrame() {
  std::int32_t W = 0, H = 0;
  const bool HaveBackground = Device->GetTextureSize(BackTex, &W, &H);
  Device->ClearScreen(kClearColor);
  Device->BeginDraw();
  Device->SetBlendMode(bmAlphaBlend);
  // Without a background texture there is no tile size: no tiles.
  if (HaveBackground && W > 0 && H > 0) DrawBackground(W, H);
  Device->SetDrawOrigin(doCenter);
  DrawRing();
  Device->SetDrawOrigin(doTopLeft);
  Device->EndDraw();
  Device->Flip();
}

}  // namespace

long double SinDeg(std::int32_t Angle) {
  return std::sin(static_cast<long double>(DegToRad(Angle)));
}

long double CosDeg(std::int32_t Angle) {
  return std::cos(static_cast<long double>(DegToRad(Angle)));
}

void RenderFrame() {
  AdvanceAnimation();
  DrawFrame();
}
