/*
 * Carries a control's font between its Font group in form data and font_. Reading fills a separate
 * copy and assigns it once at the end; writing always gives name and size, and the other entries
 * only when they differ from a new font's defaults.
 */
#include "platform/forms/Font.h"

#include "platform/forms/DesignReader.h"
#include "platform/forms/DesignWriter.h"

namespace platform::forms {

bool WithFont::applyFontGroup(const FormGroup& g, const FormSource& source) {
    // The group's name is wrapped in a property without a value so that is() can compare it
    // ignoring letter case.
    FormProperty probe{g.name, {}, g.line};
    if (!DesignReader(probe, source).is("Font")) return false;
    // Copying leaves the change callback behind, so the setters below notify nobody, and a bad
    // entry throws while font_ is still untouched.
    forms::Font f = font_;
    for (auto& p : g.properties) {
        DesignReader r(p, source);
        if (r.is("Name")) f.Name(r.text());
        else if (r.is("Size")) {
            float s = r.single();
            if (s <= 0 || s > 2048) r.fail("not a font size");
            f.Size(s);
        } else if (r.is("Bold")) f.Bold(r.boolean());
        else if (r.is("Italic")) f.Italic(r.boolean());
        else if (r.is("Underline")) f.Underline(r.boolean());
        else if (r.is("Strikethrough")) f.Strikethrough(r.boolean());
        else if (r.is("Charset")) f.Charset(static_cast<short>(r.integer(0, 255)));
        else r.fail("no such property of a font");
    }
    // Assignment keeps font_'s own callback and runs it once for the whole group.
    font_ = f;
    return true;
}

void WithFont::saveFont(FormNode& node) const {
    FormGroup g;
    g.name = "Font";
    // The put helpers write to a node, so a temporary one collects the properties before they move
    // into the group.
    FormNode tmp;
    putText(tmp, "Name", font_.Name());
    putNumber(tmp, "Size", font_.Size());
    if (font_.Bold()) putBool(tmp, "Bold", true);
    if (font_.Italic()) putBool(tmp, "Italic", true);
    if (font_.Underline()) putBool(tmp, "Underline", true);
    if (font_.Strikethrough()) putBool(tmp, "Strikethrough", true);
    if (font_.Charset()) putNumber(tmp, "Charset", font_.Charset());
    g.properties = std::move(tmp.properties);
    node.groups.push_back(std::move(g));
}

}  // namespace platform::forms
