#pragma once
// The program's forms: default instances, Load, Unload, End, and the program's entry.
//
//   class Form1 : public platform::forms::Form { ... };
//   int main() {
//       platform::desktop::install();             // or platform::headless::install()
//       return platform::forms::runProgram<Form1>();
//   }
//
// Inside procedures: instance<Form2>().Show(); Load(instance<Form2>()); Unload(*this); End();
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/forms/Form.h"

namespace platform::forms {

namespace detail {
Form* findInstance(std::type_index type);
Form& addInstance(std::type_index type, std::unique_ptr<Form> form);
void releaseInstance(std::type_index type);
}  // namespace detail

// The form's default instance, made on first use (its Form_Initialize runs then; it is not loaded
// until Load or Show, or until one of its controls is reached).
template <class T>
T& instance() {
    if (Form* f = detail::findInstance(typeid(T))) return static_cast<T&>(*f);
    return static_cast<T&>(detail::addInstance(typeid(T), std::make_unique<T>()));
}
template <class T>
bool hasInstance() {
    return detail::findInstance(typeid(T)) != nullptr;
}
// Empties the default instance (Set Form = Nothing): unloaded silently if loaded, then released;
// Form_Terminate runs.
template <class T>
void releaseInstance() {
    detail::releaseInstance(typeid(T));
}

void Load(Form& form);
void Unload(Form& form);
// Every loaded form, in the order they were loaded.
std::vector<Form*> loadedForms();
// Called by Form.
void formLoaded(Form& form);
void formUnloaded(Form& form);

// Ends the program at once: no further procedure runs; every form and hosted control goes.
[[noreturn]] void End();
bool ended();

// Loads and shows the start-up form and runs the loop until no form is loaded or End. Returns
// the exit status: 1 when an untrapped run-time error ended the program (its box shown), else 0.
int runProgram(Form& startup);
template <class T>
int runProgram() {
    return runProgram(instance<T>());
}

// Tests: unload every form silently, release every default instance, clear End.
void resetForms();

}  // namespace platform::forms
