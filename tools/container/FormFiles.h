#pragma once
// Saving and opening the design form's data: the file dialogs that ask for the file, and the
// file's text.
#include <optional>
#include <string>

#include "platform/dialogs/Types.h"

namespace mottlet::container {

// The path the developer chose in the save or open dialog, owned by `owner` and starting in
// `folder`; nothing when the dialog was cancelled.
std::optional<std::string> ChooseFormFile(bool save, platform::dialogs::HWND owner,
                                          const std::string& folder);

// Raise "File not found" (53) or "Path/File access error" (75).
std::string ReadTextFile(const std::string& path);
void WriteTextFile(const std::string& path, const std::string& text);

}  // namespace mottlet::container
