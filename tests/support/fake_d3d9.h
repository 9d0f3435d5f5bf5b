// A recording fake of Direct3D 9: IDirect3D9, IDirect3DDevice9 and
// IDirect3DTexture9 with real reference counting. Every call the device
// layer makes lands in one shared log with its arguments; results are set
// per method name. Methods the device layer has no business calling are
// logged as "Unexpected:<name>".
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <windows.h>
#include <d3d9.h>

// One entry of the log. It compares by name and arguments together, so a test can hold a logged
// call against one written out by hand.
struct TFakeCall {
  std::string Name;
  std::vector<std::uint64_t> Args;  // integers, enums, handles; floats as bits
  bool operator==(const TFakeCall&) const = default;
};

// Lets a failed comparison print calls readably: SetTexture with the arguments 0 and 2 prints as
// SetTexture(0x0, 0x2).
inline void PrintTo(const TFakeCall& Call, std::ostream* Out) {
  *Out << Call.Name << "(";
  // std::hex stays set on a stream, so std::dec follows each argument to leave the stream as later
  // output expects it.
  for (std::size_t I = 0; I < Call.Args.size(); ++I)
    *Out << (I ? ", " : "") << "0x" << std::hex << Call.Args[I] << std::dec;
  *Out << ")";
}

// The exact bit pattern, so that floats compare without rounding: 1.0f is logged as 0x3F800000. It
// also means that 0.0f and -0.0f count as different.
inline std::uint64_t FloatBits(float Value) { return std::bit_cast<std::uint32_t>(Value); }
inline std::uint64_t HandleBits(const void* Handle) {
  return reinterpret_cast<std::uintptr_t>(Handle);
}
// 1 for a pointer that was passed, 0 for null. Addresses change from run to run, so the log keeps
// only whether there was one.
inline std::uint64_t Given(const void* Pointer) { return Pointer != nullptr; }

// Declared ahead because the world points to the fakes, while their inline bodies need the
// complete world.
class TFakeDirect3D;
class TFakeDevice;
class TFakeTexture;

// What the fake objects share: the log, the results to give, what was made.
struct TFakeD3D9World {
  // One list for all objects, in order of arrival, so the order of calls on different objects can
  // be checked too.
  std::vector<TFakeCall> Calls;
  std::vector<std::string> Destroyed;                 // "Direct3D", "Device", "Texture 1", ...
  // A value of 5 means the object went after the fifth logged call and before the sixth. A name
  // destroyed again, such as a second "Device", overwrites the earlier count.
  std::map<std::string, std::size_t> DestroyedAfter;  // how many calls were logged by then
  std::map<std::string, HRESULT> Results;             // by method name; D3D_OK when absent
  // Results for a method's next calls, one each, before Results holds again.
  std::map<std::string, std::deque<HRESULT>> NextResults;
  // Keyed by the display format alone. The back buffer format and windowed flag are logged but do
  // not affect the answer.
  std::map<D3DFORMAT, HRESULT> CheckDeviceTypeResults;  // D3DERR_NOTAVAILABLE when absent
  bool CreateGivesNull = false;                         // Direct3DCreate9 fails
  DWORD TextureCaps = 0;                                // what GetDeviceCaps reports
  D3DPRESENT_PARAMETERS PresentParameters{};            // as given to the last CreateDevice
  // Includes the requests that were refused, in order, so a series of fallback attempts can be
  // read back.
  std::vector<D3DPRESENT_PARAMETERS> DeviceRequests;    // as given to each CreateDevice
  std::vector<D3DPRESENT_PARAMETERS> ResetParameters;   // as given to each Reset
  // Copies of the raw bytes, since the caller may reuse or free its vertices as soon as the draw
  // returns.
  std::vector<std::vector<std::byte>> DrawnVertices;    // one entry per DrawPrimitiveUP
  // What the runtime does to the device's window as it makes a device in a
  // mode or resets one into it, refused or not: nothing, unless a test plays
  // a runtime that hides, restyles, moves or deactivates it.
  std::function<void(HWND Window, const D3DPRESENT_PARAMETERS& Parameters)> OnModeChange;
  // Kept for Reset, which is given no window of its own but must pass one to OnModeChange. A
  // CreateDevice refused for its adapter number leaves both fields as they were.
  HWND DeviceWindow = nullptr;  // the focus window of the last CreateDevice
  UINT DeviceAdapter = 0;       // and its adapter
  // The monitor each adapter drives, as GetAdapterMonitor reports it: one
  // adapter on the primary monitor unless a test lays out more.
  std::vector<HMONITOR> AdapterMonitors;

  // Set by the fakes' constructors and cleared by their destructors, so null means that none is
  // alive, as long as no more than one of a kind exists at a time.
  TFakeDirect3D* D3D = nullptr;  // the objects while they live (not owned)
  TFakeDevice* Device = nullptr;
  // Living textures by Id; a texture adds and removes itself.
  std::map<int, TFakeTexture*> Textures;
  // Only counts up, so an Id is not given to a second texture after the first is destroyed.
  int TexturesMade = 0;

