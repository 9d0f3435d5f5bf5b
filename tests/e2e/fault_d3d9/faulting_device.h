// The IDirect3DDevice9 that CreateDevice hands out: every call passed on to
// the runtime's own device, with its own reference count, except where the
// device's faults answer Present, TestCooperativeLevel or Reset themselves.
// GetDirect3D gives the faulting IDirect3D9 that made it. What the device
// makes (textures, surfaces, swap chains, ...) is the runtime's own.
#pragma once

#include <atomic>

#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include "tests/e2e/fault_d3d9/device_faults.h"
#include "tests/e2e/fault_d3d9/fault_session.h"
#include "tests/e2e/fault_d3d9/forward_call.h"

// COM interfaces declare no destructor: the object deletes itself in Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

class TFaultingDevice final : public IDirect3DDevice9 {
 public:
  // Takes over the caller's reference to Real; holds one to Direct3D.
  TFaultingDevice(TFaultSession& Session, IDirect3D9* Direct3D, IDirect3DDevice9* Real);
  // A COM object is shared by pointer and count, not by value: a copy would be a second object
  // around the same real device, with a count that no AddRef or Release on the first would reach.
  // FRefs, a std::atomic, already rules out a generated copy; deleting it says so outright.
  TFaultingDevice(const TFaultingDevice&) = delete;
  // Assignment would change the real device beneath callers that already hold a pointer to this
  // object. It could not be generated in any case, since FSession is a reference and stays bound
  // to the session it was constructed with.
  TFaultingDevice& operator=(const TFaultingDevice&) = delete;

  // Declared here rather than forwarded, like the other two IUnknown methods. Passed on to FReal,
  // a query for IDirect3DDevice9 would come back with the real device's pointer, and later
  // Presents through it would miss the faults. It would also break COM's identity rule, by which
  // asking one object for IUnknown yields the same pointer whichever interface is asked. By COM's
  // rules a successful query adds a reference, which the caller gives back with Release.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override;
  // Callers are counted in FRefs, apart from the reference this object holds to the real device.
  // Forwarding AddRef would mix the two: FRefs would stay at 1 while callers held two pointers,
  // and the first Release would end the object under the other. Kept apart, CreateDevice hands out
  // a count of 1, copying the caller's ComPtr makes it 2, and either pointer may go first.
  ULONG STDMETHODCALLTYPE AddRef() override;
  // The last reference to go ends the object and, through its members, its holds on the real
  // device and the IDirect3D9. No member may be used after that, so the count to return has to be
  // in a local by then, as in TFaultingDirect3D::Release. The log test expects "Release device" at
  // that moment and not earlier: with two ComPtrs on one device, clearing the first adds no line
  // and clearing the second does.
  ULONG STDMETHODCALLTYPE Release() override;

