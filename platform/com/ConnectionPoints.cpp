/*
 * Lets clients subscribe to an object's events and calls them back. An EventSource holds one
 * ConnectionPoint for each interface it was given; Advise stores a sink there under a cookie and
 * Unadvise takes it out. raise and changed find the point by interface and call a copy of its
 * sinks, so handlers may change the subscriptions meanwhile.
 */
#include "platform/com/ConnectionPoints.h"

#include <algorithm>

#include "platform/com/ObjectInterfaces.h"

namespace platform::com {

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* container, const IID& iid)
    : container_(container), iid_(iid) {}

HRESULT ConnectionPoint::GetConnectionInterface(IID* out) {
    if (!out) return E_POINTER;
    *out = iid_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (!out) return E_POINTER;
    *out = container_;
    if (!container_) return E_UNEXPECTED;
    // The caller receives a reference of its own and must release it.
    container_->AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, std::uint32_t* cookie) {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    void* p = nullptr;
    // The sink must answer for this point's own interface. raise and changed rely on that when
    // they cast the stored pointer without asking again.
    if (FAILED(sink->QueryInterface(iid_, &p)) || !p) return CONNECT_E_CANNOTCONNECT;
    // Every interface pointer is an IUnknown pointer; the reference QueryInterface took is ours.
    sinks_[nextCookie_] = ComPtr<IUnknown>::adopt(static_cast<IUnknown*>(p));
    *cookie = nextCookie_++;
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(std::uint32_t cookie) {
    auto it = sinks_.find(cookie);
    if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
    ComPtr<IUnknown> leaving = std::move(it->second);  // released after the map is consistent
    sinks_.erase(it);
    return S_OK;
}

// Each copied pointer holds a reference, so a sink removed during a round of calls stays alive
// until the round ends.
std::vector<ComPtr<IUnknown>> ConnectionPoint::sinks() const {
    std::vector<ComPtr<IUnknown>> r;
    r.reserve(sinks_.size());
    for (const auto& [cookie, sink] : sinks_) r.push_back(sink);
    return r;
}

EventSource::EventSource(IConnectionPointContainer* container, std::vector<IID> points) {
    for (const IID& iid : points) points_.push_back(makeCom<ConnectionPoint>(container, iid));
}

// A client's reference can keep a point alive beyond its source, so each one is detached here.
EventSource::~EventSource() {
    for (auto& p : points_) p->detach();
}

// Adds no reference; FindConnectionPoint takes one before handing the point out.
ConnectionPoint* EventSource::point(const IID& riid) const {
    for (const auto& p : points_)
        if (p->interfaceId() == riid) return p.get();
    return nullptr;
}

HRESULT EventSource::FindConnectionPoint(const IID& riid, IConnectionPoint** out) const {
    if (!out) return E_POINTER;
    *out = point(riid);
    if (!*out) return CONNECT_E_NOCONNECTION;
    (*out)->AddRef();
    return S_OK;
}

HRESULT EventSource::EnumConnectionPoints(std::vector<ComPtr<IConnectionPoint>>* out) const {
    if (!out) return E_POINTER;
    out->assign(points_.begin(), points_.end());
    return S_OK;
}

void EventSource::raise(const IID& riid, DISPID member, std::vector<Variant> args) const {
    ConnectionPoint* p = point(riid);
    if (!p) return;
    // A copy of the connections: a sink may disconnect itself, or others, from its handler.
    const auto sinks = p->sinks();
    // IDispatch expects arguments last first: for (x, y), rgvarg[0] is y. Reversing once serves
    // all sinks, which share this array.
    std::reverse(args.begin(), args.end());
    for (const auto& sink : sinks) {
        // Valid only when riid names an interface derived from IDispatch, so callers must raise on
        // no other kind.
        auto* d = static_cast<IDispatch*>(sink.get());
        DISPPARAMS params;
        params.rgvarg = args.data();
        params.cArgs = static_cast<unsigned>(args.size());
        // Results and error details are fresh for each sink and then dropped, so a failing handler
        // does not stop the ones after it.
        Variant ignored;
        EXCEPINFO info;
        unsigned argErr = 0;
        (void)d->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &ignored,
                        &info, &argErr);
    }
}

void EventSource::changed(DISPID member) const {
    ConnectionPoint* p = point(IPropertyNotifySink::iid);
    if (!p) return;
    // A sink's return value is ignored, and the loop keeps the copied list alive until it ends.
    for (const auto& sink : p->sinks()) (void)static_cast<IPropertyNotifySink*>(sink.get())->OnChanged(member);
}

std::size_t EventSource::sinkCount(const IID& riid) const {
    ConnectionPoint* p = point(riid);
    // An interface this source does not offer counts as having no sinks.
    return p ? p->size() : 0;
}

}  // namespace platform::com
