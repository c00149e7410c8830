#pragma once
// A run-time error of the forms run time: a number (5, 6, 9, 13, 380, ...) and its description.
// Procedures that trap errors catch it; at a dispatch boundary it travels as DISP_E_EXCEPTION
// with the number in the exception information and is raised again on the caller's side.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::com {

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, std::u16string description, std::u16string source = {});

    int number() const noexcept { return number_; }
    const std::u16string& description() const noexcept { return description_; }
    const std::u16string& source() const noexcept { return source_; }

private:
    int number_;
    std::u16string description_;
    std::u16string source_;
};

// The run time's own wording for the numbers it raises ("Type mismatch" for 13, ...).
std::u16string errorDescription(int number);

// Raises error `number` with the run time's description, or with `description` when given.
[[noreturn]] void raiseError(int number, std::u16string_view description = {});

// The numbers in use.
inline constexpr int errInvalidProcedureCall = 5;
inline constexpr int errOverflow = 6;
inline constexpr int errOutOfMemory = 7;
inline constexpr int errSubscriptOutOfRange = 9;
inline constexpr int errTypeMismatch = 13;
inline constexpr int errFileNotFound = 53;
inline constexpr int errPathFileAccess = 75;
inline constexpr int errPathNotFound = 76;
inline constexpr int errObjectVariableNotSet = 91;
inline constexpr int errInvalidUseOfNull = 94;
inline constexpr int errInvalidFileFormat = 321;
inline constexpr int errObjectRequired = 424;
inline constexpr int errInvalidPropertyValue = 380;
inline constexpr int errCantCreateObject = 429;
inline constexpr int errNoAutomation = 430;
inline constexpr int errMemberNotFound = 438;
inline constexpr int errAutomation = 440;
inline constexpr int errActionNotSupported = 445;
inline constexpr int errNoNamedArguments = 446;
inline constexpr int errNamedArgumentNotFound = 448;
inline constexpr int errArgumentNotOptional = 449;
inline constexpr int errWrongArgumentCount = 450;

}  // namespace platform::com
