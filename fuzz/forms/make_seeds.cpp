// Writes the seed inputs of the form data fuzz target with the run time's form data writer:
//   forms_fuzz_seeds fuzz/forms/corpus
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/forms/FormData.h"

using namespace platform::forms;

namespace {

// Binary mode keeps the written text byte for byte. The temporary stream closes at the end of the
// statement, so the file is complete on return.
void write(const std::filesystem::path& file, const FormNode& node) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << writeFormData(node);
}

// Sets the kind and leaves the payload at its default. The helpers below fill the member that goes
// with the kind; hosted() calls it directly for Null and Empty, which carry none.
FormValue value(ValueKind kind) {
    FormValue v;
    v.kind = kind;
    return v;
}
// One double carries plain Number as well as the sized kinds hosted() passes, so the number should
// fit its kind: UI1 gets 7, R4 gets 0.5.
FormValue number(double n, ValueKind kind = ValueKind::Number) {
    FormValue v = value(kind);
    v.number = n;
    return v;
}
FormValue text(std::u16string t, ValueKind kind = ValueKind::String) {
    FormValue v = value(kind);
    v.text = std::move(t);
    return v;
}
FormValue flag(bool b, ValueKind kind = ValueKind::Boolean) {
    FormValue v = value(kind);
    v.boolean = b;
    return v;
}
// Stores a name, not contents. As File it names a picture; as Bytes it stands for stored bytes,
// and v.bytes then stays empty. The name should be one that fuzzAssets() lists.
FormValue asset(std::string name, ValueKind kind = ValueKind::File) {
    FormValue v = value(kind);
    v.file = std::move(name);
    return v;
}
// The parse result is dereferenced unchecked, so pass a well-formed literal with its braces.
FormValue guid(const char* g) {
    FormValue v = value(ValueKind::Guid);
    v.guid = *platform::com::parseGuid(g);
    return v;
}
FormProperty prop(std::string key, FormValue value) {
    FormProperty p;
    p.key = std::move(key);
    p.value = std::move(value);
    return p;
}

// An index marks an element of a control array; without one the node is a single control, which
// differs from index 0. Groups are not a parameter, so a caller adds them to the returned node.
FormNode node(std::string kind, std::string name, std::vector<FormProperty> properties,
              std::vector<FormNode> children = {}, std::optional<int> index = {}) {
    FormNode n;
    n.kind = std::move(kind);
    n.name = std::move(name);
    n.index = index;
    n.properties = std::move(properties);
    n.children = std::move(children);
    return n;
}

FormGroup font(std::u16string name, double size) {
    FormGroup g;
    g.name = "Font";
    g.properties = {prop("Name", text(std::move(name))), prop("Size", number(size)), prop("Bold", flag(true)),
                    prop("Charset", number(134))};
    return g;
}

// Every kind of control, as a sample form holds them.
FormNode everyKind() {
    FormNode label = node("Label", "lblTitle", {prop("Caption", text(u"定义：自由落体")), prop("AutoSize", flag(true)),
                                                prop("BackStyle", number(1)), prop("BackColor", number(0x00008000)),
                                                prop("Left", number(300)), prop("Top", number(150))});
    // The group has to go on before the form is built below, because the child list copies label.
    label.groups.push_back(font(u"宋体", 12));
    FormNode box = node("PictureBox", "Picture1",
                        {prop("Left", number(300)), prop("Top", number(900)), prop("Width", number(3000)),
                         prop("Height", number(1500)), prop("BackColor", number(0x00C0E0FF)), prop("TabIndex", number(3)),
                         prop("Picture", asset("a.bmp")), prop("AutoRedraw", flag(true)), prop("BorderStyle", number(1))},
                        {node("Label", "labInner", {prop("Caption", text(u"S1")), prop("BackStyle", number(0)),
                                                    prop("Width", number(600)), prop("Height", number(300))}),
                         node("Line", "linInner", {prop("X1", number(105)), prop("Y1", number(1200)), prop("X2", number(2505)),
                                                   prop("Y2", number(1200)), prop("BorderWidth", number(3))})});
    // imgStrip has index 1 with no index 0 beside it, so an array that starts above zero is
    // covered too.
    FormNode form = node(
        "Form", "Sample",
        {prop("Caption", text(u"Sample")), prop("BorderStyle", number(0)), prop("BackColor", number(0x00404040)),
         prop("Width", number(9000)), prop("Height", number(6000))},
        {label, box,
         node("Image", "imgBall", {prop("Picture", asset("e.gif")), prop("Left", number(3600)), prop("Top", number(900))}),
         node("Image", "imgStrip", {prop("Picture", asset("a.bmp")), prop("Stretch", flag(true)), prop("Width", number(1200)),
                                    prop("Height", number(300))}, {}, 1),
         node("Line", "Line2", {prop("X1", number(300)), prop("Y1", number(2850)), prop("X2", number(4500)),
                                prop("Y2", number(2850)), prop("BorderColor", number(0x0000FFFF)), prop("BorderStyle", number(3))}),
         node("Timer", "Timer1", {prop("Interval", number(500)), prop("Enabled", flag(true))}),
         node("CheckBox", "chkOn", {prop("Caption", text(u"&Running")), prop("Value", number(1)), prop("TabIndex", number(1))}),
         node("CommandButton", "cmdGo", {prop("Caption", text(u"&Go")), prop("Width", number(1500)), prop("Height", number(450))}),
         node("TextBox", "txtNote", {prop("Text", text(u"line one\r\nline two")), prop("MultiLine", flag(true)),
                                     prop("ScrollBars", number(2)), prop("Locked", flag(true))})});
    return form;
}