  // Where the faults come in.
  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;
  // The way out of a loss. With lose-at-present=2,refuse-fullscreen-reset the log test sees
  // Present fail with 0x88760868, TestCooperativeLevel give 0x88760868 and then 0x88760869, a
  // full-screen Reset fail with 0x8876086C and a windowed one succeed, after which Present works
  // again. A refused Reset must therefore not stand in the way of a later windowed one. In
  // Direct3D 9 Parameters is written as well as read: the runtime fills in values such as a
  // back-buffer size left at zero.
  HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* Parameters) override;
  // TProcessFaults numbers Presents over the whole process, not per device: with a loss planned at
  // 3 and two devices presenting in turn, the first device's second Present is the one hit. A
  // frame shown through IDirect3DSwapChain9::Present does not come this way, since GetSwapChain
  // and CreateAdditionalSwapChain hand out the runtime's own objects.
  HRESULT STDMETHODCALLTYPE Present(const RECT* Source, const RECT* Dest, HWND Window,
                                    const RGNDATA* Dirty) override;
  // Forwarded, this would return the real IDirect3D9, and a device created from that would be the
  // runtime's own, unwrapped. FDirect3D is the object whose CreateDevice made this device, so
  // answering with it keeps later devices under the same plan and log. By COM's rules the pointer
  // comes with a reference that the caller must release; without one, that Release would take away
  // the hold FDirect3D has.
  HRESULT STDMETHODCALLTYPE GetDirect3D(IDirect3D9** Direct3D) override;

  // The parameter lists as the interface declares them; left as written, as
  // clang-format takes some of them for multiplications.
  // clang-format off

  // The device and its swap chains.
  FORWARD_CALL(UINT, GetAvailableTextureMem, (), ())
  FORWARD_CALL(HRESULT, EvictManagedResources, (), ())
  FORWARD_CALL(HRESULT, GetDeviceCaps, (D3DCAPS9* Caps), (Caps))
  FORWARD_CALL(HRESULT, GetDisplayMode, (UINT Chain, D3DDISPLAYMODE* Mode), (Chain, Mode))
  FORWARD_CALL(HRESULT, GetCreationParameters, (D3DDEVICE_CREATION_PARAMETERS* Parameters),
               (Parameters))
  FORWARD_CALL(HRESULT, SetCursorProperties, (UINT X, UINT Y, IDirect3DSurface9* Bitmap),
               (X, Y, Bitmap))
  FORWARD_CALL(void, SetCursorPosition, (int X, int Y, DWORD Flags), (X, Y, Flags))
  FORWARD_CALL(WINBOOL, ShowCursor, (WINBOOL Show), (Show))
  FORWARD_CALL(HRESULT, CreateAdditionalSwapChain,
               (D3DPRESENT_PARAMETERS* Parameters, IDirect3DSwapChain9** Chain),
               (Parameters, Chain))
  FORWARD_CALL(HRESULT, GetSwapChain, (UINT Index, IDirect3DSwapChain9** Chain), (Index, Chain))
  FORWARD_CALL(UINT, GetNumberOfSwapChains, (), ())
  FORWARD_CALL(HRESULT, GetBackBuffer,
               (UINT Chain, UINT Index, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** Surface),
               (Chain, Index, Type, Surface))
  FORWARD_CALL(HRESULT, GetRasterStatus, (UINT Chain, D3DRASTER_STATUS* Status), (Chain, Status))
  FORWARD_CALL(HRESULT, SetDialogBoxMode, (WINBOOL Enable), (Enable))
  FORWARD_CALL(void, SetGammaRamp, (UINT Chain, DWORD Flags, const D3DGAMMARAMP* Ramp),
               (Chain, Flags, Ramp))
  FORWARD_CALL(void, GetGammaRamp, (UINT Chain, D3DGAMMARAMP* Ramp), (Chain, Ramp))

  // Resources.
  FORWARD_CALL(HRESULT, CreateTexture,
               (UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                IDirect3DTexture9** Texture, HANDLE* Shared),
               (Width, Height, Levels, Usage, Format, Pool, Texture, Shared))
  FORWARD_CALL(HRESULT, CreateVolumeTexture,
               (UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                D3DPOOL Pool, IDirect3DVolumeTexture9** Texture, HANDLE* Shared),
               (Width, Height, Depth, Levels, Usage, Format, Pool, Texture, Shared))
  FORWARD_CALL(HRESULT, CreateCubeTexture,
               (UINT Edge, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                IDirect3DCubeTexture9** Texture, HANDLE* Shared),
               (Edge, Levels, Usage, Format, Pool, Texture, Shared))
  FORWARD_CALL(HRESULT, CreateVertexBuffer,
               (UINT Length, DWORD Usage, DWORD Fvf, D3DPOOL Pool, IDirect3DVertexBuffer9** Buffer,
                HANDLE* Shared),
               (Length, Usage, Fvf, Pool, Buffer, Shared))
  FORWARD_CALL(HRESULT, CreateIndexBuffer,
               (UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                IDirect3DIndexBuffer9** Buffer, HANDLE* Shared),
               (Length, Usage, Format, Pool, Buffer, Shared))
  FORWARD_CALL(HRESULT, CreateRenderTarget,
               (UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE Samples,
                DWORD Quality, WINBOOL Lockable, IDirect3DSurface9** Surface, HANDLE* Shared),
               (Width, Height, Format, Samples, Quality, Lockable, Surface, Shared))
  FORWARD_CALL(HRESULT, CreateDepthStencilSurface,
               (UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE Samples,
                DWORD Quality, WINBOOL Discard, IDirect3DSurface9** Surface, HANDLE* Shared),
               (Width, Height, Format, Samples, Quality, Discard, Surface, Shared))
  FORWARD_CALL(HRESULT, UpdateSurface,
               (IDirect3DSurface9* Source, const RECT* SourceRect, IDirect3DSurface9* Dest,
                const POINT* DestPoint),
               (Source, SourceRect, Dest, DestPoint))
  FORWARD_CALL(HRESULT, UpdateTexture,
               (IDirect3DBaseTexture9* Source, IDirect3DBaseTexture9* Dest), (Source, Dest))
  FORWARD_CALL(HRESULT, GetRenderTargetData, (IDirect3DSurface9* Target, IDirect3DSurface9* Dest),
               (Target, Dest))
  FORWARD_CALL(HRESULT, GetFrontBufferData, (UINT Chain, IDirect3DSurface9* Dest), (Chain, Dest))
  FORWARD_CALL(HRESULT, StretchRect,
               (IDirect3DSurface9* Source, const RECT* SourceRect, IDirect3DSurface9* Dest,
                const RECT* DestRect, D3DTEXTUREFILTERTYPE Filter),
               (Source, SourceRect, Dest, DestRect, Filter))
  FORWARD_CALL(HRESULT, ColorFill, (IDirect3DSurface9* Surface, const RECT* Rect, D3DCOLOR Colour),
               (Surface, Rect, Colour))
  FORWARD_CALL(HRESULT, CreateOffscreenPlainSurface,
               (UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                IDirect3DSurface9** Surface, HANDLE* Shared),
               (Width, Height, Format, Pool, Surface, Shared))
  FORWARD_CALL(HRESULT, SetRenderTarget, (DWORD Index, IDirect3DSurface9* Target), (Index, Target))
  FORWARD_CALL(HRESULT, GetRenderTarget, (DWORD Index, IDirect3DSurface9** Target), (Index, Target))
  FORWARD_CALL(HRESULT, SetDepthStencilSurface, (IDirect3DSurface9* Surface), (Surface))
  FORWARD_CALL(HRESULT, GetDepthStencilSurface, (IDirect3DSurface9** Surface), (Surface))

  // The scene and the fixed-function state.
  FORWARD_CALL(HRESULT, BeginScene, (), ())
  FORWARD_CALL(HRESULT, EndScene, (), ())
  FORWARD_CALL(HRESULT, Clear,
               (DWORD Count, const D3DRECT* Rects, DWORD Flags, D3DCOLOR Colour, float Z,
                DWORD Stencil),
               (Count, Rects, Flags, Colour, Z, Stencil))
  FORWARD_CALL(HRESULT, SetTransform, (D3DTRANSFORMSTATETYPE State, const D3DMATRIX* Matrix),
               (State, Matrix))
  FORWARD_CALL(HRESULT, GetTransform, (D3DTRANSFORMSTATETYPE State, D3DMATRIX* Matrix),
               (State, Matrix))
  FORWARD_CALL(HRESULT, MultiplyTransform, (D3DTRANSFORMSTATETYPE State, const D3DMATRIX* Matrix),
               (State, Matrix))
  FORWARD_CALL(HRESULT, SetViewport, (const D3DVIEWPORT9* Viewport), (Viewport))
  FORWARD_CALL(HRESULT, GetViewport, (D3DVIEWPORT9* Viewport), (Viewport))
  FORWARD_CALL(HRESULT, SetMaterial, (const D3DMATERIAL9* Material), (Material))
  FORWARD_CALL(HRESULT, GetMaterial, (D3DMATERIAL9* Material), (Material))
  FORWARD_CALL(HRESULT, SetLight, (DWORD Index, const D3DLIGHT9* Light), (Index, Light))
  FORWARD_CALL(HRESULT, GetLight, (DWORD Index, D3DLIGHT9* Light), (Index, Light))
  FORWARD_CALL(HRESULT, LightEnable, (DWORD Index, WINBOOL Enable), (Index, Enable))
  FORWARD_CALL(HRESULT, GetLightEnable, (DWORD Index, WINBOOL* Enable), (Index, Enable))
  FORWARD_CALL(HRESULT, SetClipPlane, (DWORD Index, const float* Plane), (Index, Plane))
  FORWARD_CALL(HRESULT, GetClipPlane, (DWORD Index, float* Plane), (Index, Plane))
  FORWARD_CALL(HRESULT, SetRenderState, (D3DRENDERSTATETYPE State, DWORD Value), (State, Value))
  FORWARD_CALL(HRESULT, GetRenderState, (D3DRENDERSTATETYPE State, DWORD* Value), (State, Value))
  FORWARD_CALL(HRESULT, CreateStateBlock, (D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** Block),
               (Type, Block))
  FORWARD_CALL(HRESULT, BeginStateBlock, (), ())
  FORWARD_CALL(HRESULT, EndStateBlock, (IDirect3DStateBlock9** Block), (Block))
  FORWARD_CALL(HRESULT, SetClipStatus, (const D3DCLIPSTATUS9* Status), (Status))
  FORWARD_CALL(HRESULT, GetClipStatus, (D3DCLIPSTATUS9* Status), (Status))
  FORWARD_CALL(HRESULT, GetTexture, (DWORD Stage, IDirect3DBaseTexture9** Texture),
               (Stage, Texture))
  FORWARD_CALL(HRESULT, SetTexture, (DWORD Stage, IDirect3DBaseTexture9* Texture), (Stage, Texture))
  FORWARD_CALL(HRESULT, GetTextureStageState,
               (DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* Value), (Stage, Type, Value))
  FORWARD_CALL(HRESULT, SetTextureStageState,
               (DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value), (Stage, Type, Value))
  FORWARD_CALL(HRESULT, GetSamplerState, (DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* Value),
               (Sampler, Type, Value))
  FORWARD_CALL(HRESULT, SetSamplerState, (DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value),
               (Sampler, Type, Value))
  FORWARD_CALL(HRESULT, ValidateDevice, (DWORD* Passes), (Passes))
  FORWARD_CALL(HRESULT, SetPaletteEntries, (UINT Palette, const PALETTEENTRY* Entries),
               (Palette, Entries))
  FORWARD_CALL(HRESULT, GetPaletteEntries, (UINT Palette, PALETTEENTRY* Entries),
               (Palette, Entries))
  FORWARD_CALL(HRESULT, SetCurrentTexturePalette, (UINT Palette), (Palette))
  FORWARD_CALL(HRESULT, GetCurrentTexturePalette, (UINT* Palette), (Palette))
  FORWARD_CALL(HRESULT, SetScissorRect, (const RECT* Rect), (Rect))
  FORWARD_CALL(HRESULT, GetScissorRect, (RECT* Rect), (Rect))
  FORWARD_CALL(HRESULT, SetSoftwareVertexProcessing, (WINBOOL Software), (Software))
  FORWARD_CALL(WINBOOL, GetSoftwareVertexProcessing, (), ())
  FORWARD_CALL(HRESULT, SetNPatchMode, (float Segments), (Segments))
  FORWARD_CALL(float, GetNPatchMode, (), ())

  // Drawing.
  FORWARD_CALL(HRESULT, DrawPrimitive, (D3DPRIMITIVETYPE Type, UINT Start, UINT Count),
               (Type, Start, Count))
  FORWARD_CALL(HRESULT, DrawIndexedPrimitive,
               (D3DPRIMITIVETYPE Type, INT BaseVertex, UINT MinIndex, UINT Vertices,
                UINT StartIndex, UINT Count),
               (Type, BaseVertex, MinIndex, Vertices, StartIndex, Count))
  FORWARD_CALL(HRESULT, DrawPrimitiveUP,
               (D3DPRIMITIVETYPE Type, UINT Count, const void* Data, UINT Stride),
               (Type, Count, Data, Stride))
  FORWARD_CALL(HRESULT, DrawIndexedPrimitiveUP,
               (D3DPRIMITIVETYPE Type, UINT MinIndex, UINT Vertices, UINT Count,
                const void* Indices, D3DFORMAT IndexFormat, const void* Data, UINT Stride),
               (Type, MinIndex, Vertices, Count, Indices, IndexFormat, Data, Stride))
  FORWARD_CALL(HRESULT, ProcessVertices,
               (UINT SourceStart, UINT DestIndex, UINT Count, IDirect3DVertexBuffer9* Dest,
                IDirect3DVertexDeclaration9* Declaration, DWORD Flags),
               (SourceStart, DestIndex, Count, Dest, Declaration, Flags))
  FORWARD_CALL(HRESULT, CreateVertexDeclaration,
               (const D3DVERTEXELEMENT9* Elements, IDirect3DVertexDeclaration9** Declaration),
               (Elements, Declaration))
  FORWARD_CALL(HRESULT, SetVertexDeclaration, (IDirect3DVertexDeclaration9* Declaration),
               (Declaration))
  FORWARD_CALL(HRESULT, GetVertexDeclaration, (IDirect3DVertexDeclaration9** Declaration),
               (Declaration))
  FORWARD_CALL(HRESULT, SetFVF, (DWORD Fvf), (Fvf))
  FORWARD_CALL(HRESULT, GetFVF, (DWORD* Fvf), (Fvf))

  // Shaders and their constants.
  FORWARD_CALL(HRESULT, CreateVertexShader, (const DWORD* Code, IDirect3DVertexShader9** Shader),
               (Code, Shader))
  FORWARD_CALL(HRESULT, SetVertexShader, (IDirect3DVertexShader9* Shader), (Shader))
  FORWARD_CALL(HRESULT, GetVertexShader, (IDirect3DVertexShader9** Shader), (Shader))
  FORWARD_CALL(HRESULT, SetVertexShaderConstantF, (UINT Start, const float* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, GetVertexShaderConstantF, (UINT Start, float* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, SetVertexShaderConstantI, (UINT Start, const int* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, GetVertexShaderConstantI, (UINT Start, int* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, SetVertexShaderConstantB, (UINT Start, const WINBOOL* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, GetVertexShaderConstantB, (UINT Start, WINBOOL* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, SetStreamSource,
               (UINT Stream, IDirect3DVertexBuffer9* Buffer, UINT Offset, UINT Stride),
               (Stream, Buffer, Offset, Stride))
  FORWARD_CALL(HRESULT, GetStreamSource,
               (UINT Stream, IDirect3DVertexBuffer9** Buffer, UINT* Offset, UINT* Stride),
               (Stream, Buffer, Offset, Stride))
  FORWARD_CALL(HRESULT, SetStreamSourceFreq, (UINT Stream, UINT Divider), (Stream, Divider))
  FORWARD_CALL(HRESULT, GetStreamSourceFreq, (UINT Stream, UINT* Divider), (Stream, Divider))
  FORWARD_CALL(HRESULT, SetIndices, (IDirect3DIndexBuffer9* Buffer), (Buffer))
  FORWARD_CALL(HRESULT, GetIndices, (IDirect3DIndexBuffer9** Buffer), (Buffer))
  FORWARD_CALL(HRESULT, CreatePixelShader, (const DWORD* Code, IDirect3DPixelShader9** Shader),
               (Code, Shader))
  FORWARD_CALL(HRESULT, SetPixelShader, (IDirect3DPixelShader9* Shader), (Shader))
  FORWARD_CALL(HRESULT, GetPixelShader, (IDirect3DPixelShader9** Shader), (Shader))
  FORWARD_CALL(HRESULT, SetPixelShaderConstantF, (UINT Start, const float* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, GetPixelShaderConstantF, (UINT Start, float* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, SetPixelShaderConstantI, (UINT Start, const int* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, GetPixelShaderConstantI, (UINT Start, int* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, SetPixelShaderConstantB, (UINT Start, const WINBOOL* Data, UINT Count),
               (Start, Data, Count))
  FORWARD_CALL(HRESULT, GetPixelShaderConstantB, (UINT Start, WINBOOL* Data, UINT Count),
               (Start, Data, Count))

  // Patches and queries.
  FORWARD_CALL(HRESULT, DrawRectPatch,
               (UINT Handle, const float* Segments, const D3DRECTPATCH_INFO* Info),
               (Handle, Segments, Info))
  FORWARD_CALL(HRESULT, DrawTriPatch,
               (UINT Handle, const float* Segments, const D3DTRIPATCH_INFO* Info),
               (Handle, Segments, Info))
  FORWARD_CALL(HRESULT, DeletePatch, (UINT Handle), (Handle))
  FORWARD_CALL(HRESULT, CreateQuery, (D3DQUERYTYPE Type, IDirect3DQuery9** Query), (Type, Query))
  // clang-format on

 private:
  // Private, so that a device on the stack or a delete from outside does not compile. It need not
  // be virtual, as the class is final and a delete through its own type finds this destructor.
  // Defaulted is enough because the ComPtr members release what they hold by themselves.
  ~TFaultingDevice() = default;  // through Release only

  // Not owned, and the same session as that of the IDirect3D9 that made the device, since
  // CreateDevice passes its own on. Devices from one IDirect3D9 therefore share one plan, one set
  // of counts and one log. The session must outlive them, down to the last Release, which still
  // has its line to log.
  TFaultSession& FSession;
  // The real device goes first, then the IDirect3D9 it came from.
  Microsoft::WRL::ComPtr<IDirect3D9> FDirect3D;
  // Every FORWARD_CALL above names this member and calls through it without a check, so it must
  // keep its name and must not be null; CreateDevice sees to that by wrapping only a device it
  // really got. Members are destroyed in the reverse of their declared order, so moving this one
  // above FDirect3D would release the IDirect3D9 first.
  Microsoft::WRL::ComPtr<IDirect3DDevice9> FReal;
  // Held by value and so separate for each device, unlike the counts in TProcessFaults, which are
  // shared. A loss has to be remembered between calls: in the log test the second
  // TestCooperativeLevel after it answers differently from the first.
  TDeviceFaults FFaults;
  // Starts at 1 for the pointer CreateDevice hands to its caller, which is why no AddRef follows
  // the new there. From 0, the caller's only Release would wrap the unsigned count round to
  // 4294967295 and the object would never go. Atomic, because references may be added and dropped
  // on several threads at once: with a plain count, two Releases could both read 2 and both store
  // 1.
  std::atomic<ULONG> FRefs{1};
};

#pragma GCC diagnostic pop
