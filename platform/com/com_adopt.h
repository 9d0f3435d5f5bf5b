// Counted COM references held in Microsoft::WRL::ComPtr.
#pragma once

#include <wrl/client.h>

// A holder of the one reference a function handed out (Direct3DCreate9, a
// creation call, a real interface given to a forwarding one), adding none.
// mingw-w64's ComPtr::Attach adds a reference of its own, so the pointer is
// written through the holder's slot, as an out-parameter would be.
template <class TInterface>
Microsoft::WRL::ComPtr<TInterface> Adopt(TInterface* Reference) {
  Microsoft::WRL::ComPtr<TInterface> Held;
  *Held.GetAddressOf() = Reference;
  return Held;
}
