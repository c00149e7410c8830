/*
 * Converts a type library to a compact byte form and back. Saving validates first, then writes a
 * header, the imports, the types with their members, and finally a checksum over everything before
 * it. Loading verifies the checksum, reads the fields in exactly the same order, obtains each
 * import through a resolver supplied by the caller, and validates the result. The writing and
 * reading halves must be changed together, and a changed layout calls for a new version number,
 * since nothing in the stream labels the fields.
 */
#include "platform/com/TypeLibBinary.h"

#include <algorithm>

#include "platform/com/ByteCursor.h"
#include "platform/com/StdOle.h"
#include "platform/com/Strings.h"
#include "platform/com/TypeLibRegistration.h"

namespace platform::com {

namespace {

constexpr std::uint8_t kMagic[4] = {'P', 'T', 'L', 'B'};
// Loading demands this exact number, so raising it makes files written earlier unreadable unless
// the reader learns to accept both.
constexpr std::uint16_t kVersion = 1;
// Limits far beyond any real library, so that damaged counts cannot make loading slow.
constexpr std::uint32_t kMaxTypes = 4096, kMaxMembers = 4096, kMaxParams = 64, kMaxImports = 16;
constexpr std::size_t kMaxText = 4096;

// Goes field by field rather than copying the structure's memory, so each number passes through
// the writer's own integer encoding. `readGuid` has to mirror the order.
void writeGuid(ByteWriter& w, const GUID& g) {
    w.u32(g.Data1);
    w.u16(g.Data2);
    w.u16(g.Data3);
    w.bytes(g.Data4);
}

GUID readGuid(ByteReader& r) {
    GUID g;
    g.Data1 = r.u32();
    g.Data2 = r.u16();
    g.Data3 = r.u16();
    auto b = r.bytes(8);
    std::copy(b.begin(), b.end(), g.Data4);
    return g;
}

void writeType(ByteWriter& w, const TypeDesc& t) {
    w.u16(t.vt);
    w.u8(t.byRef ? 1 : 0);
    w.u16(t.element);
    w.string(t.userType);
}

// The mark must be exactly 0 or 1; another value is treated as damage instead of being read as
// true. The type code itself is accepted as it comes and left to `validateTypeLib`.
TypeDesc readType(ByteReader& r) {
    TypeDesc t;
    t.vt = r.u16();
    std::uint8_t byRef = r.u8();
    if (byRef > 1) throw FormatError("a by-reference mark neither 0 nor 1");
    t.byRef = byRef == 1;
    t.element = r.u16();
    t.userType = r.string(kMaxText);
    return t;
}

// Reads a count and applies a fixed ceiling to it before any record is read. `minSize` is the
// least number of bytes a record can take. For a parameter it is 15: 4 for an empty name, 9 for
// the type (2 + 1 + 2 + 4 for an empty type name) and 2 for the flags.
std::uint32_t limited(ByteReader& r, std::size_t minSize, std::uint32_t max, const char* what) {
    std::uint32_t n = r.count(minSize);
    if (n > max) throw FormatError(std::string("too many ") + what);
    return n;
}

}  // namespace

std::vector<std::uint8_t> saveTypeLib(const TypeLib& lib) {
    // Has to come before writing: it rejects null imports, which the loop below dereferences.
    validateTypeLib(lib);
    ByteWriter w;
    w.bytes(kMagic);
    w.u16(kVersion);
    // A filler field that is always zero here; loading reads past it without looking at the value.
    w.u16(0);
    w.string(lib.name);
    writeGuid(w, lib.guid);
    w.u16(lib.majorVersion);
    w.u16(lib.minorVersion);
    w.u32(lib.lcid);
    w.u8(static_cast<std::uint8_t>(lib.syskind));
    w.u16(lib.flags);
    w.string(lib.helpString);
    w.string(lib.helpFile);
    w.u32(lib.helpContext);
    // Only an import's name, identifier and version are stored, never its types. Loading therefore
    // needs the imported library to be obtainable from elsewhere.
    w.u32(static_cast<std::uint32_t>(lib.imports.size()));
    for (const auto& imp : lib.imports) {
        w.string(imp->name);
        writeGuid(w, imp->guid);
        w.u16(imp->majorVersion);
        w.u16(imp->minorVersion);
    }
    w.u32(static_cast<std::uint32_t>(lib.types.size()));
    for (const auto& t : lib.types) {
        w.string(t.name);
        writeGuid(w, t.guid);
        w.u8(static_cast<std::uint8_t>(t.kind));
        w.u16(t.flags);
        w.u16(t.majorVersion);
        w.u16(t.minorVersion);
        w.string(t.helpString);
        w.u32(t.helpContext);
        w.u32(static_cast<std::uint32_t>(t.implTypes.size()));
        for (const auto& i : t.implTypes) {
            w.string(i.name);
            w.u16(i.flags);
        }
        w.u32(static_cast<std::uint32_t>(t.funcs.size()));
        for (const auto& f : t.funcs) {
            w.string(f.name);
            w.i32(f.memid);
            w.u8(f.invkind);
            writeType(w, f.result);
            w.u16(f.flags);
            w.string(f.helpString);
            w.u32(f.helpContext);
            w.u32(static_cast<std::uint32_t>(f.params.size()));
            for (const auto& p : f.params) {
                w.string(p.name);
                writeType(w, p.type);
                w.u16(p.flags);
            }
        }
        w.u32(static_cast<std::uint32_t>(t.vars.size()));
        for (const auto& v : t.vars) {
            w.string(v.name);
            w.i32(v.memid);
            writeType(w, v.type);
            w.i32(v.value);
            w.u16(v.flags);
            w.string(v.helpString);
            w.u32(v.helpContext);
        }
    }
    // Covers all bytes written so far, header included. It must stay the last field, because
    // loading takes the final four bytes as the checksum.
    w.u32(crc32(w.data()));
    return w.take();
}

// The standard library is supplied from the program itself, for major version 2 with whatever
// minor version was asked for, and is not looked up in the registry. Other libraries go through
// registration, and a failed lookup becomes a null pointer, which `loadTypeLibBytes` reports as an
// import that is not registered.
std::shared_ptr<const TypeLib> resolveRegisteredImport(const GUID& libid, std::uint16_t major, std::uint16_t minor) {
    if (libid == LIBID_stdole) return major == 2 ? stdole2() : nullptr;
    auto lib = std::shared_ptr<const TypeLib>();
    if (SUCCEEDED(LoadRegTypeLib(libid, major, minor, 0, &lib))) return lib;
    return nullptr;
}

// The library is filled through a local pointer and returned only after validation, so callers
// never receive a partly read one. Format errors and validation errors both leave as
// `TypeLibError` with TYPE_E_INVDATAREAD, the message telling which it was.
std::shared_ptr<const TypeLib> loadTypeLibBytes(std::span<const std::uint8_t> bytes, const ImportResolver& imports) {
    auto lib = std::make_shared<TypeLib>();
    try {
        // Eight bytes are the four of the magic plus the four of the checksum. The test also keeps
        // the two subtractions of 4 below from wrapping around.
        if (bytes.size() < 8) throw FormatError("too short for a type library");
        auto body = bytes.first(bytes.size() - 4);
        // Checked before parsing, so accidental damage is usually reported here and not as some
        // odd field further on.
        if (ByteReader(bytes.subspan(bytes.size() - 4)).u32() != crc32(body))
            throw FormatError("checksum does not match");
        ByteReader r(body);
        auto magic = r.bytes(4);
        if (!std::equal(magic.begin(), magic.end(), kMagic)) throw FormatError("not a type library");
        if (r.u16() != kVersion) throw FormatError("unknown version");
        r.u16();
        lib->name = r.string(kMaxText);
        lib->guid = readGuid(r);
        lib->majorVersion = r.u16();
        lib->minorVersion = r.u16();
        lib->lcid = r.u32();
        std::uint8_t sys = r.u8();
        // The range is tested on the raw byte, before the cast, so that `syskind` holds a named
        // value.
        if (sys > static_cast<std::uint8_t>(SysKind::Win64)) throw FormatError("unknown target system");
        lib->syskind = static_cast<SysKind>(sys);
        lib->flags = r.u16();
        lib->helpString = r.string(kMaxText);
        lib->helpFile = r.string(kMaxText);
        lib->helpContext = r.u32();
        // The count is read once, in the loop's initialiser, and `n--` then runs the body that
        // many times, or not at all for zero. The 24 bytes are 16 for the identifier, 4 for the
        // two version numbers and 4 for an empty name.
        for (std::uint32_t n = limited(r, 24, kMaxImports, "imports"); n--;) {
            std::u16string name = r.string(kMaxText);
            GUID id = readGuid(r);
            // Declarators are initialised from left to right, so the major number is read first,
            // as it was written.
            std::uint16_t major = r.u16(), minor = r.u16();
            // An empty resolver counts as finding nothing, so a library with any import then fails
            // to load, while one without imports is unaffected.
            auto imported = imports ? imports(id, major, minor) : nullptr;
            if (!imported)
                throw TypeLibError(TYPE_E_LIBNOTREGISTERED,
                                   "type library " + toUtf8(lib->name) + " imports " + toUtf8(name) + " " +
                                       formatGuid(id) + " " + std::to_string(major) + "." +
                                       std::to_string(minor) + ", which is not registered");
            lib->imports.push_back(std::move(imported));
        }
        for (std::uint32_t n = limited(r, 43, kMaxTypes, "types"); n--;) {
            TypeInfo t;
            t.name = r.string(kMaxText);
            t.guid = readGuid(r);
            std::uint8_t kind = r.u8();
            if (kind > static_cast<std::uint8_t>(TypeKind::Union)) throw FormatError("unknown type kind");
            t.kind = static_cast<TypeKind>(kind);
            t.flags = r.u16();
            t.majorVersion = r.u16();
            t.minorVersion = r.u16();
            t.helpString = r.string(kMaxText);
            t.helpContext = r.u32();
            for (std::uint32_t k = limited(r, 6, kMaxMembers, "implemented types"); k--;) {
                ImplType i;
                i.name = r.string(kMaxText);
                i.flags = r.u16();
                t.implTypes.push_back(std::move(i));
            }
            for (std::uint32_t k = limited(r, 30, kMaxMembers, "functions"); k--;) {
                FuncDesc f;
                f.name = r.string(kMaxText);
                f.memid = r.i32();
                // Taken unchecked; the closing validation refuses a value that is not one of the
                // four invoke kinds.
                f.invkind = r.u8();
                f.result = readType(r);
                f.flags = r.u16();
                f.helpString = r.string(kMaxText);
                f.helpContext = r.u32();
                for (std::uint32_t p = limited(r, 15, kMaxParams, "parameters"); p--;) {
                    ParamDesc pd;
                    pd.name = r.string(kMaxText);
                    pd.type = readType(r);
                    pd.flags = r.u16();
                    f.params.push_back(std::move(pd));
                }
                t.funcs.push_back(std::move(f));
            }
            // The 31 bytes are 4 for the name, 4 for the id, 9 for the type, 4 for the value, 2
            // for the flags, 4 for the help string and 4 for the help context.
            for (std::uint32_t k = limited(r, 31, kMaxMembers, "constants"); k--;) {
                VarDesc v;
                v.name = r.string(kMaxText);
                v.memid = r.i32();
                v.type = readType(r);
                v.value = r.i32();
                v.flags = r.u16();
                v.helpString = r.string(kMaxText);
                v.helpContext = r.u32();
                t.vars.push_back(std::move(v));
            }
            lib->types.push_back(std::move(t));
        }
        r.expectEnd();
        // Runs last because names can be resolved only once the imports and all types are in
        // place; a type may refer to one stored after it.
        validateTypeLib(*lib);
    } catch (const FormatError& e) {
        throw TypeLibError(TYPE_E_INVDATAREAD, std::string("damaged type library: ") + e.what());
    } catch (const std::invalid_argument& e) {
        throw TypeLibError(TYPE_E_INVDATAREAD, std::string("inconsistent type library: ") + e.what());
    }
    return lib;
}

}  // namespace platform::com
