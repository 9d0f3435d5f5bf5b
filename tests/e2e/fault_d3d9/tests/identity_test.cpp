// Which object a caller holds: the forwarding objects answer for their own
// interfaces and count their own references, and each holds one reference
// to the runtime's object behind it.
#include <string>

#include "tests/e2e/fault_d3d9/tests/forwarding_fixture.h"

namespace {

class ObjectIdentityTest : public ForwardingTest {};

struct TInterfaceCase {
  const char* Name;
  bool OfTheDevice;  // else of the IDirect3D9
  IID Id;
  bool Given;  // the object itself; else E_NOINTERFACE and null
};

// clang-format off
const TInterfaceCase kInterfaces[] = {
  {"DeviceAsIUnknown",           true,  __uuidof(IUnknown),           true},
  {"DeviceAsIDirect3DDevice9",   true,  __uuidof(IDirect3DDevice9),   true},
  {"DeviceAsIDirect3DDevice9Ex", true,  __uuidof(IDirect3DDevice9Ex), false},
  {"DeviceAsIDirect3D9",         true,  __uuidof(IDirect3D9),         false},
  {"Direct3DAsIUnknown",         false, __uuidof(IUnknown),           true},
  {"Direct3DAsIDirect3D9",       false, __uuidof(IDirect3D9),         true},
  {"Direct3DAsIDirect3D9Ex",     false, __uuidof(IDirect3D9Ex),       false},
};
// clang-format on

TEST_P(ObjectIdentityTest, QueryInterfaceGivesTheObjectForItsOwnInterfacesOnly) {
  for (const TInterfaceCase& Case : kInterfaces) {
    SCOPED_TRACE(Case.Name);
    IUnknown* Object = Case.OfTheDevice ? static_cast<IUnknown*>(Device.Get())
                                        : static_cast<IUnknown*>(Direct3D.Get());
    void* Given = reinterpret_cast<void*>(1);
    const HRESULT Result = Object->QueryInterface(Case.Id, &Given);
    if (Case.Given) {
      EXPECT_EQ(Result, S_OK);
      EXPECT_EQ(Given, static_cast<void*>(Object));
      if (SUCCEEDED(Result)) static_cast<IUnknown*>(Given)->Release();
    } else {
      EXPECT_EQ(Result, E_NOINTERFACE);
      EXPECT_EQ(Given, nullptr);
    }
  }
}

TEST_P(ObjectIdentityTest, GetDirect3DGivesTheForwardingDirect3D) {
  ComPtr<IDirect3D9> Given;
  ASSERT_EQ(Device->GetDirect3D(Given.GetAddressOf()), D3D_OK);
  EXPECT_EQ(Given.Get(), Direct3D.Get());
}

// What the device makes is the runtime's own, and knows the runtime's device.
TEST_P(ObjectIdentityTest, TexturesAreTheRuntimesOwn) {
  const ComPtr<IDirect3DDevice9> Real = RealDevice();
  ASSERT_NE(Real, nullptr);
  EXPECT_NE(Real.Get(), Device.Get());
  ComPtr<IDirect3D9> RealDirect3D;
  ASSERT_EQ(Real->GetDirect3D(RealDirect3D.GetAddressOf()), D3D_OK);
  EXPECT_NE(RealDirect3D.Get(), Direct3D.Get());
}

// The reference count a caller of the runtime's device would see.
ULONG References(IUnknown& Object) {
  Object.AddRef();
  return Object.Release();
}

TEST_P(ObjectIdentityTest, ReferencesAreCountedByTheForwardingObjects) {
  const ComPtr<IDirect3DDevice9> Real = RealDevice();
  ASSERT_NE(Real, nullptr);
  const ULONG RealBefore = References(*Real.Get());
  EXPECT_EQ(Device->AddRef(), 2u);
  EXPECT_EQ(Device->AddRef(), 3u);
  EXPECT_EQ(References(*Real.Get()), RealBefore);
  EXPECT_EQ(Device->Release(), 2u);
  EXPECT_EQ(Device->Release(), 1u);
  // Ours and the device's.
  EXPECT_EQ(References(*Direct3D.Get()), 2u);
}

TEST_P(ObjectIdentityTest, ReleasingTheForwardingObjectsReleasesTheRuntimesOwn) {
  IDirect3DDevice9* Real = RealDevice().Detach();
  ASSERT_NE(Real, nullptr);
  IDirect3D9* RealDirect3D = nullptr;
  ASSERT_EQ(Real->GetDirect3D(&RealDirect3D), D3D_OK);
  Device = nullptr;
  Direct3D = nullptr;
  // What is left is what this test took.
  EXPECT_EQ(Real->Release(), 0u);
  EXPECT_EQ(RealDirect3D->Release(), 0u);
}

INSTANTIATE_OVER_RUNTIMES(ObjectIdentityTest);

}  // namespace
