/*
 * Keeps a tree of keys in memory and as a line-based text file, and moves it between the two. A
 * change runs through Registry::update, which locks, loads, applies the caller's function and
 * stores, in that order. A lookup runs through Registry::snapshot, which hands out one shared
 * read-only tree while the file's stamp still matches and loads it again otherwise. The two paths
 * meet only in the file: update leaves the cache alone, and the new stamp of the stored file makes
 * the next lookup read it. serialize and parse describe the same line format, so a change to one
 * needs the matching change in the other.
 */
#include "platform/com/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>

#include "platform/com/ByteCursor.h"
#include "platform/com/Strings.h"

namespace platform::com {

namespace {

// Written as the first line and compared whole by parse, so changing this text makes parse refuse
// files stored with the old one.
constexpr std::string_view kHeader = "PLATFORM REGISTRY 1";
// parse accepts 64 names on a key line and refuses the 65th, which also bounds the recursion of
// copyKey and writeKey over a tree read from a file.
constexpr std::size_t kMaxDepth = 64;  // far beyond any real layout

// Empty pieces are dropped, so leading, doubled and trailing backslashes do not matter:
// u"CLSID\\X\\" gives CLSID and X, and an empty path gives no parts, which means the root. The
// parts are views into the caller's text, which must outlive them.
std::vector<std::u16string_view> split(std::u16string_view path) {
    std::vector<std::u16string_view> parts;
    while (!path.empty()) {
        auto pos = path.find(u'\\');
        auto part = path.substr(0, pos);
        if (!part.empty()) parts.push_back(part);
        if (pos == std::u16string_view::npos) break;
        path.remove_prefix(pos + 1);
    }
    return parts;
}

// --- the text form -------------------------------------------------------------------------

void quote(std::string& out, std::u16string_view s) {
    out.push_back('"');
    // Line breaks have to be escaped because parse cuts the file at '\n' before it looks at
    // quotes.
    for (char c : toUtf8(s)) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character
                // would be negative there and pass for control characters. With it they go out
                // unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char hex[] = "0123456789ABCDEF";
                    out += "\\x";
                    // Two upper-case digits, the one form LineReader::quoted takes back: byte 0x1B
                    // becomes \x1B.
                    out.push_back(hex[(c >> 4) & 0xF]);
                    out.push_back(hex[c & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// Writes a key, its values and then its sub-keys, depth first. Each key line carries the full path
// from the top, so a value line needs no path and belongs to the key line before it. `path` is the
// shared stack of names on the way down, and `keys` counts key lines for the closing line.
void writeKey(std::string& out, const RegistryKey& key, std::vector<std::u16string_view>& path,
              std::size_t& keys) {
    path.push_back(key.name);
    out += "key";
    for (auto p : path) {
        out.push_back(' ');
        quote(out, p);
    }
    out.push_back('\n');
    ++keys;
    for (const auto& [name, value] : key.values) {
        out += "value ";
        quote(out, name);
        if (const auto* s = std::get_if<std::u16string>(&value)) {
            out += " sz ";
            quote(out, *s);
        } else {
            out += " dword " + std::to_string(std::get<std::uint32_t>(value));
        }
        out.push_back('\n');
    }
    // Parents come out before their children, so parse creates the keys in the same order and a
    // stored tree reads back with its order kept.
    for (const auto& sub : key.subKeys) writeKey(out, *sub, path, keys);
    // Pops this key's name again, so that the next sibling's line starts from the parent's path.
    path.pop_back();
}

// One line of the file, read token by token.
class LineReader {
public:
    LineReader(std::string_view line, std::size_t number) : s_(line), number_(number) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw FormatError("line " + std::to_string(number_) + ": " + why);
    }
    // Exact: a single trailing space counts as more text, so end() refuses it.
    bool atEnd() const { return pos_ == s_.size(); }
    std::string_view word() {
        space();
        auto start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ' ') ++pos_;
        // Also reached by an empty line and by two spaces in a row, since space() skips just one.
        if (start == pos_) fail("a word is missing");
        return s_.substr(start, pos_ - start);
    }
    // Undoes quote(): collects the raw bytes between the quotes, resolves the escapes and converts
    // the whole from UTF-8 at the end, so a character's bytes are never converted apart.
    std::u16string quoted() {
        space();
        if (pos_ >= s_.size() || s_[pos_] != '"') fail("a quoted text is missing");
        ++pos_;
        std::string out;
        for (;;) {
            if (pos_ >= s_.size()) fail("a quoted text does not end");
            char c = s_[pos_++];
            if (c == '"') break;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (pos_ >= s_.size()) fail("an escape at the end of the line");
            char e = s_[pos_++];
            switch (e) {
                case '\\': out.push_back('\\'); break;
                case '"': out.push_back('"'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'x': {
                    if (pos_ + 2 > s_.size()) fail("a short \\x escape");
                    int v = 0;
                    for (int i = 0; i < 2; ++i) {
                        char h = s_[pos_++];
                        // Lower-case digits are refused. For \x1B the loop gives v = 1, then 1 *
                        // 16 + 11 = 27.
                        int d = (h >= '0' && h <= '9') ? h - '0' : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : -1;
                        if (d < 0) fail("a bad \\x escape");
                        v = v * 16 + d;
                    }
                    out.push_back(static_cast<char>(v));
                    break;
                }
                default: fail("an unknown escape");
            }
        }
        std::u16string r = fromUtf8(out);
        // A replacement character in the result that the bytes did not spell out themselves (EF BF
        // BD) comes from the conversion, so it is taken as a sign of malformed input.
        if (r.find(u'\uFFFD') != std::u16string::npos && out.find("\xEF\xBF\xBD") == std::string::npos)
            fail("text that is not UTF-8");
        return r;
    }
    std::uint64_t number() {
        auto w = word();
        // 4294967295, the largest 32-bit value, has ten digits. Ten digits cannot overflow the
        // 64-bit sum, so the caller can check the 32-bit range afterwards.
        if (w.size() > 10) fail("a number too long");
        std::uint64_t v = 0;
        for (char c : w) {
            if (c < '0' || c > '9') fail("not a number");
            v = v * 10 + static_cast<unsigned>(c - '0');
        }
        return v;
    }
    void end() {
        if (!atEnd()) fail("more than expected on the line");
    }

private:
    // Skips one separator at most, which keeps the format strict about spacing.
    void space() {
        if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }
    // A view into the text given to parse, as are the words handed out; nothing here owns the
    // line.
    std::string_view s_;
    std::size_t pos_ = 0;
    std::size_t number_;
};

// --- the file --------------------------------------------------------------------------------

class FileLock {
public:
    explicit FileLock(const std::string& file) {
        // The lock sits on a file of its own because store() replaces the registry file by rename:
        // a lock on that file would stay with the old inode while others locked the new one. Each
        // FileLock opens the file anew, so threads of one process exclude each other too.
        fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        // A signal can interrupt the wait, which is then simply taken up again.
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    // False when the lock file could not be opened. update() then refuses to go on, while
    // snapshot() reads regardless.
    bool held() const { return fd_ >= 0; }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// "/a/b/registry" gives "/a/b", "/registry" gives "/", and a bare "registry" gives ".", the
// current folder.
std::string parentOf(const std::string& file) {
    auto pos = file.rfind('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return file.substr(0, pos);
}

bool isDirectory(const std::string& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Works upwards until a folder exists, then creates the missing ones on the way back, each open to
// its owner alone.
void makeDirectories(const std::string& dir) {
    if (dir.empty() || isDirectory(dir)) return;
    makeDirectories(parentOf(dir));
    // EEXIST is no failure: another process may have created the folder between the check and this
    // call.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw RegistryError(REGDB_E_WRITEREGDB, "cannot create the registry folder " + dir + ": " + std::strerror(errno));
}

// Tells one version of the file from another: every change renames a new file over the old one.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // Kept to the nanosecond where the file system offers it, so two stores within one second can
    // still be told apart.
    timespec modified{};
    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        return a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
    }
};

// Fills FileStamp by position, so the order here has to follow the order of its fields.
FileStamp stampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// nullopt: no file. `stamp` gets the version read, taken before reading, so that a file changed
// in place meanwhile does not pass for the one read.
std::optional<std::string> readWhole(const std::string& file, std::optional<FileStamp>* stamp = nullptr) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Just a missing file counts as "no registry yet". Any other failure, such as missing
        // permission, is raised, since taking it for an empty registry would let update() store
        // over existing data.
        if (errno == ENOENT) return std::nullopt;
        throw RegistryError(REGDB_E_READREGDB, "cannot read the registry file " + file + ": " + std::strerror(errno));
    }
    if (stamp) {
        struct stat st{};
        if (::fstat(fd, &st) == 0) *stamp = stampOf(st);
    }
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, as close() may change errno before the message is built.
            int e = errno;
            ::close(fd);
            throw RegistryError(REGDB_E_READREGDB, "cannot read the registry file " + file + ": " + std::strerror(e));
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

// Moves a damaged file out of the way and returns its new name. Meant to run under the lock, as
// load() does, so that no other writer replaces the file between the failed parse and the rename.
std::string keepAside(const std::string& file) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = file + ".damaged-" + stamp;
    // A name already taken gets a counter: after ".damaged-<time>" come "-1", "-2" and so on,
    // since rename() would silently replace an earlier kept file.
    for (int i = 1; ::access(aside.c_str(), F_OK) == 0; ++i) aside = file + ".damaged-" + stamp + "-" + std::to_string(i);
    if (::rename(file.c_str(), aside.c_str()) != 0)
        throw RegistryError(REGDB_E_READREGDB, "the registry file " + file +
                                                   " is damaged and cannot be moved aside: " + std::strerror(errno));
    return aside;
}

// Reads the file under the lock the caller holds; `stamp` as readWhole gives it.
RegistryTree load(const std::string& file, std::optional<FileStamp>* stamp = nullptr) {
    auto text = readWhole(file, stamp);
    // No file gives an empty tree and leaves `stamp` unset, which tells snapshot() that there is
    // nothing to cache.
    if (!text) return {};
    try {
        return RegistryTree::parse(*text);
    } catch (const FormatError& e) {
        // The call that finds the damage still fails, so its caller learns of it. With the file
        // moved away, the next call finds none and starts from an empty tree.
        std::string aside = keepAside(file);
        throw RegistryError(REGDB_E_READREGDB, "the registry file " + file + " is damaged (" + e.what() +
                                                   "); it is kept as " + aside +
                                                   " and the registry starts again empty");
    }
}

// Replaces the file in one step. The caller holds the lock, and the temporary file lies in the
// same folder because rename() works only within one file system.
void store(const std::string& file, const RegistryTree& tree) {
    std::string text = tree.serialize();
    std::string temp = file + ".tmp." + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw RegistryError(REGDB_E_WRITEREGDB, "cannot write " + temp + ": " + std::strerror(errno));
    std::size_t done = 0;
    // write() may take less than asked, so the loop goes on from `done` until the whole text is
    // out.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int e = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw RegistryError(REGDB_E_WRITEREGDB, "cannot write " + temp + ": " + std::strerror(e));
        }
        done += static_cast<std::size_t>(n);
    }
    // The order counts: the data must be on disk before the rename makes it the registry, or a
    // crash could leave an incomplete file under the real name. A failed step skips the ones after
    // it and the old file stays.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        throw RegistryError(REGDB_E_WRITEREGDB, "cannot replace the registry file " + file + ": " + std::strerror(e));
    }
}

// The tree this process read last, for as long as its file stays the same.
struct CachedTree {
    // Guards the three fields below, which belong together and are replaced together. It is not
    // held while the file is read.
    std::mutex mutex;
    // There is one slot per process, so Registry objects for different files displace each other's
    // tree; the name keeps one from being given the other's.
    std::string file;
    std::optional<FileStamp> stamp;
    std::shared_ptr<const RegistryTree> tree;
};
CachedTree& cachedTree() {
    static auto* c = new CachedTree;  // never destroyed: lookups may come from exit handlers
    return *c;
}

// Sub-keys are held by unique_ptr, so a copy has to build new ones all the way down. Whatever `to`
// held before is replaced.
void copyKey(RegistryKey& to, const RegistryKey& from) {
    to.name = from.name;
    to.values = from.values;
    to.subKeys.clear();
    to.subKeys.reserve(from.subKeys.size());
    for (const auto& sub : from.subKeys) {
        to.subKeys.push_back(std::make_unique<RegistryKey>());
        copyKey(*to.subKeys.back(), *sub);
    }
}

}  // namespace