  void Record(std::string Name, std::vector<std::uint64_t> Args = {}) {
    Calls.push_back({std::move(Name), std::move(Args)});
  }
  // Uses up the method's queue first, then falls back to the lasting result, then to D3D_OK. With
  // one D3DERR_DEVICELOST queued for "Present" and nothing in Results, the first Present fails and
  // the second succeeds.
  HRESULT Result(const std::string& Name) {
    if (auto Next = NextResults.find(Name); Next != NextResults.end() && !Next->second.empty()) {
      // Copied out before pop_front destroys the element.
      const HRESULT Result = Next->second.front();
      Next->second.pop_front();
      return Result;
    }
    const auto It = Results.find(Name);
    return It == Results.end() ? D3D_OK : It->second;
  }
  // Called from the fakes' destructors, which is why a world must outlive the objects made in it.
  void Destroy(const std::string& Name) {
    Destroyed.push_back(Name);
    DestroyedAfter[Name] = Calls.size();
  }
  // Tells only that no object of this name has been destroyed: it is also true for one never made,
  // and stays false for "Device" after a second device is created.
  bool Alive(const std::string& Name) const {
    for (const auto& Gone : Destroyed)
      if (Gone == Name) return false;
    return true;
  }
  template <class R>
  R Unexpected(const char* Name) {
    // The prefix keeps a stray call apart from the expected ones, so it shows up in any comparison
    // of the whole log.
    Record(std::string("Unexpected:") + Name);
    // Chosen at compile time because no single return fits all types: HRESULT methods fail with
    // E_NOTIMPL, void methods return nothing, and the others give a zero value.
    if constexpr (std::is_same_v<R, HRESULT>) return E_NOTIMPL;
    else if constexpr (!std::is_void_v<R>) return R{};
  }
};

// COM interfaces declare no destructor: a fake deletes itself in Release,
// through its own virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The fake's reference count; the object goes when the last one does.
template <class Interface>
class TFakeUnknown : public Interface {
 public:
  // Registers nothing itself: each derived class enters itself in the world, under its own type.
  explicit TFakeUnknown(TFakeD3D9World& Owner) : World(Owner) {}
  virtual ~TFakeUnknown() = default;
  // A copy would carry over the reference count and, on its destruction, report the same object
  // gone twice.
  TFakeUnknown(const TFakeUnknown&) = delete;
  TFakeUnknown& operator=(const TFakeUnknown&) = delete;

  // Written out instead of going through Unexpected, since it must also clear the caller's pointer
  // and answer with E_NOINTERFACE.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** Object) override {
    World.Record("Unexpected:QueryInterface");
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  // Neither AddRef nor Release is logged. Reference handling is checked through RefCount and the
  // world's Destroyed list.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++Refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because Refs no longer exists once the object has deleted itself.
    const ULONG Left = --Refs;
    if (Left == 0) delete this;
    return Left;
  }
  ULONG RefCount() const { return Refs; }

 protected:
  // A reference, not owned; the derived destructors still write to it.
  TFakeD3D9World& World;

 private:
  // The creator's reference: a new object starts at one, so a single Release destroys it.
  ULONG Refs = 1;
};

