#pragma once
// Helpers for writing design properties back as form data.
#include <string>

#include "platform/forms/FormData.h"

namespace platform::forms {

FormValue num(double v);
FormValue flag(bool v);
FormValue str(const std::u16string& v);
void putDesign(FormNode& node, std::string key, FormValue v);
void putNumber(FormNode& node, std::string key, double v);
void putBool(FormNode& node, std::string key, bool v);
void putText(FormNode& node, std::string key, const std::u16string& v);

}  // namespace platform::forms