// --- keys and the tree -----------------------------------------------------------------------

RegistryTree::RegistryTree(const RegistryTree& other) { copyKey(root_, other.root_); }

RegistryTree& RegistryTree::operator=(const RegistryTree& other) {
    if (this != &other) {
        // Built aside first: if copying runs out of memory, the target keeps its old content.
        RegistryKey copy;
        copyKey(copy, other.root_);
        root_ = std::move(copy);
    }
    return *this;
}

RegistryKey* RegistryKey::child(std::u16string_view n) const {
    for (const auto& k : subKeys)
        if (equalsNoCase(k->name, n)) return k.get();
    return nullptr;
}

const RegValue* RegistryKey::value(std::u16string_view n) const {
    for (const auto& [name, v] : values)
        if (equalsNoCase(name, n)) return &v;
    return nullptr;
}

// An empty path finds the root. The result can be written through although the method is const, so
// a key found in a shared snapshot must only be read.
RegistryKey* RegistryTree::find(std::u16string_view path) const {
    const RegistryKey* k = &root_;
    for (auto part : split(path)) {
        k = k->child(part);
        if (!k) return nullptr;
    }
    return const_cast<RegistryKey*>(k);
}

// Returns an existing key as it is, matched without regard to case, so its stored spelling wins
// over the one in `path`. The reference stays good while other keys are added, because each key
// has its own allocation; it ends when the key or a parent is deleted.
RegistryKey& RegistryTree::create(std::u16string_view path) {
    RegistryKey* k = &root_;
    for (auto part : split(path)) {
        RegistryKey* c = k->child(part);
        if (!c) {
            k->subKeys.push_back(std::make_unique<RegistryKey>());
            c = k->subKeys.back().get();
            c->name = std::u16string(part);
        }
        k = c;
    }
    return *k;
}