// Params is passed with its own parentheses, which keep its commas from splitting the macro's
// arguments. FAKE_UNUSED(DWORD, GetLOD, ()) becomes an override that logs "Unexpected:GetLOD" and
// returns 0.
#define FAKE_UNUSED(Ret, Name, Params) \
  Ret STDMETHODCALLTYPE Name Params override { return World.Unexpected<Ret>(#Name); }

// Level 0 is the only storage; rows are padded and followed by spare rows,
// so that a copy that ignores the locked pitch or runs past the texture's
// size shows.
class TFakeTexture final : public TFakeUnknown<IDirect3DTexture9> {
 public:
  // Marks a texel as never written. A stray write of exactly this value goes unnoticed, so test
  // pictures should not contain it.
  static constexpr std::uint32_t kUnwritten = 0xCDCDCDCDu;
  // Makes the pitch differ from the width: a texture 64 pixels wide has rows of 67 pixels, or 268
  // bytes.
  static constexpr UINT kRowPadding = 3;  // pixels
  static constexpr UINT kSpareRows = 2;

  // Ids start at 1, which leaves 0 free to mean "no texture" in the log. A 64 x 32 texture gets 67
  // * 34 = 2278 texels, all marked unwritten.
  TFakeTexture(TFakeD3D9World& Owner, UINT Columns, UINT Rows)
      : TFakeUnknown(Owner),
        Id(++Owner.TexturesMade),
        Width(Columns),
        Height(Rows),
        PitchPixels(Columns + kRowPadding),
        Texels(StorageFor(PitchPixels, Rows), kUnwritten) {
    // Lets a test reach the texels by Id while the texture lives; the destructor takes the entry
    // out again.
    World.Textures[Id] = this;
  }
  ~TFakeTexture() override {
    World.Textures.erase(Id);
    World.Destroy(Name());
  }
  std::string Name() const { return "Texture " + std::to_string(Id); }
  std::uint64_t IdBits() const { return static_cast<std::uint64_t>(Id); }
  // Counts in pitches, so X may reach into the padding and Y into the spare rows. Nothing is
  // checked: the texture must have storage and the position must lie within it.
  std::uint32_t Texel(UINT X, UINT Y) const { return Texels[Y * PitchPixels + X]; }
  // Nothing written to the row padding or the spare rows below.
  bool OutsideUntouched() const {
    // Picture rows are checked from Width on, spare rows from column 0. For a 4 x 2 texture with a
    // pitch of 7, that is columns 4 to 6 of rows 0 and 1, and all of rows 2 and 3. The texture
    // must have storage.
    for (UINT Y = 0; Y < Height + kSpareRows; ++Y)
      for (UINT X = Y < Height ? Width : 0; X < PitchPixels; ++X)
        if (Texel(X, Y) != kUnwritten) return false;
    return true;
  }

  HRESULT STDMETHODCALLTYPE LockRect(UINT Level, D3DLOCKED_RECT* Locked, const RECT* Rect,
                                     DWORD Flags) override {
    World.Record("LockRect", {IdBits(), Level, Given(Rect), Flags});
    // A texture without storage refuses the lock before the world is asked, so a result queued for
    // LockRect stays queued.
    const HRESULT Result = Texels.empty() ? E_OUTOFMEMORY : World.Result("LockRect");
    // With any other result, Locked is left as the caller had it.
    if (Result == D3D_OK) {
      // Points at the first texel whatever Rect says; the rectangle is only logged as given or
      // not.
      Locked->pBits = Texels.data();
      // Direct3D gives the pitch in bytes, hence 4 for each 32-bit texel.
      Locked->Pitch = static_cast<INT>(PitchPixels * 4);
    }
    return Result;
  }
  // Does not check that a lock is held; a missing or doubled unlock shows only in the log.
  HRESULT STDMETHODCALLTYPE UnlockRect(UINT Level) override {
    World.Record("UnlockRect", {IdBits(), Level});
    return World.Result("UnlockRect");
  }

  // The interface declares these as pure virtual, so each needs an override before the class can
  // be instantiated.
  FAKE_UNUSED(HRESULT, GetDevice, (IDirect3DDevice9**))
  FAKE_UNUSED(HRESULT, SetPrivateData, (REFGUID, const void*, DWORD, DWORD))
  FAKE_UNUSED(HRESULT, GetPrivateData, (REFGUID, void*, DWORD*))
  FAKE_UNUSED(HRESULT, FreePrivateData, (REFGUID))
  FAKE_UNUSED(DWORD, SetPriority, (DWORD))
  FAKE_UNUSED(DWORD, GetPriority, ())
  FAKE_UNUSED(void, PreLoad, ())
  FAKE_UNUSED(D3DRESOURCETYPE, GetType, ())
  FAKE_UNUSED(DWORD, SetLOD, (DWORD))
  FAKE_UNUSED(DWORD, GetLOD, ())
  FAKE_UNUSED(DWORD, GetLevelCount, ())
  FAKE_UNUSED(HRESULT, SetAutoGenFilterType, (D3DTEXTUREFILTERTYPE))
  FAKE_UNUSED(D3DTEXTUREFILTERTYPE, GetAutoGenFilterType, ())
  FAKE_UNUSED(void, GenerateMipSubLevels, ())
  FAKE_UNUSED(HRESULT, GetLevelDesc, (UINT, D3DSURFACE_DESC*))
  FAKE_UNUSED(HRESULT, GetSurfaceLevel, (UINT, IDirect3DSurface9**))
  FAKE_UNUSED(HRESULT, AddDirtyRect, (const RECT*))

  // Textures of the size tests at the edge of 32 bits get no storage.
  static std::size_t StorageFor(UINT RowPixels, UINT Rows) {
    const std::size_t Count = std::size_t{RowPixels} * (Rows + kSpareRows);
    // A 4096 x 4096 texture would need 4099 * 4098 = 16797702 texels, above the limit of 16777216,
    // so it gets none. It can still be created and released, but LockRect fails.
    return Count <= kLargestStorage ? Count : 0;
  }
  static constexpr std::size_t kLargestStorage = std::size_t{1} << 24;  // texels

  // Members are initialised in the order declared here, not in that of the constructor's list.
  // Texels must stay below PitchPixels, from which its size is computed.
  const int Id;
  const UINT Width, Height, PitchPixels;
  std::vector<std::uint32_t> Texels;
};

// The identity of a texture as SetTexture logs it: its Id, 0 for none.
inline std::uint64_t TextureId(IDirect3DBaseTexture9* Texture) {
  if (!Texture) return 0;
  // The downcast is unchecked, so a texture that reaches SetTexture must have been made by this
  // fake.
  return static_cast<TFakeTexture*>(static_cast<IDirect3DTexture9*>(Texture))->IdBits();
}

// Its methods log the call, fill in any output and return the world's result for their name. No
// device state is kept, so what was set can be read only from the log.
class TFakeDevice final : public TFakeUnknown<IDirect3DDevice9> {
 public:
  explicit TFakeDevice(TFakeD3D9World& Owner) : TFakeUnknown(Owner) { World.Device = this; }
  ~TFakeDevice() override {
    World.Device = nullptr;
    World.Destroy("Device");
  }

  // The output is filled in even when the result set for the method is a failure. All capabilities
  // but TextureCaps are reported as zero.
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS9* Caps) override {
    World.Record("GetDeviceCaps");
    *Caps = D3DCAPS9{};
    Caps->TextureCaps = World.TextureCaps;
    return World.Result("GetDeviceCaps");
  }
  // Reports the same mode whatever was asked for at creation or reset.
  HRESULT STDMETHODCALLTYPE GetDisplayMode(UINT SwapChain, D3DDISPLAYMODE* Mode) override {
    World.Record("GetDisplayMode", {SwapChain});
    *Mode = D3DDISPLAYMODE{640, 480, 60, D3DFMT_X8R8G8B8};
    return World.Result("GetDisplayMode");
  }
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type,
                                                 DWORD Value) override {
    World.Record("SetTextureStageState", {Stage, static_cast<std::uint64_t>(Type), Value});
    return World.Result("SetTextureStageState");
  }
  HRESULT STDMETHODCALLTYPE SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type,
                                            DWORD Value) override {
    World.Record("SetSamplerState", {Sampler, static_cast<std::uint64_t>(Type), Value});
    return World.Result("SetSamplerState");
  }
  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override {
    World.Record("SetRenderState", {static_cast<std::uint64_t>(State), Value});
    return World.Result("SetRenderState");
  }
  HRESULT STDMETHODCALLTYPE Clear(DWORD RectCount, const D3DRECT* Rects, DWORD Flags,
                                  D3DCOLOR Color, float Z, DWORD Stencil) override {
    // Z is logged by its bits, so an expected entry needs FloatBits(1.0f), not 1.
    World.Record("Clear", {RectCount, Given(Rects), Flags, Color, FloatBits(Z), Stencil});
    return World.Result("Clear");
  }
  // Pairing with EndScene is not enforced; a test has to check it from the order of the log.
  HRESULT STDMETHODCALLTYPE BeginScene() override {
    World.Record("BeginScene");
    return World.Result("BeginScene");
  }
  HRESULT STDMETHODCALLTYPE EndScene() override {
    World.Record("EndScene");
    return World.Result("EndScene");
  }
  HRESULT STDMETHODCALLTYPE Present(const RECT* Source, const RECT* Dest, HWND Window,
                                    const RGNDATA* Dirty) override {
    // The window is logged by its handle, while the rectangles and the dirty region are logged
    // only as given or not.
    World.Record("Present", {Given(Source), Given(Dest), HandleBits(Window), Given(Dirty)});
    return World.Result("Present");
  }
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage, IDirect3DBaseTexture9* Texture) override {
    // Logs the texture's Id, not its address, so an expected entry can be written down in advance;
    // unbinding logs 0.
    World.Record("SetTexture", {Stage, TextureId(Texture)});
    return World.Result("SetTexture");
  }
  HRESULT STDMETHODCALLTYPE SetFVF(DWORD Fvf) override {
    World.Record("SetFVF", {Fvf});
    return World.Result("SetFVF");
  }
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE Type, UINT Count, const void* Data,
                                            UINT Stride) override {
    World.Record("DrawPrimitiveUP", {static_cast<std::uint64_t>(Type), Count, Stride});
    // A fan of Count triangles has Count + 2 vertices.
    const auto* Bytes = static_cast<const std::byte*>(Data);
    // Two triangles with a stride of 24 copy (2 + 2) * 24 = 96 bytes. The count also holds for
    // strips but not for triangle lists, and Type is not looked at. The vertices are kept even
    // when the draw is made to fail.
    World.DrawnVertices.emplace_back(Bytes, Bytes + (Count + 2) * Stride);
    return World.Result("DrawPrimitiveUP");
  }
  HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage,
                                          D3DFORMAT Format, D3DPOOL Pool,
                                          IDirect3DTexture9** Texture, HANDLE* Shared) override {
    World.Record("CreateTexture", {Width, Height, Levels, Usage, static_cast<std::uint64_t>(Format),
                                   static_cast<std::uint64_t>(Pool), Given(Shared)});
    // Asked before anything is built, so a refused request takes no Id and leaves null in the
    // caller's pointer. Only exactly D3D_OK makes a texture.
    const HRESULT Result = World.Result("CreateTexture");
    *Texture = Result == D3D_OK ? new TFakeTexture(World, Width, Height) : nullptr;
    return Result;
  }

  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override {
    World.Record("TestCooperativeLevel");
    return World.Result("TestCooperativeLevel");
  }
  HRESULT STDMETHODCALLTYPE Reset(D3DPRESENT_PARAMETERS* Parameters) override {
    // The log entry holds just the windowed flag and the back buffer format; the complete
    // parameters go into ResetParameters.
    World.Record("Reset", {Parameters->Windowed != FALSE,
                           static_cast<std::uint64_t>(Parameters->BackBufferFormat)});
    World.ResetParameters.push_back(*Parameters);
    // Runs before the result is looked up, so the hook acts on a refused reset too and can itself
    // set what Reset returns. Living textures do not make the reset fail.
    if (World.OnModeChange) World.OnModeChange(World.DeviceWindow, *Parameters);
    return World.Result("Reset");
  }

  FAKE_UNUSED(UINT, GetAvailableTextureMem, ())
  FAKE_UNUSED(HRESULT, EvictManagedResources, ())
  FAKE_UNUSED(HRESULT, GetDirect3D, (IDirect3D9**))
  FAKE_UNUSED(HRESULT, GetCreationParameters, (D3DDEVICE_CREATION_PARAMETERS*))
  FAKE_UNUSED(HRESULT, SetCursorProperties, (UINT, UINT, IDirect3DSurface9*))
  FAKE_UNUSED(void, SetCursorPosition, (int, int, DWORD))
  FAKE_UNUSED(WINBOOL, ShowCursor, (WINBOOL))
  FAKE_UNUSED(HRESULT, CreateAdditionalSwapChain, (D3DPRESENT_PARAMETERS*, IDirect3DSwapChain9**))
  FAKE_UNUSED(HRESULT, GetSwapChain, (UINT, IDirect3DSwapChain9**))
  FAKE_UNUSED(UINT, GetNumberOfSwapChains, ())
  FAKE_UNUSED(HRESULT, GetBackBuffer, (UINT, UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface9**))
  FAKE_UNUSED(HRESULT, GetRasterStatus, (UINT, D3DRASTER_STATUS*))
  FAKE_UNUSED(HRESULT, SetDialogBoxMode, (WINBOOL))
  FAKE_UNUSED(void, SetGammaRamp, (UINT, DWORD, const D3DGAMMARAMP*))
  FAKE_UNUSED(void, GetGammaRamp, (UINT, D3DGAMMARAMP*))
  FAKE_UNUSED(HRESULT, CreateVolumeTexture,
              (UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DVolumeTexture9**,
               HANDLE*))
  FAKE_UNUSED(HRESULT, CreateCubeTexture,
              (UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DCubeTexture9**, HANDLE*))
  FAKE_UNUSED(HRESULT, CreateVertexBuffer,
              (UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9**, HANDLE*))
  FAKE_UNUSED(HRESULT, CreateIndexBuffer,
              (UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer9**, HANDLE*))
  FAKE_UNUSED(HRESULT, CreateRenderTarget,
              (UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, DWORD, WINBOOL, IDirect3DSurface9**,
               HANDLE*))
  FAKE_UNUSED(HRESULT, CreateDepthStencilSurface,
              (UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, DWORD, WINBOOL, IDirect3DSurface9**,
               HANDLE*))
  FAKE_UNUSED(HRESULT, UpdateSurface,
              (IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const POINT*))
  FAKE_UNUSED(HRESULT, UpdateTexture, (IDirect3DBaseTexture9*, IDirect3DBaseTexture9*))
  FAKE_UNUSED(HRESULT, GetRenderTargetData, (IDirect3DSurface9*, IDirect3DSurface9*))
  FAKE_UNUSED(HRESULT, GetFrontBufferData, (UINT, IDirect3DSurface9*))
  FAKE_UNUSED(HRESULT, StretchRect,
              (IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const RECT*,
               D3DTEXTUREFILTERTYPE))
  FAKE_UNUSED(HRESULT, ColorFill, (IDirect3DSurface9*, const RECT*, D3DCOLOR))
  FAKE_UNUSED(HRESULT, CreateOffscreenPlainSurface,
              (UINT, UINT, D3DFORMAT, D3DPOOL, IDirect3DSurface9**, HANDLE*))
  FAKE_UNUSED(HRESULT, SetRenderTarget, (DWORD, IDirect3DSurface9*))
  FAKE_UNUSED(HRESULT, GetRenderTarget, (DWORD, IDirect3DSurface9**))
  FAKE_UNUSED(HRESULT, SetDepthStencilSurface, (IDirect3DSurface9*))
  FAKE_UNUSED(HRESULT, GetDepthStencilSurface, (IDirect3DSurface9**))
  FAKE_UNUSED(HRESULT, SetTransform, (D3DTRANSFORMSTATETYPE, const D3DMATRIX*))
  FAKE_UNUSED(HRESULT, GetTransform, (D3DTRANSFORMSTATETYPE, D3DMATRIX*))
  FAKE_UNUSED(HRESULT, MultiplyTransform, (D3DTRANSFORMSTATETYPE, const D3DMATRIX*))
  FAKE_UNUSED(HRESULT, SetViewport, (const D3DVIEWPORT9*))
  FAKE_UNUSED(HRESULT, GetViewport, (D3DVIEWPORT9*))
  FAKE_UNUSED(HRESULT, SetMaterial, (const D3DMATERIAL9*))
  FAKE_UNUSED(HRESULT, GetMaterial, (D3DMATERIAL9*))
  FAKE_UNUSED(HRESULT, SetLight, (DWORD, const D3DLIGHT9*))
  FAKE_UNUSED(HRESULT, GetLight, (DWORD, D3DLIGHT9*))
  FAKE_UNUSED(HRESULT, LightEnable, (DWORD, WINBOOL))
  FAKE_UNUSED(HRESULT, GetLightEnable, (DWORD, WINBOOL*))
  FAKE_UNUSED(HRESULT, SetClipPlane, (DWORD, const float*))
  FAKE_UNUSED(HRESULT, GetClipPlane, (DWORD, float*))
  FAKE_UNUSED(HRESULT, GetRenderState, (D3DRENDERSTATETYPE, DWORD*))
  FAKE_UNUSED(HRESULT, CreateStateBlock, (D3DSTATEBLOCKTYPE, IDirect3DStateBlock9**))
  FAKE_UNUSED(HRESULT, BeginStateBlock, ())
  FAKE_UNUSED(HRESULT, EndStateBlock, (IDirect3DStateBlock9**))
  FAKE_UNUSED(HRESULT, SetClipStatus, (const D3DCLIPSTATUS9*))
  FAKE_UNUSED(HRESULT, GetClipStatus, (D3DCLIPSTATUS9*))
  FAKE_UNUSED(HRESULT, GetTexture, (DWORD, IDirect3DBaseTexture9**))
  FAKE_UNUSED(HRESULT, GetTextureStageState, (DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*))
  FAKE_UNUSED(HRESULT, GetSamplerState, (DWORD, D3DSAMPLERSTATETYPE, DWORD*))
  FAKE_UNUSED(HRESULT, ValidateDevice, (DWORD*))
  FAKE_UNUSED(HRESULT, SetPaletteEntries, (UINT, const PALETTEENTRY*))
  FAKE_UNUSED(HRESULT, GetPaletteEntries, (UINT, PALETTEENTRY*))
  FAKE_UNUSED(HRESULT, SetCurrentTexturePalette, (UINT))
  FAKE_UNUSED(HRESULT, GetCurrentTexturePalette, (UINT*))
  FAKE_UNUSED(HRESULT, SetScissorRect, (const RECT*))
  FAKE_UNUSED(HRESULT, GetScissorRect, (RECT*))
  FAKE_UNUSED(HRESULT, SetSoftwareVertexProcessing, (WINBOOL))
  FAKE_UNUSED(WINBOOL, GetSoftwareVertexProcessing, ())
  FAKE_UNUSED(HRESULT, SetNPatchMode, (float))
  FAKE_UNUSED(float, GetNPatchMode, ())
  FAKE_UNUSED(HRESULT, DrawPrimitive, (D3DPRIMITIVETYPE, UINT, UINT))
  FAKE_UNUSED(HRESULT, DrawIndexedPrimitive, (D3DPRIMITIVETYPE, INT, UINT, UINT, UINT, UINT))
  FAKE_UNUSED(HRESULT, DrawIndexedPrimitiveUP,
              (D3DPRIMITIVETYPE, UINT, UINT, UINT, const void*, D3DFORMAT, const void*, UINT))
  FAKE_UNUSED(HRESULT, ProcessVertices,
              (UINT, UINT, UINT, IDirect3DVertexBuffer9*, IDirect3DVertexDeclaration9*, DWORD))
  FAKE_UNUSED(HRESULT, CreateVertexDeclaration,
              (const D3DVERTEXELEMENT9*, IDirect3DVertexDeclaration9**))
  FAKE_UNUSED(HRESULT, SetVertexDeclaration, (IDirect3DVertexDeclaration9*))
  FAKE_UNUSED(HRESULT, GetVertexDeclaration, (IDirect3DVertexDeclaration9**))
  FAKE_UNUSED(HRESULT, GetFVF, (DWORD*))
  FAKE_UNUSED(HRESULT, CreateVertexShader, (const DWORD*, IDirect3DVertexShader9**))
  FAKE_UNUSED(HRESULT, SetVertexShader, (IDirect3DVertexShader9*))
  FAKE_UNUSED(HRESULT, GetVertexShader, (IDirect3DVertexShader9**))
  FAKE_UNUSED(HRESULT, SetVertexShaderConstantF, (UINT, const float*, UINT))
  FAKE_UNUSED(HRESULT, GetVertexShaderConstantF, (UINT, float*, UINT))
  FAKE_UNUSED(HRESULT, SetVertexShaderConstantI, (UINT, const int*, UINT))
  FAKE_UNUSED(HRESULT, GetVertexShaderConstantI, (UINT, int*, UINT))
  FAKE_UNUSED(HRESULT, SetVertexShaderConstantB, (UINT, const WINBOOL*, UINT))
  FAKE_UNUSED(HRESULT, GetVertexShaderConstantB, (UINT, WINBOOL*, UINT))
  FAKE_UNUSED(HRESULT, SetStreamSource, (UINT, IDirect3DVertexBuffer9*, UINT, UINT))
  FAKE_UNUSED(HRESULT, GetStreamSource, (UINT, IDirect3DVertexBuffer9**, UINT*, UINT*))
  FAKE_UNUSED(HRESULT, SetStreamSourceFreq, (UINT, UINT))
  FAKE_UNUSED(HRESULT, GetStreamSourceFreq, (UINT, UINT*))
  FAKE_UNUSED(HRESULT, SetIndices, (IDirect3DIndexBuffer9*))
  FAKE_UNUSED(HRESULT, GetIndices, (IDirect3DIndexBuffer9**))
  FAKE_UNUSED(HRESULT, CreatePixelShader, (const DWORD*, IDirect3DPixelShader9**))
  FAKE_UNUSED(HRESULT, SetPixelShader, (IDirect3DPixelShader9*))
  FAKE_UNUSED(HRESULT, GetPixelShader, (IDirect3DPixelShader9**))
  FAKE_UNUSED(HRESULT, SetPixelShaderConstantF, (UINT, const float*, UINT))
  FAKE_UNUSED(HRESULT, GetPixelShaderConstantF, (UINT, float*, UINT))
  FAKE_UNUSED(HRESULT, SetPixelShaderConstantI, (UINT, const int*, UINT))
  FAKE_UNUSED(HRESULT, GetPixelShaderConstantI, (UINT, int*, UINT))
  FAKE_UNUSED(HRESULT, SetPixelShaderConstantB, (UINT, const WINBOOL*, UINT))
  FAKE_UNUSED(HRESULT, GetPixelShaderConstantB, (UINT, WINBOOL*, UINT))
  FAKE_UNUSED(HRESULT, DrawRectPatch, (UINT, const float*, const D3DRECTPATCH_INFO*))
  FAKE_UNUSED(HRESULT, DrawTriPatch, (UINT, const float*, const D3DTRIPATCH_INFO*))
  FAKE_UNUSED(HRESULT, DeletePatch, (UINT))
  FAKE_UNUSED(HRESULT, CreateQuery, (D3DQUERYTYPE, IDirect3DQuery9**))
};

