// A top-level window with the events the program uses. Its window exists
// from construction; it becomes visible when shown.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <windows.h>

#include "platform/forms/bound_window.h"
#include "platform/forms/component.h"
#include "platform/forms/form_border_style.h"

// A colour: 0x00BBGGRR, or a system colour index with the top byte 0xFF.
using TColor = std::uint32_t;
inline constexpr TColor clSystemColor = 0xFF000000u;
inline constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
inline constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;

struct TFontProperties {
  BYTE Charset = DEFAULT_CHARSET;
  TColor Color = clWindowText;
  int Height = -11;
  std::wstring Name = L"MS Sans Serif";
  std::uint8_t Style = 0;  // bold, italic, underline, strike-out bits
};

// Everything a form is built from; the defaults are the form class's own.
// Font, OldCreateOrder, PixelsPerInch and TextHeight are kept as the form
// description's values, what the form was designed with: nothing reads them.
struct TFormProperties {
  int Left = 0;
  int Top = 0;
  int Width = 320;
  int Height = 240;
  std::wstring Caption;
  TFormBorderStyle BorderStyle = bsSizeable;
  TColor Color = clBtnFace;
  TFontProperties Font;
  bool OldCreateOrder = false;
  int PixelsPerInch = 96;
  int TextHeight = 13;
};

class TForm : public TComponent, private TMessageTarget {
 public:
  using TNotifyEvent = std::function<void(TComponent* Sender)>;
  using TKeyEvent = std::function<void(TComponent* Sender, WORD& Key, TShiftState Shift)>;

  explicit TForm(const TFormProperties& Properties);
  ~TForm() override;

  HWND Handle() const { return FHandle; }
  const TFormProperties& Properties() const { return FProperties; }

  // Raises OnShow, then makes the window visible, the active foreground
  // window and the one with the keyboard focus; a form its show handler
  // closed stays hidden.
  void Show();
  // Makes the window of a shown form what Show made it once more: visible
  // (unless minimised), the active foreground window, with the keyboard
  // focus. Whatever took that from it (a Direct3D runtime changing the
  // display mode hides, restyles and deactivates windows its own way), this
  // gives it back; a form not shown yet, or closed, is left alone.
  void EnsureShown();
  // Gives the window the frame of Style and the extended style of every
  // form, keeping it visible, minimised or maximised as it is; this also
  // undoes what a full-screen Direct3D device changed (no frame, topmost).
  // Without a frame, Frameless says whether the user can still move it.
  void SetBorderStyle(TFormBorderStyle Style, TFrameless Frameless = TFrameless::Fixed);
  // Takes Style as the frame the window has now, without restyling it: for a
  // window someone else gave that frame (a full-screen Direct3D runtime makes
  // it a popup, which the user does not move). The next SetBorderStyle
  // restyles all the same.
  void NoteBorderStyle(TFormBorderStyle Style) {
    FBorderStyle = Style;
    FFrameless = TFrameless::Fixed;
  }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  TFrameless Frameless() const { return FFrameless; }
  // This form's window with the frame of Style around a client area of
  // Client at (0, 0), at the window's DPI: its left and top are the frame's,
  // negative or 0. Empty when the system cannot measure it.
  std::optional<RECT> FrameAround(TFormBorderStyle Style, SIZE Client) const;
  // Whether a key-down of the key (a repeat among them) reached this form's
  // window since the last ask for that key; the ask clears it. Keys typed
  // into another window never reach it, nor those the system's move, size
  // and menu loops take for themselves.
  bool TookKeyDownSinceAsked(WPARAM VirtualKey);
  // Whether the system's move loop is moving or sizing the window now (a
  // drag of its caption, or of a movable window without a frame; the window
  // menu's Move): the user is.
  bool InMoveLoop() const { return FInMoveOrSize; }
  // Hides the form; on the main form, ends the run instead.
  void Close();
  // Makes this the main form: its Close calls EndRun.
  void MakeMainForm(std::function<void()> EndRun);
  // Runs once before the form is deleted: hides it, raises OnDestroy,
  // then destroys its window and then its components.
  void BeforeDestruction();

  TNotifyEvent OnShow;
  // Raised for each key pressed, auto-repeats aside; a handler that sets Key
  // to 0 has handled it, and the system sees no character of it.
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnDestroy;
  // Raised when the display's size or the work area changed (another mode,
  // another monitor, a moved taskbar).
  TNotifyEvent OnDisplayChange;
  // Raised when the window has moved, whoever moved it (the user, the
  // system, the program), minimised or restored too.
  TNotifyEvent OnMove;

 protected:
  template <class TComponentClass>
  TComponentClass* Own(std::unique_ptr<TComponentClass> Component) {
    TComponentClass* Raw = Component.get();
    FComponents.push_back(std::move(Component));
    return Raw;
  }

 private:
  struct TBrushDeleter {
    void operator()(HBRUSH Brush) const { DeleteObject(Brush); }
  };
  using TOwnedBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, TBrushDeleter>;

  // A key pressed with Alt that a key-down handler took, while it is held.
  struct TTakenSysKey {
    WPARAM VirtualKey;
    UINT ScanCode;  // with the extended-key bit: how its characters are told apart
  };

  // The window's life and its messages (form.cpp).
  LRESULT HandleMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) override;
  void TakeKeyboard();
  void EraseBackground(HWND Window, HDC DC) const;
  void RaiseDisplayChange();
  void RaiseMove();
  void DestroyWindowAndComponents();

  // Keys (form_keys.cpp).
  LRESULT KeyDown(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
  bool RaiseKeyDown(WPARAM VirtualKey);
  bool IsCharOfTakenSysKey(LPARAM Flags) const;
  void KeyUp(WPARAM VirtualKey);

  // The border: sizing refused by a fixed one, the client size kept through
  // a DPI change (form_border.cpp).
  bool RefusesSysCommand(WPARAM Command) const;
  LRESULT HitTest(HWND Window, LPARAM Point) const;
  void KeepClientSizeAtDpi(HWND Window, UINT Dpi, const RECT& Suggested);

  TFormProperties FProperties;
  TFormBorderStyle FBorderStyle;
  TFrameless FFrameless = TFrameless::Fixed;
  TOwnedBrush FBrush;  // for a colour of its own; a system colour has the system's brush
  HWND FHandle = nullptr;
  std::vector<std::unique_ptr<TComponent>> FComponents;
  std::function<void()> FEndRun;  // the main form's only
  std::optional<TTakenSysKey> FTakenSysKey;
  bool FInMoveOrSize = false;            // between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE
  std::bitset<256> FKeyDownsSinceAsked;  // by virtual key
  bool FClosed = false;                  // Close was called since Show began
  bool FShown = false;                   // Show made the window visible, and nothing hid it since
  bool FDestroying = false;
};
