// Drives RenderFrame against a recording device with scripted arrow keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include "app/Unit1_frame.h"
#include "tests/support/carousel_run.h"
#include "tests/support/recording_device.h"
#include "tests/support/saved_carousel_state.h"

// Keys pressed since their last query, as GetAsyncKeyState's bit 0 reports.
struct TScriptedKeys {
  static inline std::set<int> Pressed;
  static inline std::vector<int> Queries;
  static SHORT WINAPI Query(int VirtualKey) {
    Queries.push_back(VirtualKey);
    // The high bit (key down now) must not count as a press.
    const bool IsPressed = Pressed.erase(VirtualKey) > 0;
    return static_cast<SHORT>(IsPressed ? 0x8001 : static_cast<SHORT>(0x8000));
  }
};

// A ring draw as the tests compare it: DrawSprite's arguments, in its
// order, without those every ring draw shares (the sheet, a 100 x 100 cell).
struct TRingDraw {
  std::int32_t X, Y, SrcX, SrcY;
  std::uint32_t Alpha, Bright;
  std::int32_t Scale;
  bool operator==(const TRingDraw&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TRingDraw& Draw) {
  return Out << "(" << Draw.X << "," << Draw.Y << ") source (" << Draw.SrcX << "," << Draw.SrcY
             << ") alpha " << Draw.Alpha << " bright " << Draw.Bright << " scale " << Draw.Scale;
}

class FrameTest : public ::testing::Test {
 public:
  const TSavedCarouselState Saved;  // first, so that it puts the carousel back last
  TRecordingDevice Recorder;
  TTextureInfo Sheet{500, 300, 512, 512, D3DFMT_A8R8G8B8, nullptr};
  TTextureInfo Back{200, 150, 256, 256, D3DFMT_A8R8G8B8, nullptr};

  void SetUp() override {
    StartCarouselRun(&Recorder, &Sheet, &Back, &TScriptedKeys::Query);
    TScriptedKeys::Pressed.clear();
    TScriptedKeys::Queries.clear();
  }

  // One tick with a fresh recording.
  void Tick(std::set<int> Pressed = {}) {
    TScriptedKeys::Pressed = std::move(Pressed);
    TScriptedKeys::Queries.clear();
    Recorder.Calls.clear();
    RenderFrame();
  }

  std::vector<TDrawSpriteCall> Draws(const TTextureInfo* Info) const {
    std::vector<TDrawSpriteCall> Matching;
    for (const auto& Draw : Recorder.CallsOf<TDrawSpriteCall>())
      if (Draw.Info == Info) Matching.push_back(Draw);
    return Matching;
  }

  // The sixteen ring draws of the last tick, in the order they were made.
  std::vector<TRingDraw> RingDraws() const {
    std::vector<TRingDraw> Ring;
    bool Centred = false;
    for (const auto& Call : Recorder.Calls) {
      if (const auto* Origin = std::get_if<TSetDrawOriginCall>(&Call))
        Centred = Origin->Origin == doCenter;
      const auto* Draw = std::get_if<TDrawSpriteCall>(&Call);
      if (!Draw || !Centred) continue;
      Ring.push_back(
          {Draw->X, Draw->Y, Draw->SrcX, Draw->SrcY, Draw->Alpha, Draw->Bright, Draw->Scale});
    }
    return Ring;
  }
};
