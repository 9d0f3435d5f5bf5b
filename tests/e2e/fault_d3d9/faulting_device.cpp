/*
 * Stands between the program and a real device, with a reference count of its own.
 * TestCooperativeLevel, Reset and Present each ask FFaults for a result first and go to the real
 * device only when there is none. Either way the log gets the result the caller gets, so simulated
 * and real answers look alike in it.
 */
#include "tests/e2e/fault_d3d9/faulting_device.h"

#include "platform/com/com_adopt.h"

TFaultingDevice::TFaultingDevice(TFaultSession& Session, IDirect3D9* Direct3D,
                                 IDirect3DDevice9* Real)
    : FSession(Session), FDirect3D(Direct3D), FReal(Adopt(Real)), FFaults(Session.Faults()) {}

// Only the interfaces this object is: anything else would hand out the
// runtime's own device, past the faults.
HRESULT STDMETHODCALLTYPE TFaultingDevice::QueryInterface(REFIID Id, void** Object) {
  if (!Object) return E_POINTER;
  if (Id != __uuidof(IUnknown) && Id != __uuidof(IDirect3DDevice9)) {
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  *Object = static_cast<IDirect3DDevice9*>(this);
  return S_OK;
}

ULONG STDMETHODCALLTYPE TFaultingDevice::AddRef() { return ++FRefs; }

ULONG STDMETHODCALLTYPE TFaultingDevice::Release() {
  // Left is kept apart because no member may be read after the delete; for the same reason the log
  // line comes before it.
  const ULONG Left = --FRefs;
  if (Left == 0) {
    FSession.Log().Call("Release device");
    delete this;
  }
  return Left;
}

HRESULT STDMETHODCALLTYPE TFaultingDevice::TestCooperativeLevel() {
  const std::optional<HRESULT> Fault = FFaults.OnTestCooperativeLevel();
  const HRESULT Result = Fault ? *Fault : FReal->TestCooperativeLevel();
  FSession.Log().Call("TestCooperativeLevel", Result);
  return Result;
}

HRESULT STDMETHODCALLTYPE TFaultingDevice::Reset(D3DPRESENT_PARAMETERS* Parameters) {
  // Null Parameters count as full screen for the faults and the log.
  const bool Windowed = Parameters && Parameters->Windowed;
  HRESULT Result = D3D_OK;
  if (const std::optional<HRESULT> Fault = FFaults.OnReset(Windowed)) {
    Result = *Fault;
  } else {
    Result = FReal->Reset(Parameters);
    // Only the runtime's own answer is reported back, since a simulated loss lasts until a Reset
    // really succeeds.
    FFaults.Reset(Result);
  }
  FSession.Log().Call("Reset", Windowed, Result);
  return Result;
}

HRESULT STDMETHODCALLTYPE TFaultingDevice::Present(const RECT* Source, const RECT* Dest,
                                                   HWND Window, const RGNDATA* Dirty) {
  const std::optional<HRESULT> Fault = FFaults.OnPresent();
  const HRESULT Result = Fault ? *Fault : FReal->Present(Source, Dest, Window, Dirty);
  FSession.Log().Call("Present", Result);
  return Result;
}

HRESULT STDMETHODCALLTYPE TFaultingDevice::GetDirect3D(IDirect3D9** Direct3D) {
  if (!Direct3D) return D3DERR_INVALIDCALL;
  // Hands out the object given at construction, with a reference for the caller, so that devices
  // made through it meet the faults too.
  FDirect3D.CopyTo(Direct3D);
  return D3D_OK;
}