// A hosted control with a stored set holding a value of every kind.
FormNode hosted() {
    // These properties name the control and place it on the form; its own settings go in the
    // Stored group below.
    FormNode gauge = node("Object", "Gauge1",
                          {prop("Class", guid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000004}")),
                           prop("Events", guid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000003}")),
                           prop("Left", number(120)), prop("Top", number(240)), prop("Width", number(900)),
                           prop("Height", number(450)), prop("TabIndex", number(1)), prop("ToolTipText", text(u"gauge"))});
    FormValue hex = value(ValueKind::Bytes);
    hex.bytes = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61};
    FormGroup stored;
    stored.name = "Stored";
    // The extents agree with the size above at 2540 units to 1440: 900 * 2540 / 1440 is 1587.5,
    // kept as 1588, and 450 gives 793.75, kept as 794. Change them together.
    stored.properties = {prop("_extentx", number(1588, ValueKind::I4)), prop("_extenty", number(794, ValueKind::I4)),
                         prop("value", number(5, ValueKind::I4)), prop("caption", text(u"定义", ValueKind::Str)),
                         prop("running", flag(true, ValueKind::Bool)), prop("border", number(0, ValueKind::I2)),
                         prop("small", number(7, ValueKind::UI1)), prop("half", number(0.5, ValueKind::R4)),
                         prop("double", number(2.5, ValueKind::R8)), prop("hex", hex),
                         prop("asset", asset("e.gif", ValueKind::Bytes)), prop("junk", asset("x.bin", ValueKind::Bytes)), prop("none", value(ValueKind::Null)),
                         prop("nothing", value(ValueKind::Empty))};
    gauge.groups.push_back(stored);
    return node("Form", "Host", {prop("Width", number(6000)), prop("Height", number(4000))}, {gauge});
}

// Arrays and nested containers.
FormNode nested() {
    // Both labels are named Lab and differ by index, 0 and 1, which makes them one control array
    // inside a container.
    FormNode inner = node("PictureBox", "Inner", {prop("ScaleMode", number(3)), prop("Width", number(1500)), prop("Height", number(900))},
                          {node("Label", "Lab", {prop("Caption", text(u"0s"))}, {}, 0),
                           node("Label", "Lab", {prop("Caption", text(u"1s"))}, {}, 1)});
    // Puts a box inside a box, so the labels sit three containers deep: Nested, Outer, Inner.
    FormNode outer = node("PictureBox", "Outer", {prop("Width", number(3000)), prop("Height", number(2000))}, {inner});
    // The caption's quotes, backslash, tab and Chinese text are characters the writer has to
    // encode so that the parser reads them back.
    return node("Form", "Nested",
                {prop("Caption", text(u"嵌套 \"quoted\" \\ \t")), prop("WindowState", number(2)), prop("StartUpPosition", number(2))},
                {outer, node("Image", "Shap", {prop("Picture", asset("e.gif"))}, {}, 1)});
}

}  // namespace

// The four file names must match the list in the TheSeedsLoad test, which opens them by name and
// requires that each one loads.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    // The tests look for the inputs under corpus/forms, so the argument is the corpus directory
    // itself.
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "forms";
    // An ofstream does not create missing directories, so this comes before the writes.
    std::filesystem::create_directories(dir);
    write(dir / "every-kind", everyKind());
    write(dir / "hosted", hosted());
    write(dir / "nested", nested());
    // The smallest seed: a kind and a name, with no properties or children.
    write(dir / "empty-form", node("Form", "Form1", {}));
    return 0;
}
