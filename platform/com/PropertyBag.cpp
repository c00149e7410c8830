/*
 * Keeps a control's properties as a list of key and value pairs and turns that list into
 * checksummed bytes and back. Write checks key and type, drops values equal to their default and
 * strips references. toBytes and fromBytes mirror each other through writeValue and readValue, so
 * a change to one layout needs the same change in the other. Faults in the bytes travel as
 * FormatError up to fromBytes, which turns them into a run-time error; readProperty and
 * writeProperty do the same for failed HRESULTs.
 */
#include "platform/com/PropertyBag.h"

#include <algorithm>
#include <set>

#include "platform/com/ByteCursor.h"
#include "platform/com/DispatchError.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"

namespace platform::com {

namespace {

constexpr std::uint8_t kMagic[4] = {'P', 'B', 'A', 'G'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kMaxKey = 1024;

// A value is its 16-bit type tag followed by a payload whose length follows from the type or from
// a stored count; Empty and Null are the tag alone.
void writeValue(ByteWriter& w, const Variant& v) {
    w.u16(v.vt());
    switch (v.vt()) {
        case VT_EMPTY:
        case VT_NULL: break;
        case VT_I2:
        case VT_BOOL: w.i16(v.toI2()); break;
        case VT_I4: w.i32(v.toI4()); break;
        case VT_R4: w.f32(v.toR4()); break;
        case VT_R8: w.f64(v.toR8()); break;
        case VT_UI1: w.u8(v.toUI1()); break;
        case VT_BSTR: w.string(v.bstr()); break;
        case VT_ARRAY | VT_UI1: {
            const ByteArray& a = v.byteArray();
            w.i32(a.lowerBound);
            w.u32(static_cast<std::uint32_t>(a.bytes.size()));
            w.bytes(a.bytes);
            break;
        }
        // Reached only when storableInBag or readValue admits a type that this switch lacks.
        default: raiseError(errTypeMismatch);
    }
}

Variant readValue(ByteReader& r) {
    VARTYPE vt = r.u16();
    switch (vt) {
        case VT_EMPTY: return {};
        case VT_NULL: return Variant::null();
        case VT_I2: return Variant(r.i16());
        case VT_BOOL: {
            std::int16_t b = r.i16();
            // Another pattern would be folded to False below and come out different when the bag
            // is saved again.
            if (b != VARIANT_TRUE && b != VARIANT_FALSE) throw FormatError("a Boolean neither True nor False");
            return Variant(b == VARIANT_TRUE);
        }
        case VT_I4: return Variant(r.i32());
        case VT_R4: return Variant(r.f32());
        case VT_R8: return Variant(r.f64());
        case VT_UI1: return Variant(r.u8());
        case VT_BSTR: return Variant(r.string());
        case VT_ARRAY | VT_UI1: {
            std::int32_t lbound = r.i32();
            std::uint32_t n = r.count(1);
            // The sum runs in 64 bits: a lower bound of 2147483647 with 2 bytes gives the upper
            // bound 2147483648, which 32 bits cannot hold.
            if (static_cast<std::int64_t>(lbound) + n - 1 > INT32_MAX) throw FormatError("array bounds beyond 32 bits");
            auto b = r.bytes(n);
            return Variant(ByteArray(b, lbound));
        }
        default: throw FormatError("a value of unknown type " + std::to_string(vt));
    }
}

}  // namespace

bool storableInBag(const Variant& v) {
    switch (v.valueType()) {
        case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8:
        case VT_BOOL: case VT_UI1: case VT_BSTR: case VT_ARRAY | VT_UI1: return true;
        default: return false;
    }
}

// The pointer leads into entries_, so a later Write or clear may leave it dangling.
const Variant* PropertyBag::find(std::u16string_view key) const {
    for (const auto& [k, v] : entries_)
        if (equalsNoCase(k, key)) return &v;
    return nullptr;
}

HRESULT PropertyBag::Read(std::u16string_view key, const Variant& defaultValue, Variant* value) {
    if (!value) return E_POINTER;
    const Variant* stored = find(key);
    *value = stored ? *stored : defaultValue.value();
    return S_OK;
}

HRESULT PropertyBag::Write(std::u16string_view key, const Variant& value, const Variant& defaultValue) {
    // The same length limit applies in fromBytes; a longer key let in here would make the saved
    // bytes unreadable.
    if (key.empty() || key.size() > kMaxKey) return E_INVALIDARG;
    if (!storableInBag(value)) return DISP_E_TYPEMISMATCH;
    auto it = entries_.begin();
    while (it != entries_.end() && !equalsNoCase(it->first, key)) ++it;
    // Comes after the lookup, because a value back at its default must also remove the entry
    // stored earlier.
    if (Variant::sameValue(value, defaultValue)) {
        if (it != entries_.end()) entries_.erase(it);
        return S_OK;
    }
    // The entry keeps its place but takes the new spelling of the key. value() stores what a
    // reference holds now, not the reference.
    if (it != entries_.end()) *it = {std::u16string(key), value.value()};
    else entries_.emplace_back(std::u16string(key), value.value());
    return S_OK;
}

std::vector<std::uint8_t> PropertyBag::toBytes() const {
    ByteWriter w;
    w.bytes(kMagic);
    w.u16(kVersion);
    w.u16(0);
    w.u32(static_cast<std::uint32_t>(entries_.size()));
    for (const auto& [key, value] : entries_) {
        w.string(key);
        writeValue(w, value);
    }
    // The checksum covers everything before it, so it is computed before its own four bytes are
    // appended.
    w.u32(crc32(w.data()));
    return w.take();
}

ComPtr<PropertyBag> PropertyBag::fromBytes(std::span<const std::uint8_t> bytes) {
    try {
        if (bytes.size() < 4) throw FormatError("too short");
        ByteReader trailer(bytes.subspan(bytes.size() - 4));
        auto body = bytes.first(bytes.size() - 4);
        if (trailer.u32() != crc32(body)) throw FormatError("checksum does not match");
        ByteReader r(body);
        auto magic = r.bytes(4);
        if (!std::equal(magic.begin(), magic.end(), kMagic)) throw FormatError("not a property bag");
        if (r.u16() != kVersion) throw FormatError("unknown version");
        // The zero word that toBytes puts after the version is skipped without a check.
        r.u16();
        std::uint32_t n = r.count(6);  // each entry has at least a length and a type
        auto bag = makeCom<PropertyBag>();
        // Keys are compared in lower case, since find stops at its first match and a second entry
        // differing only in case could not be read.
        std::set<std::u16string> seen;
        for (std::uint32_t i = 0; i < n; ++i) {
            std::u16string key = r.string(kMaxKey);
            if (key.empty()) throw FormatError("an entry without a key");
            if (!seen.insert(toLowerAscii(key)).second) throw FormatError("a key stored twice");
            bag->entries_.emplace_back(std::move(key), readValue(r));
        }
        r.expectEnd();
        return bag;
    } catch (const FormatError& e) {
        raiseError(errInvalidFileFormat, u"Invalid file format (" + fromUtf8(e.what()) + u")");
    }
}

Variant readProperty(IPropertyBag* bag, std::u16string_view key, const Variant& defaultValue) {
    if (!bag) raiseError(errObjectVariableNotSet);
    Variant v;
    HRESULT h = bag->Read(key, defaultValue, &v);
    if (FAILED(h)) raiseDispatchError(h);
    return v;
}

void writeProperty(IPropertyBag* bag, std::u16string_view key, const Variant& value,
                   const Variant& defaultValue) {
    if (!bag) raiseError(errObjectVariableNotSet);
    HRESULT h = bag->Write(key, value, defaultValue);
    if (FAILED(h)) raiseDispatchError(h);
}

}  // namespace platform::com