// Takes no part in the device's lifetime: the device holds no reference to it, so the order in
// Destroyed is the order in which the caller let go.
class TFakeDirect3D final : public TFakeUnknown<IDirect3D9> {
 public:
  explicit TFakeDirect3D(TFakeD3D9World& Owner) : TFakeUnknown(Owner) { World.D3D = this; }
  ~TFakeDirect3D() override {
    World.D3D = nullptr;
    World.Destroy("Direct3D");
  }

  HRESULT STDMETHODCALLTYPE CheckDeviceType(UINT Adapter, D3DDEVTYPE Type, D3DFORMAT Display,
                                            D3DFORMAT BackBuffer, WINBOOL Windowed) override {
    // Windowed goes through an unsigned type because a braced list does not accept a signed value
    // where it would be narrowed.
    World.Record("CheckDeviceType",
                 {Adapter, static_cast<std::uint64_t>(Type), static_cast<std::uint64_t>(Display),
                  static_cast<std::uint64_t>(BackBuffer), static_cast<std::uint32_t>(Windowed)});
    const auto It = World.CheckDeviceTypeResults.find(Display);
    return It == World.CheckDeviceTypeResults.end() ? D3DERR_NOTAVAILABLE : It->second;
  }
  HRESULT STDMETHODCALLTYPE CreateDevice(UINT Adapter, D3DDEVTYPE Type, HWND Focus, DWORD Flags,
                                         D3DPRESENT_PARAMETERS* Parameters,
                                         IDirect3DDevice9** Made) override {
    World.Record("CreateDevice",
                 {Adapter, static_cast<std::uint64_t>(Type), HandleBits(Focus), Flags});
    // Recorded ahead of any refusal, so failed attempts can be examined as well.
    World.PresentParameters = *Parameters;
    World.DeviceRequests.push_back(*Parameters);
    // No adapter of that number: refused, as Direct3D refuses it.
    if (Adapter >= AdapterCount()) {
      *Made = nullptr;
      // Leaves before the hook and the world's result: OnModeChange does not run and a result
      // queued for CreateDevice is not used up.
      return D3DERR_INVALIDCALL;
    }
    World.DeviceWindow = Focus;
    World.DeviceAdapter = Adapter;
    // The window is changed before the outcome is known, so a failed creation can leave it
    // altered, just as a successful one can.
    if (World.OnModeChange) World.OnModeChange(Focus, *Parameters);
    // Any success code yields a device, not only D3D_OK; a failure gives null.
    const HRESULT Result = World.Result("CreateDevice");
    *Made = Result >= 0 ? new TFakeDevice(World) : nullptr;
    return Result;
  }

