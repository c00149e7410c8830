#pragma once
// The font of a control (the standard font object): face, size in points, style, character set.
#include <functional>
#include <string>

#include "platform/forms/FormData.h"
#include "platform/forms/FormSource.h"
#include "platform/gdi/Font.h"

namespace platform::forms {

class Font {
public:
    const std::u16string& Name() const { return name_; }
    void Name(std::u16string v) { set(name_, std::move(v)); }
    float Size() const { return size_; }
    void Size(float v) { set(size_, v); }
    bool Bold() const { return bold_; }
    void Bold(bool v) { set(bold_, v); }
    bool Italic() const { return italic_; }
    void Italic(bool v) { set(italic_, v); }
    bool Underline() const { return underline_; }
    void Underline(bool v) { set(underline_, v); }
    bool Strikethrough() const { return strikethrough_; }
    void Strikethrough(bool v) { set(strikethrough_, v); }
    short Charset() const { return charset_; }
    void Charset(short v) { set(charset_, v); }

    gdi::Font toGdi() const {
        return {name_, size_, bold_, italic_, underline_, strikethrough_, charset_};
    }

    // Called after any change, so that the owning control can measure and repaint.
    void onChange(std::function<void()> f) { onChange_ = std::move(f); }

    Font() = default;
    Font(const Font& o) { assign(o); }
    Font& operator=(const Font& o) {
        assign(o);
        if (onChange_) onChange_();
        return *this;
    }

private:
    template <class T, class V>
    void set(T& field, V&& v) {
        field = std::forward<V>(v);
        if (onChange_) onChange_();
    }
    void assign(const Font& o) {
        name_ = o.name_;
        size_ = o.size_;
        bold_ = o.bold_;
        italic_ = o.italic_;
        underline_ = o.underline_;
        strikethrough_ = o.strikethrough_;
        charset_ = o.charset_;
    }

    std::u16string name_ = u"MS Sans Serif";
    float size_ = 8.25f;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethrough_ = false;
    short charset_ = 0;
    std::function<void()> onChange_;
};

// A control with a font: `Label1().Font().Bold(true)`. Form data gives it as a group:
//   group Font
//     Name = "宋体"
//     Size = 10.5
//     Bold = True
//     Charset = 134
//   end
class WithFont {
public:
    forms::Font& Font() { return font_; }
    const forms::Font& Font() const { return font_; }
    void Font(const forms::Font& f) { font_ = f; }

protected:
    // False when the group is not "Font"; malformed entries raise a FormDataError.
    bool applyFontGroup(const FormGroup& g, const FormSource& source);
    void saveFont(FormNode& node) const;
    forms::Font font_;
};

}  // namespace platform::forms
