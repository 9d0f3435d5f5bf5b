// The main form: its stored description and its handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/forms/application.h"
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
  const auto& p = Form1Resource.Form.Properties;
  EXPECT_EQ(p.Left, 785);
  EXPECT_EQ(p.Top, 554);
  EXPECT_EQ(p.Width, 319);
  EXPECT_EQ(p.Height, 200);
  EXPECT_EQ(p.Caption, L"Form1");
  EXPECT_EQ(p.Color, clBtnFace);
  EXPECT_EQ(p.Font.Charset, DEFAULT_CHARSET);
  EXPECT_EQ(p.Font.Color, clWindowText);
  EXPECT_EQ(p.Font.Height, -11);
  EXPECT_EQ(p.Font.Name, L"MS Sans Serif");
  EXPECT_EQ(p.Font.Style, 0);
  EXPECT_FALSE(p.OldCreateOrder);
  EXPECT_EQ(p.PixelsPerInch, 96);
  EXPECT_EQ(p.TextHeight, 13);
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
  RECT r;
  GetWindowRect(Form1->Handle(), &r);
  EXPECT_EQ(r.left, 785);
  EXPECT_EQ(r.top, 554);
  EXPECT_EQ(r.right - r.left, 319);
  EXPECT_EQ(r.bottom - r.top, 200);
  wchar_t caption[16] = {};
  GetWindowTextW(Form1->Handle(), caption, 16);
  EXPECT_STREQ(caption, L"Form1");
  ASSERT_NE(Form1->Timer1, nullptr);
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->Timer1->Interval(), 10u);
  EXPECT_TRUE(Form1->OnShow && Form1->OnKeyUp && Form1->OnDestroy && Form1->Timer1->OnTimer);
}

TEST_F(MainFormTest, EscapeReleasedClosesAndOtherKeysDoNothing) {
  for (WORD key : {WORD{VK_RIGHT}, WORD{VK_LEFT}, WORD{'A'}, WORD{VK_RETURN}}) {
    WORD seen = key;
    Form1->FormKeyUp(Form1, seen, 0);
    EXPECT_FALSE(Application->Terminated()) << key;
    EXPECT_EQ(seen, key);
  }
  WORD escape = VK_ESCAPE;
  Form1->FormKeyUp(Form1, escape, static_cast<TShiftState>(TShiftKey::Shift));
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(escape, VK_ESCAPE);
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
  const std::int32_t before = FrameCount;
  Form1->Timer1Timer(Form1->Timer1);  // no device yet
  EXPECT_EQ(FrameCount, before);

  TRecordingDevice device;
  Device = &device;
  AsyncKeyState = [](int) -> SHORT { return 0; };
  Form1->Timer1Timer(Form1->Timer1);
  EXPECT_EQ(FrameCount, before + 1);
  EXPECT_EQ(device.Names().back(), "Flip");
  AsyncKeyState = &GetAsyncKeyState;
  Device = nullptr;
}

}  // namespace
