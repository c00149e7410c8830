#pragma once
// Event procedures bound by name. A form (or user control, or property page) binds its member
// procedures to controls by the control's name and the event's name, letter case ignored, as the
// procedure names say (`AresButton4_Click`, `chkautosize_Click`). Arguments travel by reference:
// a procedure that changes one (KeyAscii = 0) changes what the raiser sees afterwards.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/com/RuntimeError.h"

namespace platform::forms {

struct EventArg {
    std::type_index type = typeid(void);
    void* value = nullptr;

    template <class T>
    static EventArg of(T& v) {
        return {typeid(T), &v};
    }
};

using EventArgs = std::span<EventArg>;

// A bound procedure: checks its arguments' types and calls the member.
using EventInvoker = std::function<void(EventArgs)>;

namespace detail {
template <class P>
std::remove_cvref_t<P>& argAs(const EventArg& a, std::u16string_view procedure) {
    using T = std::remove_cvref_t<P>;
    if (a.type != std::type_index(typeid(T)))
        throw com::RuntimeError(com::errTypeMismatch,
                                u"Procedure declaration does not match description of event: " +
                                    std::u16string(procedure));
    return *static_cast<T*>(a.value);
}

template <class F, class... P, std::size_t... I>
void invokeWith(F* self, void (F::*fn)(P...), [[maybe_unused]] EventArgs args,
                [[maybe_unused]] std::u16string_view procedure,
                std::index_sequence<I...>) {
    (self->*fn)(argAs<P>(args[I], procedure)...);
}
}  // namespace detail

template <class F, class... P>
EventInvoker makeInvoker(F* self, void (F::*fn)(P...), std::u16string procedure) {
    return [self, fn, procedure = std::move(procedure)](EventArgs args) {
        if (args.size() != sizeof...(P))
            throw com::RuntimeError(
                com::errTypeMismatch,
                u"Procedure declaration does not match description of event: " + procedure);
        detail::invokeWith(self, fn, args, procedure, std::index_sequence_for<P...>{});
    };
}

}  // namespace platform::forms

// Binds the member procedure `ctl_ev` of the enclosing class to event `ev` of control `ctl`:
//   FORMS_HANDLE(AresButton4, Click);   // void AresButton4_Click();
//   FORMS_HANDLE(Shap, Click);          // void Shap_Click(short Index); in a control array
#define FORMS_HANDLE(ctl, ev)                                                                  \
    this->bindEvent(u"" #ctl, u"" #ev,                                                         \
                    ::platform::forms::makeInvoker(                                            \
                        this, &std::remove_pointer_t<decltype(this)>::ctl##_##ev, u"" #ctl "_" #ev))
