#pragma once
// Run-time errors across a dispatch boundary. The callee's side puts the error's number into
// EXCEPINFO (scode 0x800A0000 | number) and returns DISP_E_EXCEPTION; the caller's side raises
// the same numbered error again. Other failures map to the run time's numbers the way its
// late-bound calls report them (DISP_E_MEMBERNOTFOUND is 438, DISP_E_TYPEMISMATCH 13, ...).
#include "platform/com/Dispatch.h"
#include "platform/com/RuntimeError.h"

namespace platform::com {

// FACILITY_CONTROL HRESULT for a run-time error number (negative numbers are HRESULTs already).
HRESULT hresultFromErrorNumber(int number);

// Fills `info` (when given) from `e` and returns DISP_E_EXCEPTION.
HRESULT exceptionResult(const RuntimeError& e, EXCEPINFO* info);

// The run-time error a failed Invoke or GetIDsOfNames stands for.
RuntimeError errorFromDispatch(HRESULT result, const EXCEPINFO* info = nullptr);
[[noreturn]] void raiseDispatchError(HRESULT result, const EXCEPINFO* info = nullptr);

}  // namespace platform::com
