/*
 * Carries run-time errors across a dispatch call: exceptionResult packs a RuntimeError into
 * EXCEPINFO, and errorFromDispatch rebuilds one from the HRESULT and that record. Both directions
 * share one encoding, the number in the low 16 bits under 0x800A0000, so 13 travels as 0x800A000D
 * and comes back as 13.
 */
#include "platform/com/DispatchError.h"

namespace platform::com {

namespace {
constexpr std::uint32_t kFacilityControl = 0x800A0000u;

// A failure HRESULT without an entry here comes back unchanged and so negative; errorFromDispatch
// uses the sign to choose the general automation text.
int numberOf(HRESULT h) {
    auto u = static_cast<std::uint32_t>(h);
    if ((u & 0xFFFF0000u) == kFacilityControl) return static_cast<int>(u & 0xFFFFu);
    switch (h) {
        case DISP_E_MEMBERNOTFOUND:
        case DISP_E_UNKNOWNNAME: return errMemberNotFound;
        case DISP_E_TYPEMISMATCH: return errTypeMismatch;
        case DISP_E_OVERFLOW: return errOverflow;
        case DISP_E_BADINDEX: return errSubscriptOutOfRange;
        case DISP_E_BADPARAMCOUNT: return errWrongArgumentCount;
        case DISP_E_PARAMNOTOPTIONAL: return errArgumentNotOptional;
        case DISP_E_PARAMNOTFOUND: return errNamedArgumentNotFound;
        case DISP_E_NONAMEDARGS: return errNoNamedArguments;
        case E_OUTOFMEMORY: return errOutOfMemory;
        case E_INVALIDARG: return errInvalidProcedureCall;
        case E_NOINTERFACE: return errNoAutomation;
        case E_NOTIMPL: return errActionNotSupported;
        case REGDB_E_CLASSNOTREG:
        case CLASS_E_CLASSNOTAVAILABLE: return errCantCreateObject;
        default: return h;  // reported as an automation error with the HRESULT as its number
    }
}
}  // namespace

HRESULT hresultFromErrorNumber(int number) {
    if (number < 0) return number;
    return hr(kFacilityControl | (static_cast<std::uint32_t>(number) & 0xFFFFu));
}

HRESULT exceptionResult(const RuntimeError& e, EXCEPINFO* info) {
    // The whole record is reset first, so that no help file or wCode from an earlier call stays
    // behind.
    if (info) {
        *info = EXCEPINFO{};
        info->scode = hresultFromErrorNumber(e.number());
        info->bstrDescription = e.description();
        info->bstrSource = e.source();
    }
    return DISP_E_EXCEPTION;
}

RuntimeError errorFromDispatch(HRESULT result, const EXCEPINFO* info) {
    if (result == DISP_E_EXCEPTION && info) {
        // scode takes precedence; wCode counts only when scode is S_OK. If both are 0, the next
        // line supplies a number, since 0 would not name an error.
        int number = info->scode != S_OK ? numberOf(info->scode) : info->wCode;
        if (number == 0) number = errAutomation;
        std::u16string description = info->bstrDescription;
        if (description.empty())
            description = number < 0 ? errorDescription(errAutomation) : errorDescription(number);
        return RuntimeError(number, description, info->bstrSource);
    }
    int number = numberOf(result);
    return RuntimeError(number, number < 0 ? errorDescription(errAutomation) : errorDescription(number));
}

void raiseDispatchError(HRESULT result, const EXCEPINFO* info) { throw errorFromDispatch(result, info); }

}  // namespace platform::com