// Creates the key when needed. A value of that name is overwritten in place, keeping its position
// and the spelling of its name, even if the type changes.
void RegistryTree::setValue(std::u16string_view path, std::u16string_view name, RegValue value) {
    RegistryKey& k = create(path);
    for (auto& [n, v] : k.values)
        if (equalsNoCase(n, name)) {
            v = std::move(value);
            return;
        }
    k.values.emplace_back(std::u16string(name), std::move(value));
}

std::optional<RegValue> RegistryTree::queryValue(std::u16string_view path, std::u16string_view name) const {
    const RegistryKey* k = find(path);
    if (!k) return std::nullopt;
    const RegValue* v = k->value(name);
    if (!v) return std::nullopt;
    return *v;
}

std::optional<std::u16string> RegistryTree::queryString(std::u16string_view path, std::u16string_view name) const {
    auto v = queryValue(path, name);
    if (!v) return std::nullopt;
    if (const auto* s = std::get_if<std::u16string>(&*v)) return *s;
    // A number is given as decimal text, so 255 comes back as u"255".
    return fromUtf8(std::to_string(std::get<std::uint32_t>(*v)));
}

bool RegistryTree::deleteValue(std::u16string_view path, std::u16string_view name) {
    RegistryKey* k = find(path);
    if (!k) return false;
    for (auto it = k->values.begin(); it != k->values.end(); ++it)
        if (equalsNoCase(it->first, name)) {
            k->values.erase(it);
            return true;
        }
    return false;
}

