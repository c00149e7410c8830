/*
 * Reads a control's type information to find what can be listed, edited or called, and converts
 * values to and from text for that list. BrowsableProperties() pairs each readable property with
 * the type its put accepts. ValueFromText() later uses that PutType to convert what was typed, so
 * the two must agree on what VT_EMPTY means.
 */
#include "tools/container/ControlMembers.h"

#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"

namespace mottlet::container {

namespace com = platform::com;

namespace {

com::TypeInfoRef InterfaceOf(com::IDispatch* control) {
    com::TypeInfoRef ref;
    unsigned count = 0;
    // A null control, a failed call or a count of zero all give an empty reference, which callers
    // test before use.
    if (!control || com::FAILED(control->GetTypeInfoCount(&count)) || count == 0) return {};
    if (com::FAILED(control->GetTypeInfo(0, 0, &ref))) return {};
    return ref;
}

constexpr std::uint16_t kNotBrowsable =
    com::FUNCFLAG_FHIDDEN | com::FUNCFLAG_FRESTRICTED | com::FUNCFLAG_FNONBROWSABLE;

// The type a text can be turned into; enumerations are whole numbers.
com::VARTYPE AssignableType(const com::TypeInfoRef& iface, const com::FuncDesc& put) {
    if (put.params.empty()) return com::VT_EMPTY;
    // The new value is the last parameter of a property put; any index arguments come before it.
    const com::TypeDesc& t = put.params.back().type;
    switch (t.vt) {
        case com::VT_I2:
        case com::VT_I4:
        case com::VT_R4:
        case com::VT_R8:
        case com::VT_BOOL:
        case com::VT_BSTR:
        case com::VT_UI1:
        case com::VT_VARIANT:
            return t.vt;
        case com::VT_USERDEFINED: {
            // The named type is looked up through the interface that mentions it. An enumeration
            // gives VT_I4, and other or unresolved types give VT_EMPTY.
            com::TypeInfoRef named = com::resolve(iface, t.userType);
            return named && named->kind == com::TypeKind::Enum ? com::VT_I4 : com::VT_EMPTY;
        }
        default:
            return com::VT_EMPTY;
    }
}

}  // namespace

std::vector<BrowsableProperty> BrowsableProperties(com::IDispatch* control) {
    std::vector<BrowsableProperty> out;
    const com::TypeInfoRef iface = InterfaceOf(control);
    if (!iface) return out;
    for (const com::TypeInfoRef& part : com::interfaceChain(iface)) {
        for (const com::FuncDesc& f : part->funcs) {
            if (f.invkind != com::INVOKE_PROPERTYGET || f.argCount() != 0 ||
                (f.flags & kNotBrowsable))
                continue;
            BrowsableProperty p{f.name, f.memid, com::VT_EMPTY};
            // The get and the put are separate functions sharing one memid. Without a put, PutType
            // stays VT_EMPTY.
            if (const com::FuncDesc* put = com::findFunc(iface, f.memid, com::INVOKE_PROPERTYPUT))
                p.PutType = AssignableType(iface, *put);
            out.push_back(std::move(p));
        }
    }
    return out;
}

bool HasAboutBox(com::IDispatch* control) {
    const com::TypeInfoRef iface = InterfaceOf(control);
    // The match is by dispatch id, so the method's name does not matter.
    return iface && com::findFunc(iface, com::DISPID_ABOUTBOX, com::INVOKE_FUNC) != nullptr;
}

std::u16string ValueText(const com::Variant& value) {
    // Objects, nulls and byte arrays are caught before the general toString() below.
    if (value.isObject()) return u"(object)";
    if (value.isNull()) return u"(null)";
    if (value.isByteArray())
        return u"(" + com::fromUtf8(std::to_string(value.toByteArray().bytes.size())) + u" bytes)";
    if (value.valueType() == com::VT_BOOL) return value.toBool() ? u"True" : u"False";
    return value.toString();
}

com::Variant ValueFromText(const std::u16string& text, const BrowsableProperty& property) {
    com::Variant typed(text);
    // A type the container cannot convert to goes as the text: the control's own put decides.
    if (property.PutType == com::VT_EMPTY || property.PutType == com::VT_VARIANT ||
        property.PutType == com::VT_BSTR)
        return typed;
    // With VT_I4, the text "12" becomes the number 12.
    return typed.changeType(property.PutType);
}

}  // namespace mottlet::container
