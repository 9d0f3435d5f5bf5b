// Drives RenderFrame against a recording device with scripted arrow keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "app/Unit1.h"
#include "tests/support/recording_device.h"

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

// A ring draw as the tests compare it.
struct TRingDraw {
  std::int32_t X, Y, SrcX, SrcY, Scale, Alpha, Bright;
  bool operator==(const TRingDraw&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TRingDraw& D) {
  return os << "(" << D.X << "," << D.Y << ") src (" << D.SrcX << "," << D.SrcY << ") scale "
            << D.Scale << " alpha " << D.Alpha << " bright " << D.Bright;
}

class FrameTest : public ::testing::Test {
 public:
  TRecordingDevice Recorder;
  TTextureInfo Sheet{500, 300, 512, 512, D3DFMT_A8R8G8B8, nullptr};
  TTextureInfo Back{200, 150, 256, 256, D3DFMT_A8R8G8B8, nullptr};

  void SetUp() override {
    Device = &Recorder;
    SheetTex = &Sheet;
    BackTex = &Back;
    FrameCount = -1;
    Swing = 0;
    CurIndex = 0;
    TScriptedKeys::Pressed.clear();
    TScriptedKeys::Queries.clear();
    AsyncKeyState = &TScriptedKeys::Query;
  }

  void TearDown() override {
    Device = nullptr;
    SheetTex = BackTex = nullptr;
    AsyncKeyState = &GetAsyncKeyState;
  }

  // One tick with a fresh recording.
  void Tick(std::set<int> Pressed = {}) {
    TScriptedKeys::Pressed = std::move(Pressed);
    TScriptedKeys::Queries.clear();
    Recorder.Calls.clear();
    RenderFrame();
  }

  std::vector<TDeviceCall> Draws(const TTextureInfo* Info) const {
    std::vector<TDeviceCall> Matching;
    for (const auto& Call : Recorder.Calls)
      if (Call.Name == "DrawSprite" && Call.Info == Info) Matching.push_back(Call);
    return Matching;
  }

  // The sixteen ring draws of the last tick, in the order they were made.
  std::vector<TRingDraw> TRingDraws() const {
    std::vector<TRingDraw> Ring;
    bool Centred = false;
    for (const auto& Call : Recorder.Calls) {
      if (Call.Name == "SetDrawOrigin") Centred = Call.Args[0] == doCenter;
      if (Call.Name != "DrawSprite" || !Centred) continue;
      const auto& A = Call.Args;  // X, Y, SrcX, SrcY, SrcW, SrcH, Alpha, Bright, Scale
      Ring.push_back({static_cast<std::int32_t>(A[0]), static_cast<std::int32_t>(A[1]),
                      static_cast<std::int32_t>(A[2]), static_cast<std::int32_t>(A[3]),
                      static_cast<std::int32_t>(A[8]), static_cast<std::int32_t>(A[6]),
                      static_cast<std::int32_t>(A[7])});
    }
    return Ring;
  }
};
