/*
 * Turns a FormNode tree back into text that parseFormData can read. writeFormData starts writeNode
 * at the root, which recurses through the children, while value gives each property the spelling
 * that leads the parser to the same ValueKind. The output is normalised: a node's properties come
 * first, then its groups, then its children, and comments and line numbers are not kept.
 */
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/com/Strings.h"
#include "platform/forms/FormData.h"

namespace platform::forms {

namespace {

std::string quote(std::u16string_view s) {
    std::string out = "\"";
    std::u16string run;
    auto flush = [&] {
        out += com::toUtf8(run);
        run.clear();
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        bool lone = false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                run += c;
                run += s[++i];
                continue;
            }
            lone = true;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            lone = true;
        }
        if (c == u'"' || c == u'\\') {
            flush();
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\n') {
            flush();
            out += "\\n";
        } else if (c == u'\r') {
            flush();
            out += "\\r";
        } else if (c == u'\t') {
            flush();
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F || lone) {
            flush();
            // Six characters and the terminator fit, since a char16_t needs at most four hex
            // digits.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        } else {
            run += c;
        }
    }
    flush();
    return out + "\"";
}

// to_chars without a precision gives the shortest text that reads back as the same double. Large
// values may come out like 1e+30, which the parser's scan accepts.
std::string number(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

std::string integer(double v) { return std::to_string(static_cast<long long>(v)); }

std::string value(const FormValue& v) {
    switch (v.kind) {
        case ValueKind::Number:
            // Colours and other 32-bit patterns read best in hex.
            if (v.number >= 0x80000000 && v.number <= 0xFFFFFFFF && v.number == std::floor(v.number)) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v.number));
                return buf;
            }
            return number(v.number);
        case ValueKind::Boolean: return v.boolean ? "True" : "False";
        case ValueKind::String: return quote(v.text);
        case ValueKind::Guid: return com::formatGuid(v.guid);
        case ValueKind::File: return "file " + quote(com::fromUtf8(v.file));
        case ValueKind::Empty: return "empty";
        case ValueKind::Null: return "null";
        case ValueKind::I2: return "i2 " + integer(v.number);
        case ValueKind::I4: return "i4 " + integer(v.number);
        case ValueKind::UI1: return "ui1 " + integer(v.number);
        // The float is widened again before printing, so 0.1 appears as 0.10000000149011612 and
        // reads back to the same float.
        case ValueKind::R4: return "r4 " + number(static_cast<float>(v.number));
        case ValueKind::R8: return "r8 " + number(v.number);
        case ValueKind::Bool: return std::string("bool ") + (v.boolean ? "True" : "False");
        case ValueKind::Str: return "str " + quote(v.text);
        case ValueKind::Bytes: {
            if (!v.file.empty()) return "bytes file " + quote(com::fromUtf8(v.file));
            static const char* digits = "0123456789ABCDEF";
            std::string out = "bytes hex \"";
            out.reserve(out.size() + v.bytes.size() * 2 + 1);
            for (auto b : v.bytes) {
                // High half first: 0x1F gives 1, then F.
                out += digits[b >> 4];
                out += digits[b & 15];
            }
            return out + "\"";
        }
    }
    return "empty";
}

void writeProps(std::string& out, const std::vector<FormProperty>& props, int depth) {
    for (auto& p : props) {
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
        out += p.key + " = " + value(p.value) + "\n";
    }
}

// kind, name and keys are written without quotes or checks, so a tree built by hand must use
// identifiers there or the parser will refuse the text.
void writeNode(std::string& out, const FormNode& n, int depth) {
    std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    out += pad + "begin " + n.kind + " " + n.name;
    // Tests whether an index is present, not its value, so Lab(0) keeps its (0).
    if (n.index) out += "(" + std::to_string(*n.index) + ")";
    out += "\n";
    writeProps(out, n.properties, depth + 1);
    for (auto& g : n.groups) {
        out += pad + "  group " + g.name + "\n";
        writeProps(out, g.properties, depth + 2);
        out += pad + "  end\n";
    }
    for (auto& c : n.children) writeNode(out, c, depth + 1);
    out += pad + "end\n";
}

}  // namespace

std::string writeFormData(const FormNode& root) {
    std::string out;
    writeNode(out, root, 0);
    return out;
}

}  // namespace platform::forms
