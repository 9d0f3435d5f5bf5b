// The main form shown by the run: a show handler that closes it (the program
// does, when no display can be set up) leaves it never shown.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "tests/platform/forms/message_watch.h"
#include "tests/platform/forms/test_form_properties.h"
#include "tests/support/message_pump.h"

namespace {

class TShowForm : public TForm {
 public:
  TShowForm() : TForm(Properties()) {}
  static TFormProperties Properties() { return TestFormProperties(L"Show test"); }
};

struct TShowCase {
  const char* Name;
  bool HandlerShowsWindow;  // without activating it, as a full-screen Direct3D runtime may
  bool HandlerCloses;
  bool Visible;
  bool Active;
};

TEST(FormShow, AMainFormClosedByItsShowHandlerIsNeverShown) {
  // clang-format off
  const TShowCase Cases[] = {
      {.Name = "handler closes",             .HandlerShowsWindow = false, .HandlerCloses = true,  .Visible = false, .Active = false},
      {.Name = "handler shows, then closes", .HandlerShowsWindow = true,  .HandlerCloses = true,  .Visible = false, .Active = false},
      {.Name = "handler does nothing",       .HandlerShowsWindow = false, .HandlerCloses = false, .Visible = true,  .Active = true},
      {.Name = "handler shows",              .HandlerShowsWindow = true,  .HandlerCloses = false, .Visible = true,  .Active = true},
  };
  // clang-format on
  for (const TShowCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Application->Initialize();
    TShowForm* Form = nullptr;
    Application->CreateForm(Form);
    ASSERT_EQ(Application->MainForm(), Form);
    const HWND Window = Form->Handle();
    Form->OnShow = [&](TComponent*) {
      if (Case.HandlerShowsWindow) ShowWindow(Window, SW_SHOWNA);
      if (Case.HandlerCloses) Form->Close();
    };
    const TMessageWatch Watch(Window);
    Form->Show();
    EXPECT_EQ(IsWindowVisible(Window) != FALSE, Case.Visible);
    EXPECT_EQ(GetActiveWindow() == Window, Case.Active);
    EXPECT_EQ(Watch.Saw(WM_ACTIVATE), Case.Active);
    // Shown by nobody but the handler.
    EXPECT_EQ(Watch.Saw(WM_SHOWWINDOW, TRUE), Case.Visible || Case.HandlerShowsWindow);
    EXPECT_EQ(Application->Terminated(), Case.HandlerCloses);
    Application->DestroyComponents();
    DrainMessages();  // what a closed main form left: the quit message
  }
}

// Shown, a form is painted at once, not only when a message loop next looks
// at the queue.
TEST(FormShow, AShownFormIsPaintedAtOnce) {
  TShowForm Form;
  const TMessageWatch Watch(Form.Handle());
  Form.Show();
  EXPECT_TRUE(Watch.Saw(WM_PAINT));
  DrainMessages();  // what a closed main form left: the quit message
}

// A form that is not the main one, closed, is only hidden: shown again, it
// shows (the close is not taken for one by its show handler).
TEST(FormShow, AFormClosedAndShownAgainShows) {
  TShowForm Form;
  Form.Show();
  Form.Close();
  EXPECT_FALSE(IsWindowVisible(Form.Handle()));
  Form.Show();
  EXPECT_TRUE(IsWindowVisible(Form.Handle()));
  DrainMessages();  // what a closed main form left: the quit message
}

}  // namespace
