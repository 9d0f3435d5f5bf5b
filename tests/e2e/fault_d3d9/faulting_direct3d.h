// The IDirect3D9 that Direct3DCreate9 hands out: every call passed on to the
// runtime's own, with its own reference count; CreateDevice hands out a
// faulting device around the real one, or fails as the fault plan says.
#pragma once

#include <atomic>

#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include "tests/e2e/fault_d3d9/fault_session.h"
#include "tests/e2e/fault_d3d9/forward_call.h"

// COM interfaces declare no destructor: the object deletes itself in Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

class TFaultingDirect3D final : public IDirect3D9 {
 public:
  // Takes over the caller's reference to Real.
  TFaultingDirect3D(TFaultSession& Session, IDirect3D9* Real);
  // Two copies would keep separate counts for what callers take to be one object.
  TFaultingDirect3D(const TFaultingDirect3D&) = delete;
  TFaultingDirect3D& operator=(const TFaultingDirect3D&) = delete;

  // Answers for IUnknown and IDirect3D9 only; a query for IDirect3D9Ex, say, gets E_NOINTERFACE
  // and a null pointer.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  // Takes the new count into a local before deleting the object, since FRefs is gone by the time
  // the count is returned.
  ULONG STDMETHODCALLTYPE Release() override;

  // Not forwarded, because the device has to be wrapped on its way out. On success the caller owns
  // one reference to the wrapper, and the wrapper owns the real device.
  HRESULT STDMETHODCALLTYPE CreateDevice(UINT Adapter, D3DDEVTYPE Type, HWND Focus, DWORD Flags,
                                         D3DPRESENT_PARAMETERS* Parameters,
                                         IDirect3DDevice9** Device) override;

  // These answers are the real runtime's, untouched by the plan: CheckDeviceType may accept a
  // full-screen mode that CreateDevice then refuses with D3DERR_NOTAVAILABLE.
  FORWARD_CALL(HRESULT, RegisterSoftwareDevice, (void* Initialize), (Initialize))
  FORWARD_CALL(UINT, GetAdapterCount, (), ())
  FORWARD_CALL(HRESULT, GetAdapterIdentifier,
               (UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* Identifier),
               (Adapter, Flags, Identifier))
  FORWARD_CALL(UINT, GetAdapterModeCount, (UINT Adapter, D3DFORMAT Format), (Adapter, Format))
  FORWARD_CALL(HRESULT, EnumAdapterModes,
               (UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* Found),
               (Adapter, Format, Mode, Found))
  FORWARD_CALL(HRESULT, GetAdapterDisplayMode, (UINT Adapter, D3DDISPLAYMODE* Mode),
               (Adapter, Mode))
  FORWARD_CALL(HRESULT, CheckDeviceType,
               (UINT Adapter, D3DDEVTYPE Type, D3DFORMAT Display, D3DFORMAT BackBuffer,
                WINBOOL Windowed),
               (Adapter, Type, Display, BackBuffer, Windowed))
  FORWARD_CALL(HRESULT, CheckDeviceFormat,
               (UINT Adapter, D3DDEVTYPE Type, D3DFORMAT AdapterFormat, DWORD Usage,
                D3DRESOURCETYPE Resource, D3DFORMAT Format),
               (Adapter, Type, AdapterFormat, Usage, Resource, Format))
  FORWARD_CALL(HRESULT, CheckDeviceMultiSampleType,
               (UINT Adapter, D3DDEVTYPE Type, D3DFORMAT Format, WINBOOL Windowed,
                D3DMULTISAMPLE_TYPE Samples, DWORD* Qualities),
               (Adapter, Type, Format, Windowed, Samples, Qualities))
  FORWARD_CALL(HRESULT, CheckDepthStencilMatch,
               (UINT Adapter, D3DDEVTYPE Type, D3DFORMAT AdapterFormat, D3DFORMAT RenderTarget,
                D3DFORMAT DepthStencil),
               (Adapter, Type, AdapterFormat, RenderTarget, DepthStencil))
  FORWARD_CALL(HRESULT, CheckDeviceFormatConversion,
               (UINT Adapter, D3DDEVTYPE Type, D3DFORMAT Source, D3DFORMAT Target),
               (Adapter, Type, Source, Target))
  FORWARD_CALL(HRESULT, GetDeviceCaps, (UINT Adapter, D3DDEVTYPE Type, D3DCAPS9* Caps),
               (Adapter, Type, Caps))
  FORWARD_CALL(HMONITOR, GetAdapterMonitor, (UINT Adapter), (Adapter))

 private:
  // Keeps outside code from deleting an object that devices may still refer to.
  ~TFaultingDirect3D() = default;  // through Release only

  // Not owned; it must outlive this object and the devices made here, which are given the same
  // reference.
  TFaultSession& FSession;
  // Must not be null, as the forwarded calls use it unchecked.
  Microsoft::WRL::ComPtr<IDirect3D9> FReal;
  // The first reference is the creator's, and each wrapped device adds one. With the caller's
  // pointer and one live device the count is 2, so dropping the pointer leaves the object alive
  // until the device goes too.
  std::atomic<ULONG> FRefs{1};
};

#pragma GCC diagnostic pop
