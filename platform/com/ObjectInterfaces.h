#pragma once
// Interfaces a control object offers its host besides IDispatch: persistence through a property
// bag, change notices, its property pages and its class's type information.
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"

namespace platform::com {

struct IPropertyBag;

struct IPersist : IUnknown {
    static constexpr IID iid = makeGuid("{0000010C-0000-0000-C000-000000000046}");
    using Base = IUnknown;
    virtual HRESULT GetClassID(CLSID* out) = 0;
};

// The host gives the object a bag: InitNew for a newly placed object, Load for one created from
// a stored set (exactly one of the two, once), Save whenever it saves.
struct IPersistPropertyBag : IPersist {
    static constexpr IID iid = makeGuid("{37D84F60-42CB-11CE-8135-00AA004BB851}");
    using Base = IPersist;
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* bag) = 0;
    virtual HRESULT Save(IPropertyBag* bag, bool clearDirty, bool saveAllProperties) = 0;
};

// The host's sink for an object's notice that a property changed (and must be saved again).
struct IPropertyNotifySink : IUnknown {
    static constexpr IID iid = makeGuid("{9BFBBC02-EFF1-101A-84ED-00AA00341D07}");
    using Base = IUnknown;
    virtual HRESULT OnChanged(DISPID member) = 0;
    virtual HRESULT OnRequestEdit(DISPID member) = 0;
};

// The class identifiers of the object's property pages, in the order a sheet shows them.
struct ISpecifyPropertyPages : IUnknown {
    static constexpr IID iid = makeGuid("{B196B28B-BAB4-101A-B69C-00AA00341D07}");
    using Base = IUnknown;
    virtual HRESULT GetPages(std::vector<CLSID>* pages) = 0;
};

// The coclass's type description, from which a host finds the default and source interfaces.
struct IProvideClassInfo : IUnknown {
    static constexpr IID iid = makeGuid("{B196B283-BAB4-101A-B69C-00AA00341D07}");
    using Base = IUnknown;
    virtual HRESULT GetClassInfo(TypeInfoRef* out) = 0;
};

}  // namespace platform::com
