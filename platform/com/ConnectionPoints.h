#pragma once
// Connection points: how a host connects its sinks to an object's outgoing interfaces (its
// events, and IPropertyNotifySink), and how the object raises an event to every sink.
//
// A sink is asked (QueryInterface) for the point's interface identifier when it connects; for a
// dispinterface of events it must answer with its IDispatch.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

namespace platform::com {

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
    static constexpr IID iid = makeGuid("{B196B286-BAB4-101A-B69C-00AA00341D07}");
    using Base = IUnknown;
    virtual HRESULT GetConnectionInterface(IID* out) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** out) = 0;
    // Connects `sink`; *cookie names the connection for Unadvise. CONNECT_E_CANNOTCONNECT when
    // the sink does not offer the point's interface.
    virtual HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) = 0;
    // CONNECT_E_NOCONNECTION for a cookie that names no connection.
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;
};

struct IConnectionPointContainer : IUnknown {
    static constexpr IID iid = makeGuid("{B196B284-BAB4-101A-B69C-00AA00341D07}");
    using Base = IUnknown;
    virtual HRESULT EnumConnectionPoints(std::vector<ComPtr<IConnectionPoint>>* out) = 0;
    // CONNECT_E_NOCONNECTION when the object has no point for `riid`.
    virtual HRESULT FindConnectionPoint(const IID& riid, IConnectionPoint** out) = 0;
};

class ConnectionPoint;

// The connection points of one object, kept by the object. The object implements
// IConnectionPointContainer by forwarding to FindConnectionPoint and EnumConnectionPoints.
class EventSource {
public:
    // `container` is the object itself (not counted: the object owns this source).
    EventSource(IConnectionPointContainer* container, std::vector<IID> points);
    ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    HRESULT FindConnectionPoint(const IID& riid, IConnectionPoint** out) const;
    HRESULT EnumConnectionPoints(std::vector<ComPtr<IConnectionPoint>>* out) const;

    // Raises event `member` to every dispatch sink of the point `riid`, with `args` in their
    // natural order. By-reference arguments (Variant::ref) reach the sinks, and what a sink
    // stores there is what the raiser sees afterwards. A sink's failure is the sink's own: the
    // others still get the event. Sinks that connect or leave during the event are safe.
    void raise(const IID& riid, DISPID member, std::vector<Variant> args = {}) const;
    // IPropertyNotifySink::OnChanged(member) to every sink of that point.
    void changed(DISPID member) const;

    std::size_t sinkCount(const IID& riid) const;

private:
    ConnectionPoint* point(const IID& riid) const;
    std::vector<ComPtr<ConnectionPoint>> points_;
};

// One outgoing interface's connections.
class ConnectionPoint : public ComObject<IConnectionPoint> {
public:
    ConnectionPoint(IConnectionPointContainer* container, const IID& iid);

    HRESULT GetConnectionInterface(IID* out) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** out) override;
    HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override;
    HRESULT Unadvise(std::uint32_t cookie) override;

    const IID& interfaceId() const { return iid_; }
    // The connected sinks, each as the interface the point was asked for, in connection order.
    std::vector<ComPtr<IUnknown>> sinks() const;
    std::size_t size() const { return sinks_.size(); }
    // The container is going away: later calls find no container.
    void detach() { container_ = nullptr; }

private:
    IConnectionPointContainer* container_;
    IID iid_;
    std::uint32_t nextCookie_ = 1;
    std::map<std::uint32_t, ComPtr<IUnknown>> sinks_;
};

}  // namespace platform::com
