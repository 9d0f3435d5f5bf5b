// The application object: creates the forms, shows the main form, runs the
// message loop and reports exceptions that reach it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/exception_report.h"
#include "platform/forms/form.h"

class TApplication {
 public:
  // Installs ShowException as the report of the forms' and timers' handlers.
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();

  // Builds a form; the first one created becomes the main form. A form that
  // cannot be built is reported and ends the run before it begins; Reference
  // is null then.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference) {
    Reference = nullptr;
    Guard([&] {
      auto Form = std::make_unique<TFormClass>();
      TFormClass* Built = Form.get();
      Adopt(std::move(Form));
      Reference = Built;
    });
    if (!Reference) Terminate();
  }

  // Shows the main form (its show event runs before any message is handled),
  // loops over messages until terminated, then destroys the forms.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  TForm* MainForm() const { return FMainForm; }

  // Destroys the forms, newest first; Run ends with it.
  void DestroyComponents();

  void ShowException(const std::string& Message) noexcept;

  // Replaces the default report, a message box with the exception's text.
  std::function<void(const std::string& Message)> OnException;
  std::wstring Title = L"Project1";

 private:
  void Adopt(std::unique_ptr<TForm> Form);
  void RunMessageLoop();

  std::vector<std::unique_ptr<TForm>> FForms;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
};

extern TApplication* Application;
