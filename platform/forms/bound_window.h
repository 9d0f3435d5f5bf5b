// Windows of the framework's own classes, each bound to the object that
// handles its messages: the class is registered on first use, and the object
// gets every message of the window from the first one, WM_NCCREATE, until
// the window is destroyed.
#pragma once

#include <windows.h>

class TMessageTarget {
 public:
  virtual ~TMessageTarget() = default;
  virtual LRESULT HandleMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) = 0;
};

struct TWindowClass {
  const wchar_t* Name;
  const char* Purpose;  // what the window is for, in the error when it cannot be made
  UINT Style = 0;
  WORD Cursor = 0;           // a system cursor's id, or 0 for none
  bool ProgramIcon = false;  // the program's own icon (program_icon.h), or none
};

struct TWindowLayout {
  const wchar_t* Caption = L"";
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  HWND Parent = nullptr;  // HWND_MESSAGE for a window that only receives messages
};

// Raises std::runtime_error "Cannot create the window of <Purpose>" when
// Windows refuses the window; nothing is left behind then.
HWND CreateBoundWindow(const TWindowClass& Class, const TWindowLayout& Layout,
                       TMessageTarget& Target);

// Lets go of the target, so that no further message reaches it, and
// destroys the window.
void DestroyBoundWindow(HWND Window);
