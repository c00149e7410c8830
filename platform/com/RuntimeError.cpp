/*
 * Builds the run-time error exception and supplies the standard wording for its number. raiseError
 * chooses the text, and the constructor keeps number, description and source apart for handlers
 * while also composing a UTF-8 line for what().
 */
#include "platform/com/RuntimeError.h"

#include "platform/com/Strings.h"

namespace platform::com {

// The base class is initialized before the members, so toUtf8 reads the description before it is
// moved from. Error 13 with its standard text gives "run-time error 13: Type mismatch" from
// what().
RuntimeError::RuntimeError(int number, std::u16string description, std::u16string source)
    : std::runtime_error("run-time error " + std::to_string(number) + ": " + toUtf8(description)),
      number_(number),
      description_(std::move(description)),
      source_(std::move(source)) {}

// A number not listed, zero and negatives included, gets the general text of the default branch,
// so the result is never empty.
std::u16string errorDescription(int number) {
    switch (number) {
        case 5: return u"Invalid procedure call or argument";
        case 6: return u"Overflow";
        case 7: return u"Out of memory";
        case 9: return u"Subscript out of range";
        case 11: return u"Division by zero";
        case 13: return u"Type mismatch";
        case 52: return u"Bad file name or number";
        case 53: return u"File not found";
        case 75: return u"Path/File access error";
        case 76: return u"Path not found";
        case 91: return u"Object variable or With block variable not set";
        case 94: return u"Invalid use of Null";
        case 321: return u"Invalid file format";
        case 380: return u"Invalid property value";
        case 424: return u"Object required";
        case 429: return u"ActiveX component can't create object";
        case 430: return u"Class does not support Automation or does not support expected interface";
        case 438: return u"Object doesn't support this property or method";
        case 440: return u"Automation error";
        case 445: return u"Object doesn't support this action";
        case 446: return u"Object doesn't support named arguments";
        case 448: return u"Named argument not found";
        case 449: return u"Argument not optional";
        case 450: return u"Wrong number of arguments or invalid property assignment";
        case 482: return u"Printer error";
        default: return u"Application-defined or object-defined error";
    }
}

// An empty description counts as not given, so this route cannot raise an error with blank text.
// The source is left empty.
void raiseError(int number, std::u16string_view description) {
    throw RuntimeError(number,
                       description.empty() ? errorDescription(number) : std::u16string(description));
}

}  // namespace platform::com
