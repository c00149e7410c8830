#pragma once
// Form data embedded into a program or library at build time, with the assets (pictures, GIF
// bytes, ...) that its `file "name"` values name. CMake (platform/forms/FormData.cmake):
//
//   form_data(velmora Form2 demo/Form2.frm ASSETS demo/ball.jpg demo/emblem.gif)
//
// embeds the text and the assets into target velmora; in the code,
//
//   FORMS_DECLARE_SOURCE(Form2);                      // at namespace scope
//   Form2::Form2() : Form(formSource_Form2()) {}
//
// An asset's name is its path as written after ASSETS, relative to the form data's folder when
// both lie in the same folder ("ball.jpg"), else as written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform::forms {

struct FormAsset {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

struct FormSource {
    std::string_view name;  // "Form2.frm", for messages
    std::string_view text;
    std::span<const FormAsset> assets;
    // The text and assets lie in the program's read-only image (form_data's own tables): after a
    // build their pages can leave memory and are read again from the file if ever needed.
    bool embedded = false;

    // Null when the form data names no such asset.
    const FormAsset* asset(std::string_view assetName) const {
        for (auto& a : assets)
            if (a.name == assetName) return &a;
        return nullptr;
    }
};

}  // namespace platform::forms

// Each module's sources stay its own: the accessor is hidden from other modules.
#define FORMS_DECLARE_SOURCE(NAME) \
    __attribute__((visibility("hidden"))) const ::platform::forms::FormSource& formSource_##NAME()
