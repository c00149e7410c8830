/*
 * Checks connection points from both ends: a small source object raises events through its
 * EventSource, and sinks connected with Advise record what reaches them. The tests fetch a point
 * from the container, connect sinks, raise from the source, and then look at the sinks' fields or
 * at the value left in a by-reference argument. The cookie from Advise has to be kept, because
 * Unadvise takes nothing else.
 */
#include <gtest/gtest.h>

#include "platform/com/ConnectionPoints.h"
#include "platform/com/GenericDispatch.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/TestLibrary.h"

using namespace platform::com;
using namespace platform::com::testing;

namespace {

// Adds no methods to IDispatch. Its own identifier is what lets a sink answer the QueryInterface
// that Advise makes for the event interface.
struct IGadgetEvents : IDispatch {
    static constexpr IID iid = DIID___Gadget;
    using Base = IDispatch;
};

// The raising side: an object with the event point and the property-notify point.
class Source : public ComObject<IConnectionPointContainer> {
public:
    // These two identifiers are the whole set of points, so enumeration gives 2 and a lookup of
    // another identifier fails.
    EventSource events{this, {DIID___Gadget, IPropertyNotifySink::iid}};
    HRESULT EnumConnectionPoints(std::vector<ComPtr<IConnectionPoint>>* out) override {
        return events.EnumConnectionPoints(out);
    }
    HRESULT FindConnectionPoint(const IID& riid, IConnectionPoint** out) override {
        return events.FindConnectionPoint(riid, out);
    }
    // The control's own key event: what the host's handlers leave in KeyAscii is what it sees.
    std::int16_t keyPress(std::int16_t key) {
        // The variant refers to the parameter itself, so a handler's store is in `key` by the time
        // raise returns: 65 goes in, and 0 comes out if a sink stores 0.
        events.raise(DIID___Gadget, DISPID_KeyPress, {Variant::ref(key)});
        return key;
    }
};

// A host's sink, bound through the event interface's description.
class Sink : public ComObject<DispatchImpl<Sink, IGadgetEvents>> {
public:
    std::vector<std::int32_t> steps;
    // Negative means the key is left alone; 0 has to stay usable as a replacement, since it
    // swallows the key.
    std::int16_t replaceKeyWith = -1;
    std::function<void()> onStep;
    bool fail = false;

    static const DispatchTable& dispatchTable() {
        // Built once, on first use, and shared by all sinks of this class. The handlers therefore
        // get their sink as an argument and capture nothing.
        static const DispatchTable t(findType(gadgetTypeLib(), u"__Gadget"), {
            method(u"Step", [](Sink& s, std::int32_t frame) {
                s.steps.push_back(frame);
                if (s.onStep) s.onStep();
                // Comes last, so a failing sink has already recorded the frame and run onStep.
                if (s.fail) raiseError(5);
            }),
            method(u"KeyPress", [](Sink& s, std::int16_t& key) {
                if (s.replaceKeyWith >= 0) key = s.replaceKeyWith;
            }),
        });
        return t;
    }
};

// Offers no IDispatch, which makes it the sink that the event point has to refuse.
class Notified : public ComObject<IPropertyNotifySink> {
public:
    std::vector<DISPID> changed;
    HRESULT OnChanged(DISPID id) override {
        changed.push_back(id);
        return S_OK;
    }
    HRESULT OnRequestEdit(DISPID) override { return S_OK; }
};

// ASSERT_EQ cannot be used in a function that returns a value, so a failed lookup is recorded and
// the test carries on.
ComPtr<IConnectionPoint> pointOf(IConnectionPointContainer* c, const IID& iid) {
    ComPtr<IConnectionPoint> p;
    EXPECT_EQ(c->FindConnectionPoint(iid, p.put()), S_OK);
    return p;
}

}  // namespace

