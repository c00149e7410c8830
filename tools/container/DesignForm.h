#pragma once
// The form the container places controls on: built from form data text that it owns, hosting
// its controls in design mode (Ambient UserMode False), and saved back as form data.
#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/FormSource.h"

namespace mottlet::container {

namespace detail {
// The text outlives the form built from it: it is initialised first.
struct OwnedSource {
    OwnedSource(std::string name, std::string text);
    std::string ownedName_;
    std::string ownedText_;
    platform::forms::FormSource ownedSource_;
};
}  // namespace detail

class DesignForm final : private detail::OwnedSource, public platform::forms::Form {
  public:
    // `name` names the data in messages ("form1.frm, line 4: ...").
    DesignForm(std::string name, std::string text);

    // The form data of an empty design form.
    static std::string emptyFormData();

    const std::string& text() const { return ownedText_; }

    // The form lives as long as the container: its close box does not unload it.
    void Form_QueryUnload(short& Cancel, short UnloadMode) override;
};

}  // namespace mottlet::container
