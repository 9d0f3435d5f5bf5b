// Program entry: the application with its main form.
#include <windows.h>

#include "app/Unit1.h"
#include "platform/forms/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
