// The main form: its stored description and its handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/forms/application.h"
#include "tests/support/key_stubs.h"
#include "tests/support/recording_device.h"

namespace {

std::vector<TDeviceCall> CallsOfDestroyedDevice;

// Keeps its record of calls when FormDestroy deletes it.
class TKeptRecordingDevice : public TRecordingDevice {
 public:
  ~TKeptRecordingDevice() override { CallsOfDestroyedDevice = Calls; }
};

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Application->CreateForm(Form1);
    Device = nullptr;
    SheetTex = BackTex = nullptr;
    CallsOfDestroyedDevice.clear();
  }
  void TearDown() override { Application->DestroyComponents(); }
};

TEST_F(MainFormTest, DescriptionHoldsTheDesignedValues) {
  const auto& P = Form1Resource.Form.Properties;
  EXPECT_EQ(P.Left, 785);
  EXPECT_EQ(P.Top, 554);
  EXPECT_EQ(P.Width, 319);
  EXPECT_EQ(P.Height, 200);
  EXPECT_EQ(P.Caption, L"Form1");
  EXPECT_EQ(P.Color, clBtnFace);
  EXPECT_EQ(P.Font.Charset, DEFAULT_CHARSET);
  EXPECT_EQ(P.Font.Color, clWindowText);
  EXPECT_EQ(P.Font.Height, -11);
  EXPECT_EQ(P.Font.Name, L"MS Sans Serif");
  EXPECT_EQ(P.Font.Style, 0);
  EXPECT_FALSE(P.OldCreateOrder);
  EXPECT_EQ(P.PixelsPerInch, 96);
  EXPECT_EQ(P.TextHeight, 13);
  EXPECT_EQ(Form1Resource.Form.OnShow, &TForm1::FormShow);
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
  RECT R;
  GetWindowRect(Form1->Handle(), &R);
  EXPECT_EQ(R.left, 785);
  EXPECT_EQ(R.top, 554);
  EXPECT_EQ(R.right - R.left, 319);
  EXPECT_EQ(R.bottom - R.top, 200);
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

TEST_F(MainFormTest, DestroyDisposesBackgroundThenSheetThenShutsDown) {
  auto* device = new TKeptRecordingDevice;
  Device = device;
  SheetTex = device->NewTexture(500, 300);
  BackTex = device->NewTexture(64, 64);
  const PTextureInfo sheet = SheetTex, back = BackTex;
  device->Calls.clear();
  Form1->FormDestroy(Form1);
  ASSERT_EQ(CallsOfDestroyedDevice.size(), 3u);
  EXPECT_EQ(CallsOfDestroyedDevice[0], (TDeviceCall{"DisposeTexture", {}, back}));
  EXPECT_EQ(CallsOfDestroyedDevice[1], (TDeviceCall{"DisposeTexture", {}, sheet}));
  EXPECT_EQ(CallsOfDestroyedDevice[2].Name, "Shutdown");
}

TEST_F(MainFormTest, DestroyAfterFailedLoadsDisposesNullTexturesHarmlessly) {
  Device = new TKeptRecordingDevice;
  Form1->FormDestroy(Form1);
  ASSERT_EQ(CallsOfDestroyedDevice.size(), 3u);
  EXPECT_EQ(CallsOfDestroyedDevice[0], (TDeviceCall{"DisposeTexture", {}, nullptr}));
  EXPECT_EQ(CallsOfDestroyedDevice[1], (TDeviceCall{"DisposeTexture", {}, nullptr}));
}

TEST_F(MainFormTest, TickDrawsOneFrameAndNothingWithoutADevice) {
  const std::int32_t Before = FrameCount;
  Form1->Timer1Timer(Form1->Timer1);  // no device yet
  EXPECT_EQ(FrameCount, Before);

  TRecordingDevice device;
  Device = &device;
  AsyncKeyState = &NoKeyPressed;
  Form1->Timer1Timer(Form1->Timer1);
  EXPECT_EQ(FrameCount, Before + 1);
  EXPECT_EQ(device.Names().back(), "Flip");
  AsyncKeyState = &GetAsyncKeyState;
  Device = nullptr;
}

}  // namespace