  UINT STDMETHODCALLTYPE GetAdapterCount() override {
    World.Record("GetAdapterCount");
    return AdapterCount();
  }
  HMONITOR STDMETHODCALLTYPE GetAdapterMonitor(UINT Adapter) override {
    World.Record("GetAdapterMonitor", {Adapter});
    // With no monitors laid out, adapter 0 is on the primary monitor and other numbers have none.
    // Otherwise the list decides, and a number past its end gives null.
    if (World.AdapterMonitors.empty())
      return Adapter == 0 ? MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY) : nullptr;
    return Adapter < World.AdapterMonitors.size() ? World.AdapterMonitors[Adapter] : nullptr;
  }

  FAKE_UNUSED(HRESULT, RegisterSoftwareDevice, (void*))
  FAKE_UNUSED(HRESULT, GetAdapterIdentifier, (UINT, DWORD, D3DADAPTER_IDENTIFIER9*))
  FAKE_UNUSED(UINT, GetAdapterModeCount, (UINT, D3DFORMAT))
  FAKE_UNUSED(HRESULT, EnumAdapterModes, (UINT, D3DFORMAT, UINT, D3DDISPLAYMODE*))
  FAKE_UNUSED(HRESULT, GetAdapterDisplayMode, (UINT, D3DDISPLAYMODE*))
  FAKE_UNUSED(HRESULT, CheckDeviceFormat,
              (UINT, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE, D3DFORMAT))
  FAKE_UNUSED(HRESULT, CheckDeviceMultiSampleType,
              (UINT, D3DDEVTYPE, D3DFORMAT, WINBOOL, D3DMULTISAMPLE_TYPE, DWORD*))
  FAKE_UNUSED(HRESULT, CheckDepthStencilMatch, (UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT))
  FAKE_UNUSED(HRESULT, CheckDeviceFormatConversion, (UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT))
  FAKE_UNUSED(HRESULT, GetDeviceCaps, (UINT, D3DDEVTYPE, D3DCAPS9*))

 private:
  // Shared by GetAdapterCount and CreateDevice, so that the latter's range check adds no entry to
  // the log. An empty list counts as one adapter, in agreement with GetAdapterMonitor.
  UINT AdapterCount() const {
    return World.AdapterMonitors.empty() ? 1u : static_cast<UINT>(World.AdapterMonitors.size());
  }
};

