#pragma once
// The body of the form data fuzz target: arbitrary bytes read as a form's data, then a form
// loaded and shown from it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/forms/FormSource.h"

namespace platform::forms::fuzz {

// The assets the fuzzed form data may name: "a.bmp" (a picture), "e.gif" (a two-frame GIF)
// and "x.bin" (bytes that are no picture).
std::span<const FormAsset> fuzzAssets();

// Parses the bytes as form data. What parses must write back to data that parses the same;
// then a form is built from it, hosting the in-process test gauge for any Object, and shown.
// Bad data is a FormDataError (or the error of the control it names), never a crash. True when
// the form loaded.
bool loadFormData(const std::uint8_t* data, std::size_t size);

}  // namespace platform::forms::fuzz
