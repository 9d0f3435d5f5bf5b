// A form's border styles on real windows: the frame each one gives, what
// setting one again puts back, one only noted, and the sizing a fixed frame
// refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include <windows.h>

#include "platform/forms/form.h"
#include "tests/platform/forms/test_form_properties.h"
#include "tests/support/message_pump.h"
#include "tests/support/test_window.h"

namespace {

TFormProperties PropertiesWith(TFormBorderStyle BorderStyle) {
  TFormProperties Properties = TestFormProperties(L"Border test");
  Properties.BorderStyle = BorderStyle;
  return Properties;
}

const char* NameOf(TFormBorderStyle Style) {
  switch (Style) {
    case bsNone: return "bsNone";
    case bsSingle: return "bsSingle";
    case bsSizeable: return "bsSizeable";
  }
  return "?";
}

// The parts of a frame a user sees.
struct TFrameParts {
  bool Caption;
  bool SizingBorder;
  bool MaximizeBox;
  bool MinimizeBox;
  bool SystemMenu;
  bool Popup;
  bool operator==(const TFrameParts&) const = default;
};

void PrintTo(const TFrameParts& Parts, std::ostream* Out) {
  *Out << "{caption " << Parts.Caption << ", sizing border " << Parts.SizingBorder
       << ", maximise box " << Parts.MaximizeBox << ", minimise box " << Parts.MinimizeBox
       << ", system menu " << Parts.SystemMenu << ", popup " << Parts.Popup << "}";
}

DWORD StyleOf(HWND Window) { return static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE)); }

DWORD ExStyleOf(HWND Window) { return static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_EXSTYLE)); }

TFrameParts FramePartsOf(HWND Window) {
  const DWORD Style = StyleOf(Window);
  const auto Has = [Style](DWORD Bits) { return (Style & Bits) == Bits; };
  return {.Caption = Has(WS_CAPTION),
          .SizingBorder = Has(WS_THICKFRAME),
          .MaximizeBox = Has(WS_MAXIMIZEBOX),
          .MinimizeBox = Has(WS_MINIMIZEBOX),
          .SystemMenu = Has(WS_SYSMENU),
          .Popup = Has(WS_POPUP)};
}

// The window manager adds the raised edge of a framed window itself.
DWORD ExStyleOwnBits(HWND Window) { return ExStyleOf(Window) & ~DWORD{WS_EX_WINDOWEDGE}; }

// Whether the window's frame is the one its styles give around its client
// area: the system redraws the frame only when told that the styles changed.
bool FrameFitsTheStyles(HWND Window) {
  RECT Client{}, Outer{};
  GetClientRect(Window, &Client);
  GetWindowRect(Window, &Outer);
  AdjustWindowRectEx(&Client, StyleOf(Window), FALSE, ExStyleOf(Window));
  return Client.right - Client.left == Outer.right - Outer.left &&
         Client.bottom - Client.top == Outer.bottom - Outer.top;
}

