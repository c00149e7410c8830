/*
 * Turns the text of a form description into a tree of FormNode and looks up properties and groups
 * in it. The text is taken line by line: parseFormData gives each line to a fresh LineCursor,
 * decides from the first word whether a block or group opens, one closes or a property follows,
 * and leaves the right-hand side of a property to parseValue. A stack of Frame records which node
 * or group is open and so where the next item goes. Errors leave as FormDataError with source and
 * line, so a caller gets a complete tree or an exception.
 */
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/com/Strings.h"
#include "platform/forms/FormData.h"

namespace platform::forms {

namespace {

// Limit on begin blocks open at once: the 33rd nested begin is refused. It also bounds the
// recursion of code that walks a parsed tree, such as writeNode in the writer.
constexpr int kMaxDepth = 32;

bool isIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }
bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Ignores case for ASCII letters only, so the result doesn't depend on the locale. Keywords,
// property keys and group names are compared this way: BEGIN opens a block and find("caption")
// matches Caption.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Reads one line of form data; every read is checked against the line's end.
class LineCursor {
public:
    // The line and source are kept as views, so the text behind them must outlive the cursor and
    // the words it hands out.
    LineCursor(std::string_view line, std::string_view source, int number)
        : s_(line), source_(source), number_(number) {}

    [[noreturn]] void fail(const std::string& message) const {
        throw FormDataError(std::string(source_), number_, message);
    }
    // Skips blanks first, so after a false result peek() gives the first character of the next
    // item. parseFormData relies on that to spot '#'.
    bool atEnd() {
        skipSpace();
        return pos_ >= s_.size();
    }
    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    void skipSpace() {
        while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
    }
    // Consumes c only on a match. On a mismatch just the blanks before it are gone, so the caller
    // can still try something else.
    bool take(char c) {
        skipSpace();
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    void expect(char c, const std::string& what) {
        if (!take(c)) fail("expected " + what);
    }
    // Returns an empty view when the next character can't start an identifier. The view points
    // into the line, not into the cursor, so it stays usable after later reads.
    std::string_view word() {
        skipSpace();
        std::size_t start = pos_;
        if (pos_ < s_.size() && isIdentStart(s_[pos_])) {
            ++pos_;
            while (pos_ < s_.size() && isIdentChar(s_[pos_])) ++pos_;
        }
        return s_.substr(start, pos_ - start);
    }
    std::string_view identifier(const char* what) {
        auto w = word();
        if (w.empty()) fail(std::string("expected ") + what);
        return w;
    }
    // An item must fill its line. This catches what a reader left behind: for 12abc number() stops
    // after 12 and abc is reported here.
    void expectEnd() {
        if (!atEnd()) fail("unexpected text after the item: '" + std::string(s_.substr(pos_)) + "'");
    }

    double number(const char* what);
    std::int64_t integer(std::int64_t lo, std::int64_t hi, const char* what);
    std::u16string string();
    com::GUID guid();
    std::vector<std::uint8_t> hexBytes();
    bool boolean();

private:
    std::string_view s_;
    std::string_view source_;
    int number_;
    // Stays at or below s_.size(), which keeps substr(pos_) from throwing.
    std::size_t pos_ = 0;
};

// Reads an optional sign, then either 0x with hex digits or a decimal number. A decimal is first
// measured by scanning, and the whole stretch must then convert, so 1.2.3 and 12e are malformed
// instead of being read as 1.2 and 12.
double LineCursor::number(const char* what) {
    skipSpace();
    std::size_t start = pos_;
    bool negative = false;
    if (peek() == '-' || peek() == '+') {
        negative = peek() == '-';
        ++pos_;
    }
    if (pos_ + 1 < s_.size() && s_[pos_] == '0' && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X')) {
        pos_ += 2;
        std::size_t digits = pos_;
        while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        // Eight digits are the most that fit a uint32_t, so the conversion below can't overflow
        // and its result needs no check.
        if (pos_ == digits || pos_ - digits > 8) fail(std::string("expected ") + what);
        std::uint32_t v = 0;
        std::from_chars(s_.data() + digits, s_.data() + pos_, v, 16);
        // Hex is unsigned: 0x80000005 becomes 2147483653, not a negative number. The cast comes
        // before the minus because negating a uint32_t would wrap.
        return negative ? -static_cast<double>(v) : static_cast<double>(v);
    }
    std::size_t digitsStart = pos_;
    // A sign is part of the number only straight after e or E, as in 1e-5; elsewhere it ends the
    // scan.
    while (pos_ < s_.size() &&
           (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.' ||
            s_[pos_] == 'e' || s_[pos_] == 'E' ||
            ((s_[pos_] == '-' || s_[pos_] == '+') && pos_ > digitsStart &&
             (s_[pos_ - 1] == 'e' || s_[pos_ - 1] == 'E'))))
        ++pos_;
    if (pos_ == digitsStart) fail(std::string("expected ") + what);
    double v = 0;
    auto text = s_.substr(start, pos_ - start);
    // from_chars accepts a leading minus but not a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        fail(std::string("malformed number '") + std::string(s_.substr(start, pos_ - start)) + "'");
    return v;
}

// Goes through double, so 1e3 is taken as 1000 while 1.5 is refused. The limits used in this code
// lie within 32 bits, which a double holds exactly; limits beyond 2^53 might not compare exactly.
std::int64_t LineCursor::integer(std::int64_t lo, std::int64_t hi, const char* what) {
    double v = number(what);
    if (v != std::floor(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
        fail(std::string(what) + " out of range");
    return static_cast<std::int64_t>(v);
}

// Returns -1 for anything but a hex digit, so callers must test the result before doing arithmetic
// with it.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::u16string LineCursor::string() {
    skipSpace();
    if (peek() != '"') fail("expected a string in double quotes");
    ++pos_;
    std::u16string out;
    std::string run;  // UTF-8 bytes between escapes
    auto flush = [&] {
        out += com::fromUtf8(run);
        run.clear();
    };
    while (true) {
        if (pos_ >= s_.size()) fail("unterminated string");
        char c = s_[pos_++];
        if (c == '"') break;
        if (c != '\\') {
            run += c;
            continue;
        }
        if (pos_ >= s_.size()) fail("unterminated string");
        char e = s_[pos_++];
        switch (e) {
            case '"': run += '"'; break;
            case '\\': run += '\\'; break;
            case 'n': run += '\n'; break;
            case 'r': run += '\r'; break;
            case 't': run += '\t'; break;
            case 'u': {
                if (pos_ + 4 > s_.size()) fail("malformed \\u escape");
                unsigned v = 0;
                for (int i = 0; i < 4; ++i) {
                    int h = hexValue(s_[pos_ + i]);
                    if (h < 0) fail("malformed \\u escape");
                    v = v * 16 + static_cast<unsigned>(h);
                }
                pos_ += 4;
                flush();
                out += static_cast<char16_t>(v);
                break;
            }
            default: fail(std::string("unknown escape '\\") + e + "'");
        }
    }
    flush();
    return out;
}

// Takes everything up to and including the first '}' and leaves the check of the format to
// com::parseGuid. parseValue calls it only after seeing '{'.
com::GUID LineCursor::guid() {
    skipSpace();
    std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != '}') ++pos_;
    if (pos_ >= s_.size()) fail("unterminated {GUID}");
    ++pos_;
    auto g = com::parseGuid(s_.substr(start, pos_ - start));
    if (!g) fail("malformed GUID '" + std::string(s_.substr(start, pos_ - start)) + "'");
    return *g;
}

std::vector<std::uint8_t> LineCursor::hexBytes() {
    skipSpace();
    if (peek() != '"') fail("expected hex digits in double quotes");
    ++pos_;
    std::vector<std::uint8_t> out;
    while (true) {
        if (pos_ >= s_.size()) fail("unterminated hex string");
        if (s_[pos_] == '"') {
            ++pos_;
            break;
        }
        // For "ABC" the second round finds C followed by the closing quote. Without this test the
        // quote would be taken for a digit and reported as malformed hex.
        if (pos_ + 1 >= s_.size() || s_[pos_ + 1] == '"') fail("odd number of hex digits");
        int hi = hexValue(s_[pos_]), lo = hexValue(s_[pos_ + 1]);
        if (hi < 0 || lo < 0) fail("malformed hex digits");
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        pos_ += 2;
    }
    return out;
}

bool LineCursor::boolean() {
    auto w = word();
    if (sameWord(w, "True")) return true;
    if (sameWord(w, "False")) return false;
    // fail() is [[noreturn]], so no return has to follow it.
    fail("expected True or False");
}

// Picks the kind from the first character, or else from a leading word. Bare True and bool True
// carry the same content but get different kinds, as do a bare string and str, so the writer can
// give back the spelling that was read.
FormValue parseValue(LineCursor& c) {
    FormValue v;
    c.skipSpace();
    char p = c.peek();
    if (p == '"') {
        v.kind = ValueKind::String;
        v.text = c.string();
        return v;
    }
    if (p == '{') {
        v.kind = ValueKind::Guid;
        v.guid = c.guid();
        return v;
    }
    if (p == '-' || p == '+' || (p >= '0' && p <= '9') || p == '.') {
        v.kind = ValueKind::Number;
        v.number = c.number("a number");
        return v;
    }
    auto w = c.word();
    if (w.empty()) c.fail("expected a value");
    if (sameWord(w, "True") || sameWord(w, "False")) {
        v.kind = ValueKind::Boolean;
        v.boolean = sameWord(w, "True");
    } else if (sameWord(w, "file")) {
        v.kind = ValueKind::File;
        v.file = com::toUtf8(c.string());
        if (v.file.empty()) c.fail("empty asset name");
    } else if (sameWord(w, "null")) {
        v.kind = ValueKind::Null;
    } else if (sameWord(w, "empty")) {
        v.kind = ValueKind::Empty;
    } else if (sameWord(w, "i2")) {
        v.kind = ValueKind::I2;
        v.number = static_cast<double>(c.integer(-32768, 32767, "i2 value"));
    } else if (sameWord(w, "i4")) {
        v.kind = ValueKind::I4;
        v.number = static_cast<double>(
            c.integer(std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max(), "i4 value"));
    } else if (sameWord(w, "ui1")) {
        v.kind = ValueKind::UI1;
        v.number = static_cast<double>(c.integer(0, 255, "ui1 value"));
    } else if (sameWord(w, "r4")) {
        v.kind = ValueKind::R4;
        double d = c.number("r4 value");
        // Tested before the cast, because converting a double outside the range of float is
        // undefined. The value kept is the rounded float, so 0.1 is stored as about 0.1000000015.
        if (std::fabs(d) > std::numeric_limits<float>::max()) c.fail("r4 value out of range");
        v.number = static_cast<float>(d);
    } else if (sameWord(w, "r8")) {
        v.kind = ValueKind::R8;
        v.number = c.number("r8 value");
    } else if (sameWord(w, "bool")) {
        v.kind = ValueKind::Bool;
        v.boolean = c.boolean();
    } else if (sameWord(w, "str")) {
        v.kind = ValueKind::Str;
        v.text = c.string();
    } else if (sameWord(w, "bytes")) {
        v.kind = ValueKind::Bytes;
        auto how = c.word();
        if (sameWord(how, "hex")) {
            v.bytes = c.hexBytes();
        } else if (sameWord(how, "file")) {
            v.file = com::toUtf8(c.string());
            // The writer tells the file form of bytes from the hex form by whether file is empty,
            // so an empty name must not get through.
            if (v.file.empty()) c.fail("empty asset name");
        } else {
            c.fail("expected hex or file after bytes");
        }
    } else {
        c.fail("unknown value '" + std::string(w) + "'");
    }
    return v;
}

// One open item on the parse stack. group is null for a begin block; for a group, node is the
// block that owns it.
struct Frame {
    FormNode* node = nullptr;
    FormGroup* group = nullptr;
};

}  // namespace

// The base class is built before the members, so the message is composed from source before
// source_ takes it over by move.
FormDataError::FormDataError(std::string source, int line, const std::string& message)
    : com::RuntimeError(com::errInvalidProcedureCall,
                        com::fromUtf8(source + ", line " + std::to_string(line) + ": " + message)),
      source_(std::move(source)),
      line_(line) {}

// Blank lines and lines starting with '#' may stand anywhere, even after the root's end, but a '#'
// behind an item counts as unexpected text. begin, group and end are matched before property
// names, so none of them can serve as a key.
FormNode parseFormData(std::string_view text, std::string_view source) {
    FormNode root;
    bool haveRoot = false;
    bool rootClosed = false;
    std::vector<Frame> stack;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        // With CRLF line ends the '\r' is still on the line. isSpace doesn't cover it, so
        // expectEnd would reject it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A UTF-8 byte order mark is accepted only at the very start; left in place it would fail
        // as an identifier.
        if (lineNo == 1 && line.size() >= 3 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3);
        LineCursor c(line, source, lineNo);
        if (c.atEnd() || c.peek() == '#') continue;
        if (rootClosed) c.fail("text after the end of the root block");

        auto first = c.identifier("begin, group, end or a property name");
        if (sameWord(first, "begin")) {
            if (!stack.empty() && stack.back().group) c.fail("begin inside a group");
            if (static_cast<int>(stack.size()) >= kMaxDepth) c.fail("blocks nested too deeply");
            FormNode node;
            node.kind = std::string(c.identifier("a control kind after begin"));
            node.name = std::string(c.identifier("a name after the kind"));
            node.line = lineNo;
            if (c.take('(')) {
                node.index = static_cast<int>(c.integer(0, 32767, "control array index"));
                c.expect(')', "')' after the index");
            }
            c.expectEnd();
            if (stack.empty()) {
                if (haveRoot) c.fail("a second root block");
                root = std::move(node);
                haveRoot = true;
                stack.push_back({&root, nullptr});
            } else {
                auto& children = stack.back().node->children;
                children.push_back(std::move(node));
                // The pointer into children stays valid while this frame is open: a sibling is
                // added, and the vector perhaps reallocated, only after this block's end has
                // popped the frame. The same holds for groups below.
                stack.push_back({&children.back(), nullptr});
            }
        } else if (sameWord(first, "group")) {
            if (stack.empty()) c.fail("group outside a block");
            if (stack.back().group) c.fail("group inside a group");
            FormGroup g;
            g.name = std::string(c.identifier("a group name"));
            g.line = lineNo;
            c.expectEnd();
            auto& groups = stack.back().node->groups;
            groups.push_back(std::move(g));
            stack.push_back({stack.back().node, &groups.back()});
        } else if (sameWord(first, "end")) {
            c.expectEnd();
            if (stack.empty()) c.fail("end without begin");
            // One end closes the innermost open item, block or group alike. When the last frame
            // goes, the root is complete.
            stack.pop_back();
            if (stack.empty()) rootClosed = true;
        } else {
            if (stack.empty()) c.fail("property outside a block");
            FormProperty p;
            p.key = std::string(first);
            p.line = lineNo;
            c.expect('=', "'=' after '" + p.key + "'");
            p.value = parseValue(c);
            c.expectEnd();
            if (stack.back().group)
                stack.back().group->properties.push_back(std::move(p));
            else
                stack.back().node->properties.push_back(std::move(p));
        }
    }
    if (!haveRoot) throw FormDataError(std::string(source), lineNo, "no block in the form data");
    if (!stack.empty())
        throw FormDataError(std::string(source), lineNo,
                            "missing end for the block begun on line " +
                                std::to_string(stack.back().group ? stack.back().group->line
                                                                  : stack.back().node->line));
    return root;
}

namespace {
// The first match wins, so a repeated key hides the later entries. The pointer refers into the
// vector and is lost if that reallocates.
const FormProperty* findIn(const std::vector<FormProperty>& props, std::string_view key) {
    for (auto& p : props)
        if (sameWord(p.key, key)) return &p;
    return nullptr;
}
}  // namespace

const FormProperty* FormGroup::find(std::string_view key) const { return findIn(properties, key); }
// Searches the node's own properties, not those of its groups or children.
const FormProperty* FormNode::find(std::string_view key) const { return findIn(properties, key); }
const FormGroup* FormNode::group(std::string_view n) const {
    for (auto& g : groups)
        if (sameWord(g.name, n)) return &g;
    return nullptr;
}

}  // namespace platform::forms
