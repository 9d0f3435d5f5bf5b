// A method of a forwarding object that passes its call on to FReal, the
// runtime's own object, unchanged: FORWARD_CALL(Ret, Name, (Params), (Args)).
#pragma once

#define FORWARD_CALL(Ret, Name, Params, Args) \
  Ret STDMETHODCALLTYPE Name Params override { return FReal->Name Args; }