#undef FAKE_UNUSED
#pragma GCC diagnostic pop

// The world that FakeDirect3DCreate9 builds its object in.
inline TFakeD3D9World* ActiveFakeWorld = nullptr;

// Makes World the active one while the scope lasts, then puts back the one before.
class TActiveFakeWorld {
 public:
  // Scopes may nest but must end in reverse order, since each puts back the world it found. World
  // is not owned and must outlive the scope.
  explicit TActiveFakeWorld(TFakeD3D9World& World) : FPrevious(ActiveFakeWorld) {
    ActiveFakeWorld = &World;
  }
  ~TActiveFakeWorld() { ActiveFakeWorld = FPrevious; }
  // A copy would put the previous world back a second time, possibly over one activated since.
  TActiveFakeWorld(const TActiveFakeWorld&) = delete;
  TActiveFakeWorld& operator=(const TActiveFakeWorld&) = delete;

 private:
  TFakeD3D9World* FPrevious;
};

// Stands in for Direct3DCreate9: hands out one reference to a new fake.
inline IDirect3D9* WINAPI FakeDirect3DCreate9(UINT SdkVersion) {
  // Needs a living TActiveFakeWorld, as the pointer is used unchecked. The call is logged before
  // CreateGivesNull is considered, so a failed attempt shows too.
  ActiveFakeWorld->Record("Direct3DCreate9", {SdkVersion});
  if (ActiveFakeWorld->CreateGivesNull) return nullptr;
  return new TFakeDirect3D(*ActiveFakeWorld);
}