TEST(ConnectionPoints, EventsReachEverySinkAndByRefArgumentsComeBack) {
    auto source = makeCom<Source>();
    auto cp = pointOf(source.get(), DIID___Gadget);
    IID iid;
    cp->GetConnectionInterface(&iid);
    EXPECT_EQ(iid, DIID___Gadget);
    ComPtr<IConnectionPointContainer> back;
    EXPECT_EQ(cp->GetConnectionPointContainer(back.put()), S_OK);
    EXPECT_EQ(back.get(), source.get());

    auto a = makeCom<Sink>(), b = makeCom<Sink>();
    std::uint32_t ca = 0, cb = 0;
    ASSERT_EQ(cp->Advise(a.get(), &ca), S_OK);
    ASSERT_EQ(cp->Advise(b.get(), &cb), S_OK);
    EXPECT_NE(ca, cb);

    source->events.raise(DIID___Gadget, DISPID_Step, {Variant(3)});
    EXPECT_EQ(a->steps, std::vector<std::int32_t>{3});
    EXPECT_EQ(b->steps, std::vector<std::int32_t>{3});

    EXPECT_EQ(source->keyPress(65), 65);
    b->replaceKeyWith = 0;  // a handler that swallows the key
    EXPECT_EQ(source->keyPress(65), 0);

    // A failing sink does not keep the event from the others.
    a->fail = true;
    // Sinks are called in connection order, so `a` fails before `b` has its turn.
    source->events.raise(DIID___Gadget, DISPID_Step, {Variant(4)});
    EXPECT_EQ(b->steps.back(), 4);

    // A sink that disconnects itself from its handler: the event goes on safely.
    a->fail = false;
    // Runs while raise is still going through the sinks, and removes the one being called. `b`
    // comes after it and would be missed if the walk lost its place.
    a->onStep = [&] { EXPECT_EQ(cp->Unadvise(ca), S_OK); };
    source->events.raise(DIID___Gadget, DISPID_Step, {Variant(5)});
    EXPECT_EQ(a->steps.back(), 5);
    EXPECT_EQ(b->steps.back(), 5);
    source->events.raise(DIID___Gadget, DISPID_Step, {Variant(6)});
    EXPECT_EQ(a->steps.back(), 5) << "gone after Unadvise";
    EXPECT_EQ(b->steps.back(), 6);

    EXPECT_EQ(cp->Unadvise(ca), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(cp->Unadvise(12345), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(cp->Unadvise(cb), S_OK);
    EXPECT_EQ(source->events.sinkCount(DIID___Gadget), 0u);
}

TEST(ConnectionPoints, FindAdviseAndNotifyChanges) {
    auto source = makeCom<Source>();
    ComPtr<IConnectionPoint> none;
    EXPECT_EQ(source->FindConnectionPoint(IID__Gadget, none.put()), CONNECT_E_NOCONNECTION);
    std::vector<ComPtr<IConnectionPoint>> all;
    EXPECT_EQ(source->EnumConnectionPoints(&all), S_OK);
    EXPECT_EQ(all.size(), 2u);

    // A sink that lacks the point's interface cannot connect.
    auto notified = makeCom<Notified>();
    // Starts at a value other than 0, to show that a refused Advise clears the cookie.
    std::uint32_t cookie = 99;
    EXPECT_EQ(pointOf(source.get(), DIID___Gadget)->Advise(notified.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);

    auto notify = pointOf(source.get(), IPropertyNotifySink::iid);
    ASSERT_EQ(notify->Advise(notified.get(), &cookie), S_OK);
    source->events.changed(DISPID_Data);
    EXPECT_EQ(notified->changed, std::vector<DISPID>{DISPID_Data});
    notify->Unadvise(cookie);

    // A point outliving its object finds no container.
    auto cp = pointOf(source.get(), DIID___Gadget);
    // Points hold an uncounted pointer to their container, so this destroys the source although
    // `cp` and `all` still hold points.
    source.reset();
    ComPtr<IConnectionPointContainer> gone;
    EXPECT_EQ(cp->GetConnectionPointContainer(gone.put()), E_UNEXPECTED);
}
