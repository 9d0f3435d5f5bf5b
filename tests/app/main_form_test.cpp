// The main form: its stored description and its handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/Unit1_frame.h"
#include "platform/forms/application.h"
#include "tests/app/fake_display_scene.h"
#include "tests/support/fake_d3d9_calls.h"
#include "tests/support/saved_carousel_state.h"

namespace {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Application->CreateForm(Form1);
  }
  void TearDown() override { Application->DestroyComponents(); }

  const TSavedCarouselState Saved;
};

TEST_F(MainFormTest, DescriptionHoldsTheDesignedValues) {
  const auto& Props = Form1Resource.Form.Properties;
  EXPECT_EQ(Props.Left, 785);
  EXPECT_EQ(Props.Top, 554);
  EXPECT_EQ(Props.Width, 319);
  EXPECT_EQ(Props.Height, 200);
  EXPECT_EQ(Props.Caption, L"Form1");
  EXPECT_EQ(Props.Color, clBtnFace);
  EXPECT_EQ(Props.Font.Charset, DEFAULT_CHARSET);
  EXPECT_EQ(Props.Font.Color, clWindowText);
  EXPECT_EQ(Props.Font.Height, -11);
  EXPECT_EQ(Props.Font.Name, L"MS Sans Serif");
  EXPECT_EQ(Props.Font.Style, 0);
  EXPECT_FALSE(Props.OldCreateOrder);
  EXPECT_EQ(Props.PixelsPerInch, 96);
  EXPECT_EQ(Props.TextHeight, 13);
  EXPECT_EQ(Form1Resource.Form.OnShow, &TForm1::FormShow);
  EXPECT_EQ(Form1Resource.Form.OnKeyDown, &TForm1::FormKeyDown);
  EXPECT_EQ(Form1Resource.Form.OnKeyUp, &TForm1::FormKeyUp);
  EXPECT_EQ(Form1Resource.Form.OnDestroy, &TForm1::FormDestroy);
  EXPECT_EQ(Form1Resource.Timer1.Interval, 10u);
  EXPECT_EQ(Form1Resource.Timer1.OnTimer, &TForm1::Timer1Timer);
  EXPECT_EQ(Form1Resource.Timer1.DesignLeft, 40);
  EXPECT_EQ(Form1Resource.Timer1.DesignTop, 24);
}

TEST_F(MainFormTest, CreatedFormIsTheMainFormWithItsWindowAndArmedTimer) {
  EXPECT_EQ(Application->MainForm(), Form1);
  ASSERT_TRUE(IsWindow(Form1->Handle()));
  RECT Rect;
  GetWindowRect(Form1->Handle(), &Rect);
  EXPECT_EQ(Rect.left, 785);
  EXPECT_EQ(Rect.top, 554);
  EXPECT_EQ(Rect.right - Rect.left, 319);
  EXPECT_EQ(Rect.bottom - Rect.top, 200);
  wchar_t Caption[16] = {};
  GetWindowTextW(Form1->Handle(), Caption, 16);
  EXPECT_STREQ(Caption, L"Form1");
  ASSERT_NE(Form1->Timer1, nullptr);
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->Timer1->Interval(), 10u);
  EXPECT_TRUE(Form1->OnShow && Form1->OnKeyUp && Form1->OnDestroy && Form1->Timer1->OnTimer);
}

TEST_F(MainFormTest, EscapeReleasedClosesAndOtherKeysDoNothing) {
  for (WORD Key : {WORD{VK_RIGHT}, WORD{VK_LEFT}, WORD{'A'}, WORD{VK_RETURN}}) {
    WORD Seen = Key;
    Form1->FormKeyUp(Form1, Seen, 0);
    EXPECT_FALSE(Application->Terminated()) << Key;
    EXPECT_EQ(Seen, Key);
  }
  WORD Escape = VK_ESCAPE;
  Form1->FormKeyUp(Form1, Escape, static_cast<TShiftState>(TShiftKey::Shift));
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Escape, VK_ESCAPE);
}

// The background's texture, then the sheet's, then the device and its
// Direct3D object: nothing of the display outlives the form.
TEST(MainFormDestroyTest, DisposesBackgroundThenSheetThenShutsDown) {
  TFakeDisplayScene Scene(/*WithImages=*/true);
  Form1->FormShow(Form1);
  ASSERT_NE(SheetTex, nullptr);
  ASSERT_NE(BackTex, nullptr);
  Form1->FormDestroy(Form1);
  // The sheet is read first: texture 1; the background texture 2.
  EXPECT_EQ(Scene.World.Destroyed,
            (std::vector<std::string>{"Texture 2", "Texture 1", "Device", "Direct3D"}));
  EXPECT_EQ(Device, nullptr);
  EXPECT_EQ(SheetTex, nullptr);
  EXPECT_EQ(BackTex, nullptr);
}

TEST(MainFormDestroyTest, AfterFailedLoadsLetsGoOfTheDeviceAlone) {
  TFakeDisplayScene Scene;  // no images in the working directory
  Form1->FormShow(Form1);
  ASSERT_EQ(SheetTex, nullptr);
  ASSERT_EQ(BackTex, nullptr);
  Form1->FormDestroy(Form1);
  EXPECT_EQ(Scene.World.Destroyed, (std::vector<std::string>{"Device", "Direct3D"}));
}

TEST(MainFormTickTest, DrawsOneFrameAndNothingBeforeTheFormIsShown) {
  TFakeDisplayScene Scene;
  const std::int32_t Before = FrameCount;
  Form1->Timer1Timer(Form1->Timer1);  // no display yet
  EXPECT_EQ(FrameCount, Before);
  EXPECT_TRUE(Scene.World.Calls.empty());

  Form1->FormShow(Form1);
  Scene.World.Calls.clear();
  Form1->Timer1Timer(Form1->Timer1);
  EXPECT_EQ(FrameCount, Before + 1);
  ASSERT_FALSE(Scene.World.Calls.empty());
  EXPECT_EQ(Scene.World.Calls.back(), PresentCall(Form1->Handle()));
  EXPECT_EQ(Scene.World.Calls.front().Name, "Clear") << "no question to an undisturbed device";
}

}  // namespace
