#pragma once
// Painting a root's controls: each control adds what it shows to the render tree.
namespace platform::forms {

struct RenderContext {};

}  // namespace platform::forms
