// The road test's control library: one class, Widget, served through the platform's kit.
#include "platform/com/ConnectionPoints.h"
#include "platform/com/GenericDispatch.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/PropertyBag.h"
#include "platform/com/Server.h"
#include "tests/com_road/WidgetTypeLib.h"

namespace comroad {
namespace {

using namespace platform::com;

// Declared ahead because Widget's methods ask it for the type library, while its definition needs
// the complete Widget.
ServerModule& module();

struct IWidget : IDispatch {
    static constexpr IID iid = IID__Widget;
    using Base = IDispatch;
};

class Widget : public ComObject<DispatchImpl<Widget, IWidget>, IConnectionPointContainer, IProvideClassInfo,
                                IPersistPropertyBag> {
public:
    // Touches the shared table so that it exists by the time any Widget does.
    Widget() { (void)dispatchTable(); }

    static const DispatchTable& dispatchTable();

    HRESULT EnumConnectionPoints(std::vector<ComPtr<IConnectionPoint>>* out) override {
        return events_.EnumConnectionPoints(out);
    }
    HRESULT FindConnectionPoint(const IID& riid, IConnectionPoint** out) override {
        return events_.FindConnectionPoint(riid, out);
    }
    HRESULT GetClassInfo(TypeInfoRef* out) override {
        if (!out) return E_POINTER;
        *out = findType(module().typeLib(), CLSID_Widget);
        // An empty result means the type library holds no entry for CLSID_Widget.
        return *out ? S_OK : E_UNEXPECTED;
    }
    HRESULT GetClassID(CLSID* out) override {
        if (!out) return E_POINTER;
        *out = CLSID_Widget;
        return S_OK;
    }
    HRESULT InitNew() override {
        // The field's initializer, Load and Save repeat this default text, so the four places must
        // change together.
        caption_ = u"Widget";
        return S_OK;
    }
    HRESULT Load(IPropertyBag* bag) override {
        try {
            // The assignment comes last, so a RuntimeError while reading or converting leaves the
            // old caption in place and the caller gets E_FAIL.
            caption_ = readProperty(bag, u"Caption", Variant(u"Widget")).toString();
            return S_OK;
        } catch (const RuntimeError&) {
            return E_FAIL;
        }
    }
    HRESULT Save(IPropertyBag* bag, bool, bool) override {
        try {
            writeProperty(bag, u"Caption", Variant(caption_), Variant(u"Widget"));
            return S_OK;
        } catch (const RuntimeError&) {
            return E_FAIL;
        }
    }

    // Ping's handler answers by writing through the reference, which points at a local and so must
    // not be kept after the event. Fire(5) with a handler that sets Answer to 7 returns 7; if
    // nothing writes to it, the result is 0.
    std::int16_t Fire(std::int32_t value) {
        std::int16_t answer = 0;
        events_.raise(DIID___Widget, DISPID_Ping, {Variant(value), Variant::ref(answer)});
        return answer;
    }

private:
    std::u16string caption_ = u"Widget";
    EventSource events_{this, {DIID___Widget, IPropertyNotifySink::iid}};
};

const DispatchTable& Widget::dispatchTable() {
    // Built once, at the first call, and shared by the Widgets; that is why the handlers receive
    // the object as a parameter. The lookup goes by name, so u"_Widget" must match the type
    // library's spelling.
    static const DispatchTable table(findType(module().typeLib(), u"_Widget"), {
        get(u"Caption", [](Widget& w) { return w.caption_; }),
        let(u"Caption", [](Widget& w, std::u16string c) {
            w.caption_ = std::move(c);
            // Announced after the assignment, so a sink that reads Caption back finds the new
            // text.
            w.events_.changed(DISPID_Caption);
        }),
        method(u"Add", [](Widget&, std::int32_t a, std::int32_t b) { return a + b; }),
        method(u"Fire", &Widget::Fire),
        method(u"Fail", [](Widget&, std::int32_t n) { raiseError(n); }),
    });
    return table;
}

ServerModule& module() {
    // A function-local static is built at its first use, so callers don't depend on the order in
    // which globals are initialized.
    static ServerModule m({
        serverClass<Widget>(ClassRegistration::forControl(CLSID_Widget, u"Widget", u"ComRoad.Widget",
                                                       kToolboxBitmap, kMiscStatus)),
    });
    return m;
}

}  // namespace
}  // namespace comroad

PLATFORM_COM_SERVER_EXPORTS(comroad::module())
