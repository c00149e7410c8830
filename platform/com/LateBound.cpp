/*
 * Calls members of an IDispatch object by name or by id and reports failure as a thrown
 * RuntimeError. The name overloads first look up the id and then call the id overloads, which all
 * end in invokeMember. That is where arguments are put into COM order and a failed HRESULT becomes
 * an exception.
 */
#include "platform/com/LateBound.h"

#include <algorithm>

#include "platform/com/DispatchError.h"

namespace platform::com {

namespace {
// Lets a null object raise errObjectVariableNotSet before anything is called through it.
IDispatch* require(IDispatch* object) {
    if (!object) raiseError(errObjectVariableNotSet);
    return object;
}
}  // namespace

DISPID dispIdOf(IDispatch* object, std::u16string_view name) {
    const std::u16string names[1] = {std::u16string(name)};
    DISPID id = DISPID_UNKNOWN;
    HRESULT h = require(object)->GetIDsOfNames(IID_NULL, names, LOCALE_USER_DEFAULT, &id);
    if (FAILED(h)) raiseDispatchError(h);
    return id;
}

Variant invokeMember(IDispatch* object, DISPID member, std::uint16_t flags, std::vector<Variant> args) {
    require(object);
    // Callers pass arguments in natural order, but rgvarg wants the last one first: Add(2, "3") is
    // sent as {"3", 2}. The vector is this function's own and outlives the Invoke call.
    std::reverse(args.begin(), args.end());
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    params.rgvarg = args.data();
    params.cArgs = static_cast<unsigned>(args.size());
    // A put has to name its new value with DISPID_PROPERTYPUT, also when it is a put by reference.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    Variant result;
    EXCEPINFO info;
    unsigned argErr = 0;
    HRESULT h = object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result,
                               &info, &argErr);
    if (FAILED(h)) raiseDispatchError(h, &info);
    return result;
}

Variant getProperty(IDispatch* object, DISPID member, std::vector<Variant> args) {
    return invokeMember(object, member, DISPATCH_PROPERTYGET, std::move(args));
}
Variant getProperty(IDispatch* object, std::u16string_view name, std::vector<Variant> args) {
    return getProperty(object, dispIdOf(object, name), std::move(args));
}

void putProperty(IDispatch* object, DISPID member, Variant value, std::vector<Variant> args) {
    // The new value goes after any index arguments, so the reversal brings it to rgvarg[0], where
    // the single named argument belongs.
    args.push_back(std::move(value));
    invokeMember(object, member, DISPATCH_PROPERTYPUT, std::move(args));
}
void putProperty(IDispatch* object, std::u16string_view name, Variant value, std::vector<Variant> args) {
    putProperty(object, dispIdOf(object, name), std::move(value), std::move(args));
}

void putRefProperty(IDispatch* object, DISPID member, Variant value) {
    invokeMember(object, member, DISPATCH_PROPERTYPUTREF, {std::move(value)});
}
void putRefProperty(IDispatch* object, std::u16string_view name, Variant value) {
    putRefProperty(object, dispIdOf(object, name), std::move(value));
}

Variant callMethod(IDispatch* object, DISPID member, std::vector<Variant> args) {
    return invokeMember(object, member, DISPATCH_METHOD, std::move(args));
}
Variant callMethod(IDispatch* object, std::u16string_view name, std::vector<Variant> args) {
    return callMethod(object, dispIdOf(object, name), std::move(args));
}

}  // namespace platform::com
