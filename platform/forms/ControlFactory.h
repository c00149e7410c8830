#pragma once
// Making user controls and property pages: an initialised object (its designer's controls built,
// its Initialize run), and the class factory a library's DllGetClassObject hands out.
#include <atomic>

#include "platform/com/ClassFactory.h"
#include "platform/com/RuntimeError.h"

namespace platform::forms {

// Makes a new, initialised control (its Initialize has run; neither InitProperties nor
// ReadProperties yet).
template <class T>
com::ComPtr<T> createControl() {
    com::ComPtr<T> c(new T());
    c->initializeControl();
    return c;
}

// The class factory a library's DllGetClassObject hands out for a control class.
template <class T>
com::ComPtr<com::IClassFactory> classFactory();

namespace detail {
struct FactoryBase : com::ComObject<com::IClassFactory> {
    com::HRESULT LockServer(bool lock) override;
    static std::atomic<int>& locks();
};
template <class T>
struct ControlFactory final : FactoryBase {
    com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& riid, void** out) override {
        if (!out) return com::E_POINTER;
        *out = nullptr;
        if (outer) return com::CLASS_E_NOAGGREGATION;
        try {
            auto c = createControl<T>();
            return c->QueryInterface(riid, out);
        } catch (const com::RuntimeError&) {
            return com::E_FAIL;
        }
    }
};
}  // namespace detail

template <class T>
com::ComPtr<com::IClassFactory> classFactory() {
    return com::ComPtr<com::IClassFactory>(new detail::ControlFactory<T>());
}

// The controls alive and the factory locks, for a library's DllCanUnloadNow.
int liveUserControls();
int lockedFactories();

}  // namespace platform::forms
