// What tests reach of a TD3DDevice beyond its interface: the bound-texture
// cache on its own. No header of the product includes this one.
#pragma once

#include "gfx/d3d9_device.h"

struct TD3DDeviceInternals {
  static void BindTexture(TD3DDevice& Device, DWORD Stage, IDirect3DBaseTexture9* Texture) {
    Device.BindTexture(Stage, Texture);
  }
};
