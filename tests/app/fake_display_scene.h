// The main form made on the recording fake of Direct3D, its reports kept:
// the answers a test scripts are in place before FormShow runs. With images,
// the form reads a small sheet and tile from a working directory of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/Unit1_frame.h"
#include "gfx/d3d9_device.h"
#include "platform/forms/application.h"
#include "tests/support/fake_d3d9.h"
#include "tests/support/saved_carousel_state.h"

class TFakeDisplayScene {
 public:
  // The texel every texture made from the sheet and the tile holds at (0, 0).
  static constexpr std::uint32_t kSheetTexel = 0xFF112233u;
  static constexpr std::uint32_t kTileTexel = 0xFF445566u;

  explicit TFakeDisplayScene(bool WithImages = false);
  ~TFakeDisplayScene();
  TFakeDisplayScene(const TFakeDisplayScene&) = delete;
  TFakeDisplayScene& operator=(const TFakeDisplayScene&) = delete;

  // The index in World.Calls of the N-th call named Name (from 1), or the
  // number of calls when there is none.
  std::size_t IndexOfCall(const std::string& Name, int N) const;

  const TSavedCarouselState Saved;
  TFakeD3D9World World;
  const TActiveFakeWorld Active{World};
  std::vector<std::string> Reports;

 private:
  std::filesystem::path FFolder;
  std::filesystem::path FFormerFolder;
};

// Alt+Enter reaching the main form; true when the form took it.
bool PressAltEnter();
