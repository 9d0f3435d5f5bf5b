/*
 * Wraps the runtime's Direct3D object so that CreateDevice can be refused by plan, and so that
 * each device it does make comes back inside a TFaultingDevice. Refused and real calls are logged
 * in the same form.
 */
#include "tests/e2e/fault_d3d9/faulting_direct3d.h"

#include "platform/com/com_adopt.h"
#include "tests/e2e/fault_d3d9/faulting_device.h"

TFaultingDirect3D::TFaultingDirect3D(TFaultSession& Session, IDirect3D9* Real)
    : FSession(Session), FReal(Adopt(Real)) {}

// Only the interfaces this object is: anything else would hand out the
// runtime's own object, past the faults.
HRESULT STDMETHODCALLTYPE TFaultingDirect3D::QueryInterface(REFIID Id, void** Object) {
  if (!Object) return E_POINTER;
  if (Id != __uuidof(IUnknown) && Id != __uuidof(IDirect3D9)) {
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  *Object = static_cast<IDirect3D9*>(this);
  return S_OK;
}

ULONG STDMETHODCALLTYPE TFaultingDirect3D::AddRef() { return ++FRefs; }

ULONG STDMETHODCALLTYPE TFaultingDirect3D::Release() {
  const ULONG Left = --FRefs;
  if (Left == 0) delete this;
  return Left;
}

HRESULT STDMETHODCALLTYPE TFaultingDirect3D::CreateDevice(UINT Adapter, D3DDEVTYPE Type, HWND Focus,
                                                          DWORD Flags,
                                                          D3DPRESENT_PARAMETERS* Parameters,
                                                          IDirect3DDevice9** Device) {
  const bool Windowed = Parameters && Parameters->Windowed;
  HRESULT Result = D3DERR_NOTAVAILABLE;
  // Asked exactly once a call, because the question itself advances the process's count. With
  // "refuse-create-device=2" the first call goes through and the second is refused here, without
  // reaching the runtime.
  if (FSession.Faults().RefusesNextCreateDevice(Windowed, Adapter)) {
    if (Device) *Device = nullptr;
  } else {
    Result = FReal->CreateDevice(Adapter, Type, Focus, Flags, Parameters, Device);
    // The wrapper takes over the reference the runtime returned and replaces it in the caller's
    // pointer. A failed call leaves nothing to wrap.
    if (SUCCEEDED(Result) && Device && *Device)
      *Device = new TFaultingDevice(FSession, this, *Device);
  }
  FSession.Log().Call("CreateDevice", Windowed, Result);
  return Result;
}