// What a full-screen Direct3D runtime may leave behind: a borderless topmost
// window without its taskbar button.
void TakeTheFrameAway(HWND Window) {
  SetWindowLongPtrW(Window, GWL_STYLE, (StyleOf(Window) & WS_VISIBLE) | WS_POPUP);
  SetWindowLongPtrW(Window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  SetWindowPos(Window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

struct TBorderCase {
  TFormBorderStyle Style;
  TFrameParts Parts;
};

// clang-format off
const TBorderCase kBorderCases[] = {
    {.Style = bsSizeable, .Parts = {.Caption = true,  .SizingBorder = true,  .MaximizeBox = true,  .MinimizeBox = true,  .SystemMenu = true,  .Popup = false}},
    {.Style = bsSingle,   .Parts = {.Caption = true,  .SizingBorder = false, .MaximizeBox = false, .MinimizeBox = true,  .SystemMenu = true,  .Popup = false}},
    {.Style = bsNone,     .Parts = {.Caption = false, .SizingBorder = false, .MaximizeBox = false, .MinimizeBox = false, .SystemMenu = false, .Popup = true}},
};
// Without a frame and movable: the fixed frame's window menu, and no caption.
const TFrameParts kMovableFrameless = {.Caption = false, .SizingBorder = false, .MaximizeBox = false, .MinimizeBox = true, .SystemMenu = true, .Popup = true};
// clang-format on

TEST(FormBorderStyle, AFormIsMadeWithTheFrameOfItsBorderStyle) {
  for (const TBorderCase& Case : kBorderCases) {
    SCOPED_TRACE(NameOf(Case.Style));
    TForm Form(PropertiesWith(Case.Style));
    EXPECT_EQ(Form.BorderStyle(), Case.Style);
    EXPECT_EQ(FramePartsOf(Form.Handle()), Case.Parts);
    EXPECT_EQ(ExStyleOwnBits(Form.Handle()), DWORD{WS_EX_APPWINDOW});
  }
}

TEST(FormBorderStyle, SettingItUndoesWhatAFullScreenRuntimeLeft) {
  for (const TBorderCase& Case : kBorderCases) {
    SCOPED_TRACE(NameOf(Case.Style));
    TForm Form(PropertiesWith(bsSizeable));
    TakeTheFrameAway(Form.Handle());
    ASSERT_NE(ExStyleOf(Form.Handle()) & WS_EX_TOPMOST, 0u);
    Form.SetBorderStyle(Case.Style);
    EXPECT_EQ(Form.BorderStyle(), Case.Style);
    EXPECT_EQ(FramePartsOf(Form.Handle()), Case.Parts);
    EXPECT_EQ(ExStyleOwnBits(Form.Handle()), DWORD{WS_EX_APPWINDOW});
    EXPECT_TRUE(FrameFitsTheStyles(Form.Handle()));
  }
}

// A frame the runtime gave the window is noted, not made: the window keeps
// the runtime's styles, topmost among them, until the border style is set.
TEST(FormBorderStyle, NotingItLeavesTheWindowAloneAndSettingItLaterRestyles) {
  TForm Form(PropertiesWith(bsSingle));
  TakeTheFrameAway(Form.Handle());
  const DWORD Style = StyleOf(Form.Handle());
  const DWORD ExStyle = ExStyleOf(Form.Handle());
  Form.NoteBorderStyle(bsNone);
  EXPECT_EQ(Form.BorderStyle(), bsNone);
  EXPECT_EQ(StyleOf(Form.Handle()), Style);
  EXPECT_EQ(ExStyleOf(Form.Handle()), ExStyle);

  Form.SetBorderStyle(bsSingle);
  EXPECT_EQ(Form.BorderStyle(), bsSingle);
  const TBorderCase& Single = kBorderCases[1];
  ASSERT_EQ(Single.Style, bsSingle);
  EXPECT_EQ(FramePartsOf(Form.Handle()), Single.Parts);
  EXPECT_EQ(ExStyleOwnBits(Form.Handle()), DWORD{WS_EX_APPWINDOW});
  EXPECT_TRUE(FrameFitsTheStyles(Form.Handle()));
}

// How the window stands before the border style is set again.
enum class TWindowState : std::uint8_t { Hidden, Shown, Minimised, Maximised };

struct TKeptStateCase {
  TWindowState State;
  TFormBorderStyle NewStyle;
  bool Visible;
  bool Iconic;
  bool Zoomed;
};

const char* NameOf(TWindowState State) {
  switch (State) {
    case TWindowState::Hidden: return "hidden";
    case TWindowState::Shown: return "shown";
    case TWindowState::Minimised: return "minimised";
    case TWindowState::Maximised: return "maximised";
  }
  return "?";
}

void PutInState(HWND Window, TWindowState State) {
  switch (State) {
    case TWindowState::Hidden: break;
    case TWindowState::Shown: ShowWindow(Window, SW_SHOWNORMAL); break;
    case TWindowState::Minimised: ShowWindow(Window, SW_SHOWMINNOACTIVE); break;
    case TWindowState::Maximised: ShowWindow(Window, SW_SHOWMAXIMIZED); break;
  }
}

TEST(FormBorderStyle, SettingItKeepsTheWindowVisibleMinimisedOrMaximisedAsItWas) {
  // clang-format off
  const TKeptStateCase Cases[] = {
      {.State = TWindowState::Hidden,    .NewStyle = bsSingle,   .Visible = false, .Iconic = false, .Zoomed = false},
      {.State = TWindowState::Shown,     .NewStyle = bsSingle,   .Visible = true,  .Iconic = false, .Zoomed = false},
      {.State = TWindowState::Shown,     .NewStyle = bsNone,     .Visible = true,  .Iconic = false, .Zoomed = false},
      {.State = TWindowState::Minimised, .NewStyle = bsSingle,   .Visible = true,  .Iconic = true,  .Zoomed = false},
      {.State = TWindowState::Minimised, .NewStyle = bsNone,     .Visible = true,  .Iconic = true,  .Zoomed = false},
      {.State = TWindowState::Maximised, .NewStyle = bsSizeable, .Visible = true,  .Iconic = false, .Zoomed = true},
  };
  // clang-format on
  for (const TKeptStateCase& Case : Cases) {
    SCOPED_TRACE(std::string(NameOf(Case.State)) + ", then " + NameOf(Case.NewStyle));
    TForm Form(PropertiesWith(bsSizeable));
    PutInState(Form.Handle(), Case.State);
    Form.SetBorderStyle(Case.NewStyle);
    EXPECT_EQ(IsWindowVisible(Form.Handle()) != FALSE, Case.Visible);
    EXPECT_EQ(IsIconic(Form.Handle()) != FALSE, Case.Iconic);
    EXPECT_EQ(IsZoomed(Form.Handle()) != FALSE, Case.Zoomed);
  }
}

// The part of the window a point of its client area is to the system.
LRESULT HitAtTheCentre(HWND Window) {
  const RECT Outer = WindowRectOf(Window);
  const POINT Centre{(Outer.left + Outer.right) / 2, (Outer.top + Outer.bottom) / 2};
  return SendMessageW(Window, WM_NCHITTEST, 0, MAKELPARAM(Centre.x, Centre.y));
}

// Movable without a frame, the window keeps the fixed frame's window menu
// and is dragged by any point of it, as by a caption; a fixed one (a window
// covering the screen), noted or set, is neither.
TEST(FormBorderStyle, AMovableWindowWithoutAFrameHasItsWindowMenuAndIsDraggedAnywhere) {
  TForm Form(PropertiesWith(bsSingle));
  ShowWindow(Form.Handle(), SW_SHOWNORMAL);
  Form.SetBorderStyle(bsNone, TFrameless::Movable);
  EXPECT_EQ(Form.Frameless(), TFrameless::Movable);
  EXPECT_EQ(FramePartsOf(Form.Handle()), kMovableFrameless);
  EXPECT_TRUE(FrameFitsTheStyles(Form.Handle()));
  EXPECT_EQ(HitAtTheCentre(Form.Handle()), HTCAPTION);

  Form.SetBorderStyle(bsNone);
  EXPECT_EQ(Form.Frameless(), TFrameless::Fixed);
  EXPECT_EQ(FramePartsOf(Form.Handle()), kBorderCases[2].Parts);
  EXPECT_EQ(HitAtTheCentre(Form.Handle()), HTCLIENT);

  Form.SetBorderStyle(bsNone, TFrameless::Movable);
  Form.NoteBorderStyle(bsNone);
  EXPECT_EQ(Form.Frameless(), TFrameless::Fixed);
  EXPECT_EQ(HitAtTheCentre(Form.Handle()), HTCLIENT);

  // A frame of its own: the caption is the caption, the client area the client's.
  Form.SetBorderStyle(bsSingle, TFrameless::Movable);
  EXPECT_EQ(Form.Frameless(), TFrameless::Fixed);
  EXPECT_EQ(HitAtTheCentre(Form.Handle()), HTCLIENT);
}

struct TSizingCommandCase {
  TFormBorderStyle Style;
  WPARAM Command;
  bool Maximised;
  bool KeyboardSizing;  // the system's loop that sizes the window by the arrow keys
};

// Sees whether one of the system's modal loops (here: keyboard sizing) runs
// while it lives, as such a loop hands each message to the WH_MSGFILTER
// hooks; and ends the loop at its first key, the Escape posted beforehand,
// which stays queued when no loop runs.
class TModalLoopWatch {
 public:
  explicit TModalLoopWatch(HWND Window)
      : FHook(SetWindowsHookExW(WH_MSGFILTER, &Note, nullptr, GetCurrentThreadId())) {
    Ran = false;
    PostMessageW(Window, WM_KEYDOWN, VK_ESCAPE, 1);
  }
  ~TModalLoopWatch() {
    UnhookWindowsHookEx(FHook);
    DrainMessages();
  }
  TModalLoopWatch(const TModalLoopWatch&) = delete;
  TModalLoopWatch& operator=(const TModalLoopWatch&) = delete;

  static inline bool Ran = false;

 private:
  static LRESULT CALLBACK Note(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code >= 0) Ran = true;
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }

  HHOOK FHook;
};

// The commands a caption double click, Win+Up, keyboard sizing and a drag
// of the frame send; the low bits say where they came from (HTCAPTION: the
// caption, WMSZ_LEFT: the left edge).
TEST(FormBorderStyle, AFixedFrameRefusesToBeMaximisedOrSized) {
  // clang-format off
  const TSizingCommandCase Cases[] = {
      {.Style = bsSingle,   .Command = SC_MAXIMIZE,             .Maximised = false, .KeyboardSizing = false},
      {.Style = bsSingle,   .Command = SC_MAXIMIZE | HTCAPTION, .Maximised = false, .KeyboardSizing = false},
      {.Style = bsSingle,   .Command = SC_SIZE,                 .Maximised = false, .KeyboardSizing = false},
      {.Style = bsSingle,   .Command = SC_SIZE | WMSZ_LEFT,     .Maximised = false, .KeyboardSizing = false},
      {.Style = bsNone,     .Command = SC_MAXIMIZE,             .Maximised = false, .KeyboardSizing = false},
      {.Style = bsNone,     .Command = SC_SIZE,                 .Maximised = false, .KeyboardSizing = false},
      {.Style = bsSizeable, .Command = SC_MAXIMIZE,             .Maximised = true,  .KeyboardSizing = false},
      {.Style = bsSizeable, .Command = SC_MAXIMIZE | HTCAPTION, .Maximised = true,  .KeyboardSizing = false},
      {.Style = bsSizeable, .Command = SC_SIZE,                 .Maximised = false, .KeyboardSizing = true},
  };
  // clang-format on
  for (const TSizingCommandCase& Case : Cases) {
    SCOPED_TRACE(std::string(NameOf(Case.Style)) + ", command " + std::to_string(Case.Command));
    TForm Form(PropertiesWith(Case.Style));
    ShowWindow(Form.Handle(), SW_SHOWNORMAL);
    const RECT Before = WindowRectOf(Form.Handle());
    {
      const TModalLoopWatch ModalLoop(Form.Handle());
      SendMessageW(Form.Handle(), WM_SYSCOMMAND, Case.Command, 0);
    }
    EXPECT_EQ(IsZoomed(Form.Handle()) != FALSE, Case.Maximised);
    EXPECT_EQ(TModalLoopWatch::Ran, Case.KeyboardSizing);
    const RECT After = WindowRectOf(Form.Handle());
    EXPECT_EQ(EqualRect(&Before, &After) != FALSE, !Case.Maximised);
  }
}

// The window menu's Move, and Alt+Space for the window menu itself, run the
// system's loops on a movable window without a frame too; on a fixed one
// there is no window menu to open.
TEST(FormBorderStyle, AMovableWindowWithoutAFrameOpensItsWindowMenuAndMoves) {
  for (const TFrameless Frameless : {TFrameless::Movable, TFrameless::Fixed}) {
    SCOPED_TRACE(Frameless == TFrameless::Movable ? "movable" : "fixed");
    TForm Form(PropertiesWith(bsSingle));
    ShowWindow(Form.Handle(), SW_SHOWNORMAL);
    Form.SetBorderStyle(bsNone, Frameless);
    {
      const TModalLoopWatch MoveLoop(Form.Handle());
      SendMessageW(Form.Handle(), WM_SYSCOMMAND, SC_MOVE, 0);
      EXPECT_TRUE(TModalLoopWatch::Ran) << "no move loop";
    }
    EXPECT_FALSE(Form.InMoveLoop());
    {
      const TModalLoopWatch MenuLoop(Form.Handle());
      SendMessageW(Form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
      EXPECT_EQ(TModalLoopWatch::Ran, Frameless == TFrameless::Movable) << "the window menu";
    }
  }
}

}  // namespace
