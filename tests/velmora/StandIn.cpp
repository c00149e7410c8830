#include "tests/velmora/StandIn.h"

#include "platform/com/Dispatch.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/PropertyBag.h"
#include "platform/forms/ActiveX.h"

namespace velmora::testing {

namespace com = platform::com;
namespace forms = platform::forms;

std::vector<HandedOver>& handedOver() {
    static std::vector<HandedOver> log;
    return log;
}

namespace {

class StandIn final
    : public com::ComObject<com::IDispatch, forms::IActiveControl, com::IPersistPropertyBag> {
public:
    explicit StandIn(const com::CLSID& clsid) : clsid_(clsid) {}

    // No type information and no names are offered, so a caller has to know the numeric dispatch
    // ids.
    com::HRESULT GetTypeInfoCount(unsigned* count) override {
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(unsigned, com::LCID, com::TypeInfoRef*) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT GetIDsOfNames(const com::IID&, std::span<const std::u16string>, com::LCID,
                               com::DISPID*) override {
        return com::DISP_E_UNKNOWNNAME;
    }
    com::HRESULT Invoke(com::DISPID member, const com::IID&, com::LCID, std::uint16_t flags,
                        com::DISPPARAMS* params, com::Variant* result, com::EXCEPINFO*,
                        unsigned*) override {
        if (flags & com::DISPATCH_PROPERTYPUT) {
            if (!params || params->cArgs != 1) return com::DISP_E_BADPARAMCOUNT;
            values_[member] = params->rgvarg[0].value();
            handedOver().push_back({clsid_, member, values_[member]});
            return com::S_OK;
        }
        // Method calls end here as well as reads and succeed without being logged. An id that was
        // never put yields an empty Variant, and a caller that wants no result may pass null.
        if (result) *result = values_[member];
        return com::S_OK;
    }

    com::HRESULT SetSite(forms::IControlSite* site) override {
        site_ = site;
        return com::S_OK;
    }
    com::HRESULT SetExtent(double cx, double cy) override {
        cx_ = cx;
        cy_ = cy;
        return com::S_OK;
    }
    com::HRESULT GetExtent(double* cx, double* cy) override {
        *cx = cx_;
        *cy = cy_;
        return com::S_OK;
    }
    platform::gdi::HWND Window() override { return 0; }
    const platform::gdi::Bitmap* Pixels() override { return nullptr; }
    platform::gdi::HBITMAP SurfaceBitmap() override { return 0; }
    short BorderStyle() override { return 0; }
    int BorderPixels() override { return 0; }
    com::HRESULT Repaint() override { return com::S_OK; }
    com::HRESULT Mouse(const forms::MouseInput&) override { return com::S_OK; }
    com::HRESULT Click(bool) override { return com::S_OK; }
    com::HRESULT Key(forms::KeyAction, short&, short&) override { return com::S_OK; }
    com::HRESULT Char(short&) override { return com::S_OK; }
    com::HRESULT Focus(bool) override { return com::S_OK; }
    com::HRESULT Close() override {
        site_ = nullptr;
        return com::S_OK;
    }

    com::HRESULT GetClassID(com::CLSID* out) override {
        *out = clsid_;
        return com::S_OK;
    }
    com::HRESULT InitNew() override { return com::S_OK; }
    // The stored caption goes straight into the values and not through Invoke, so loading a form
    // adds nothing to the log. A missing or empty entry leaves the caption unset.
    com::HRESULT Load(com::IPropertyBag* bag) override {
        com::Variant text;
        if (com::SUCCEEDED(bag->Read(u"text", com::Variant(), &text)) && !text.isEmpty())
            values_[com::DISPID_TEXT] = text;
        return com::S_OK;
    }
    com::HRESULT Save(com::IPropertyBag*, bool, bool) override { return com::S_OK; }

private:
    com::CLSID clsid_;
    std::map<com::DISPID, com::Variant> values_;
    // A plain pointer on which no reference is taken; Close clears it.
    forms::IControlSite* site_ = nullptr;
    double cx_ = 0, cy_ = 0;
};

}  // namespace

com::HRESULT createStandIn(const com::CLSID& clsid, const com::IID& iid, void** out) {
    auto object = com::makeCom<StandIn>(clsid);
    // QueryInterface gives the caller a reference of its own, and its error code is passed on if
    // the interface isn't supported.
    return object->QueryInterface(iid, out);
}

}  // namespace velmora::testing
