#pragma once
// Form data: the declarative description of a form, user control or property page (its controls
// with their properties, control arrays, pictures, hosted controls with their class and interface
// identifiers and stored property sets), kept as text beside the code. Example:
//
//   # Form data of Form1
//   begin Form Form1
//     Caption = "Form1"
//     BackColor = 0x00000000
//     begin PictureBox Picture1
//       Left = -15
//       Picture = file "intro.bmp"
//       group Font
//         Name = "宋体"
//         Size = 10.5
//       end
//       begin Label Lab(0)
//         Caption = "0s"
//       end
//     end
//     begin Object MottletView2
//       Class = {EB8EC32A-8508-11D2-BA28-0060089950F4}
//       group Stored
//         _extentx = i4 741
//         filedata = bytes file "emblem.gif"
//         giffile = str "(GIF File)"
//       end
//     end
//   end
//
// Lines hold one item each; indentation is free; '#' starts a comment line. Values: numbers
// (decimal, or 0x hex up to 32 bits), True/False, strings in double quotes (UTF-8, with \" \\ \n
// \r \t \uXXXX), {GUID}s, file "asset" (bytes embedded beside the form data), and typed values
// for stored property sets: i2, i4, ui1, r4, r8, bool, str, bytes hex "..." / bytes file "...",
// null, empty.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Guid.h"
#include "platform/com/RuntimeError.h"

namespace platform::forms {

enum class ValueKind {
    Number,   // untyped design value: 1200, -15, 10.5, 0x80000005
    Boolean,  // untyped True / False
    String,
    Guid,
    File,     // file "name": an asset's bytes
    // Typed values, for stored property sets.
    Empty,
    Null,
    I2,
    I4,
    UI1,
    R4,
    R8,
    Bool,
    Str,
    Bytes,    // bytes hex "..." or bytes file "..." (then `file` names the asset)
};

struct FormValue {
    ValueKind kind = ValueKind::Empty;
    double number = 0;             // Number, I2, I4, UI1, R4, R8
    bool boolean = false;          // Boolean, Bool
    std::u16string text;           // String, Str
    com::GUID guid;                // Guid
    std::string file;              // File, and Bytes taken from an asset
    std::vector<std::uint8_t> bytes;  // Bytes (resolved from the asset when loaded)

    friend bool operator==(const FormValue&, const FormValue&) = default;
};

struct FormProperty {
    std::string key;
    FormValue value;
    int line = 0;
};

// A named group of properties: Font, Stored, ...
struct FormGroup {
    std::string name;
    std::vector<FormProperty> properties;
    int line = 0;

    const FormProperty* find(std::string_view key) const;  // letter case ignored
};

struct FormNode {
    std::string kind;  // Form, UserControl, PropertyPage, Label, PictureBox, Object, ...
    std::string name;
    std::optional<int> index;  // a member of a control array
    std::vector<FormProperty> properties;
    std::vector<FormGroup> groups;
    std::vector<FormNode> children;
    int line = 0;

    const FormProperty* find(std::string_view key) const;  // letter case ignored
    const FormGroup* group(std::string_view name) const;
};

// Malformed form data: names the source and the line.
class FormDataError : public com::RuntimeError {
public:
    FormDataError(std::string source, int line, const std::string& message);
    const std::string& sourceName() const { return source_; }
    int line() const { return line_; }

private:
    std::string source_;
    int line_;
};

// Parses one root block. `source` names the text in messages ("Form2.frm").
FormNode parseFormData(std::string_view text, std::string_view source);

// Writes a node back as form data. Bytes values are written inline as hex unless they name an
// asset (`file`), which stays a reference.
std::string writeFormData(const FormNode& root);

}  // namespace platform::forms
