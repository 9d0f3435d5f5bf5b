// The one entry point the carousel imports from d3d9.dll.
#include <windows.h>
#include <d3d9.h>

#include "tests/e2e/fault_d3d9/fault_session.h"
#include "tests/e2e/fault_d3d9/faulting_direct3d.h"
#include "tests/e2e/fault_d3d9/problem_report.h"

IDirect3D9* WINAPI Direct3DCreate9(UINT SdkVersion) {
  TFaultSession& Session = FaultSession();
  Session.Log().Call("Direct3DCreate9");
  // Checked before Runtime(), so this fault needs no real runtime to load.
  if (Session.Faults().NoDirect3D()) return nullptr;
  const TRealRuntime& Runtime = Session.Runtime();
  // Runtime() keeps the outcome of its one load, so after a failure each further call reports the
  // same problem and returns null.
  if (!Runtime.Create) {
    ReportProblem(Runtime.Problem);
    return nullptr;
  }
  IDirect3D9* Real = Runtime.Create(SdkVersion);
  return Real ? new TFaultingDirect3D(Session, Real) : nullptr;
}
