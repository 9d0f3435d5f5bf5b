// TD3DDevice: the fixed drawing states, set on a new device and again on a
// reset one, and the caches that such a device starts without.
#include "gfx/d3d9_device.h"

// A new or just reset Direct3D device has nothing bound and its own render
// states: the next SetBlendMode sets its states whatever mode it asks for,
// and the next draw binds its texture. What the device is (lost, in which
// mode) is its state's business, not the caches'.
void TD3DDevice::ForgetCachedState() {
  FBoundTexture = nullptr;
  FBlendMode = kBlendModeUnknown;
}

// The states every frame relies on; a Reset loses them.
void TD3DDevice::SetFixedStates() {
  SetTextureStageStates();
  SetSamplerStates();
  SetFixedRenderStates();
}

// Texture colour and alpha, each times the vertex colour.
void TD3DDevice::SetTextureStageStates() {
  FDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  FDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  FDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  FDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  FDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  FDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  FDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

// Linear filtering; the half-pixel offset of the quads keeps texels sharp.
void TD3DDevice::SetSamplerStates() {
  FDevice->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  FDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
}

// Blend factors and alpha test for the blend modes; both stay disabled
// (bmOpaque) until SetBlendMode turns one on.
void TD3DDevice::SetFixedRenderStates() {
  FDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  FDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  FDevice->SetRenderState(D3DRS_ALPHAREF, 0);
  FDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_NOTEQUAL);
  FDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
}