bool RegistryTree::deleteTree(std::u16string_view path) {
    auto parts = split(path);
    // The root itself cannot be removed.
    if (parts.empty()) return false;
    RegistryKey* parent = &root_;
    // Stops one part short of the end, since the entry to erase lives in the parent's list: for
    // A\B\C it walks to B and looks for C there.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        parent = parent->child(parts[i]);
        if (!parent) return false;
    }
    for (auto it = parent->subKeys.begin(); it != parent->subKeys.end(); ++it)
        if (equalsNoCase((*it)->name, parts.back())) {
            parent->subKeys.erase(it);
            return true;
        }
    return false;
}

// For A\B\C this removes C with all beneath it, then B if nothing is left in it, then A likewise.
// The first parent that still holds something, or is missing, ends the climb. The parents are
// tried even when the key itself was not there.
void RegistryTree::pruneEmpty(std::u16string_view path) {
    auto parts = split(path);
    deleteTree(path);
    while (parts.size() > 1) {
        parts.pop_back();
        std::u16string p;
        for (auto part : parts) p += std::u16string(part) + u"\\";
        RegistryKey* k = find(p);
        if (!k || !k->values.empty() || !k->subKeys.empty()) break;
        deleteTree(p);
    }
}

std::vector<std::u16string> RegistryTree::subKeyNames(std::u16string_view path) const {
    std::vector<std::u16string> names;
    if (const RegistryKey* k = find(path))
        for (const auto& s : k->subKeys) names.push_back(s->name);
    return names;
}

std::string RegistryTree::serialize() const {
    std::string out(kHeader);
    out.push_back('\n');
    std::size_t keys = 0;
    std::vector<std::u16string_view> path;
    for (const auto& k : root_.subKeys) writeKey(out, *k, path, keys);
    // The count lets parse notice key lines that are gone: a tree of three keys ends with "end 3".
    out += "end " + std::to_string(keys) + "\n";
    return out;
}

// Builds the tree line by line and throws at the first fault, so a caller gets a whole tree or
// none. The newline after each line and the closing line together show up a file cut short at any
// point, even exactly between two lines.
RegistryTree RegistryTree::parse(std::string_view text) {
    RegistryTree tree;
    std::size_t lineNo = 0, keys = 0;
    bool ended = false;
    // The key that value lines go to. Later create() calls do not move keys, so the pointer stays
    // good until the next key line replaces it.
    RegistryKey* current = nullptr;
    std::set<std::u16string> seenKeys;
    while (!text.empty()) {
        auto nl = text.find('\n');
        if (nl == std::string_view::npos) throw FormatError("the last line is cut off");
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        LineReader r(line, ++lineNo);
        if (lineNo == 1) {
            if (line != kHeader) r.fail("not a registry file of this platform");
            continue;
        }
        if (ended) r.fail("lines after the end");
        auto w = r.word();
        if (w == "key") {
            std::u16string path;
            std::size_t depth = 0;
            do {
                std::u16string part = r.quoted();
                // A backslash within a name would be read as two levels by create(), and an empty
                // name would vanish in split().
                if (part.empty() || part.find(u'\\') != std::u16string::npos) r.fail("a bad key name");
                if (++depth > kMaxDepth) r.fail("keys nested too deep");
                path += part + u"\\";
            } while (!r.atEnd());
            // Compared in lower case, so "CLSID" and "clsid" clash. Only listed keys are recorded
            // here: a parent that create() made for its child may still get its own line later.
            if (!seenKeys.insert(toLowerAscii(path)).second) r.fail("a key listed twice");
            current = &tree.create(path);
            ++keys;
        } else if (w == "value") {
            if (!current) r.fail("a value before any key");
            std::u16string name = r.quoted();
            if (current->value(name)) r.fail("a value listed twice");
            auto type = r.word();
            if (type == "sz") {
                current->values.emplace_back(std::move(name), r.quoted());
            } else if (type == "dword") {
                std::uint64_t v = r.number();
                // The digit limit alone lets 9999999999 through, which the conversion below would
                // cut to other bits.
                if (v > 0xFFFFFFFFu) r.fail("a number beyond 32 bits");
                current->values.emplace_back(std::move(name), static_cast<std::uint32_t>(v));
            } else {
                r.fail("an unknown value type");
            }
            r.end();
        } else if (w == "end") {
            if (r.number() != keys) r.fail("the key count does not match");
            r.end();
            ended = true;
        } else {
            r.fail("an unknown line");
        }
    }
    if (lineNo == 0) throw FormatError("the file is empty");
    if (!ended) throw FormatError("the end line is missing");
    return tree;
}

// --- the registry of the file ---------------------------------------------------------------

Registry::Registry(std::string file) : file_(std::move(file)) {}

// An empty PLATFORM_REGISTRY counts as unset, and a relative XDG_DATA_HOME is passed over, since
// it would make the place depend on the current folder. Without HOME the user database supplies
// the home folder.
std::string Registry::defaultFile() {
    if (const char* p = std::getenv("PLATFORM_REGISTRY"); p && *p) return p;
    std::string data;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') {
        data = x;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
        }
        data = std::string(home ? home : "") + "/.local/share";
    }
    return data + "/velmora-platform/registry";
}

Registry Registry::classesRoot() { return Registry(defaultFile()); }

// The lock is held from the load to the end of the store, so no other update can slip in between.
// `change` must not call update() for the same file: the inner call would wait for the lock the
// outer one holds. If `change` throws, nothing is stored.
void Registry::update(const std::function<void(RegistryTree&)>& change) const {
    makeDirectories(parentOf(file_));
    FileLock lock(file_);
    if (!lock.held())
        throw RegistryError(REGDB_E_WRITEREGDB, "cannot lock the registry file " + file_ + ": " + std::strerror(errno));
    // Read from the file and not from the cache, as the change has to build on the state under
    // this lock.
    RegistryTree tree = load(file_);
    change(tree);
    store(file_, tree);
}

// A copy of its own, which the caller may change without touching the tree shared through the
// cache.
RegistryTree Registry::read() const { return *snapshot(); }

std::shared_ptr<const RegistryTree> Registry::snapshot() const {
    CachedTree& cache = cachedTree();
    // Unchanged since the last read: no lock is needed to see that, as a change replaces the
    // file whole (a change under way now is one that comes after this read).
    struct stat st{};
    if (::stat(file_.c_str(), &st) == 0) {
        std::lock_guard<std::mutex> g(cache.mutex);
        if (cache.tree && cache.file == file_ && cache.stamp == stampOf(st)) return cache.tree;
    }
    // Without the folder there can be no file, and none is created just for a lookup. The empty
    // tree is not cached, so a registry created later is seen at once.
    if (!isDirectory(parentOf(file_))) return std::make_shared<const RegistryTree>();
    std::optional<FileStamp> stamp;
    std::shared_ptr<const RegistryTree> tree;
    {
        FileLock lock(file_);  // a folder that cannot take the lock file is read without it
        tree = std::make_shared<const RegistryTree>(load(file_, &stamp));
    }
    // Threads that read at the same time may store here in either order. An older tree left in the
    // slot does no harm: its stamp no longer matches and the next lookup reads again.
    if (stamp) {
        std::lock_guard<std::mutex> g(cache.mutex);
        cache.file = file_;
        cache.stamp = *stamp;
        cache.tree = tree;
    }
    return tree;
}

void Registry::setValue(std::u16string_view path, std::u16string_view name, RegValue value) const {
    update([&](RegistryTree& t) { t.setValue(path, name, value); });
}
void Registry::createKey(std::u16string_view path) const {
    update([&](RegistryTree& t) { t.create(path); });
}
std::optional<RegValue> Registry::queryValue(std::u16string_view path, std::u16string_view name) const {
    // The snapshot lives until the end of this statement, and the value is returned as a copy, so
    // nothing points into the tree afterwards.
    return snapshot()->queryValue(path, name);
}
std::optional<std::u16string> Registry::queryString(std::u16string_view path, std::u16string_view name) const {
    return snapshot()->queryString(path, name);
}
// True for an empty path, which find() resolves to the root.
bool Registry::keyExists(std::u16string_view path) const { return snapshot()->find(path) != nullptr; }
std::vector<std::u16string> Registry::subKeyNames(std::u16string_view path) const {
    return snapshot()->subKeyNames(path);
}
bool Registry::deleteTree(std::u16string_view path) const {
    bool found = false;
    // `found` is set inside the locked change, so it tells what this very deletion met and not
    // what an earlier lookup saw.
    update([&](RegistryTree& t) { found = t.deleteTree(path); });
    return found;
}
bool Registry::deleteValue(std::u16string_view path, std::u16string_view name) const {
    bool found = false;
    update([&](RegistryTree& t) { found = t.deleteValue(path, name); });
    return found;
}

}  // namespace platform::com
